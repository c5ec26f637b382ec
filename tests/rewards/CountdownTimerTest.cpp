/*
 * Runs a countdown against a wall clock that the tests set and move by hand, so hours or days pass
 * in an instant. SetupTime stores the end of the countdown under a key, and a timer made later
 * with the same key carries on from it, which is how closing and reopening the game is played out.
 * The final tests cover the date texts and the local day that the clock gives.
 */
#include "rewards/CountdownTimer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/storage/SaveFile.h"
#include "platform/testing/Harness.h"
#include "rewards/DateText.h"
#include "rewards/WallClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Kelvane::CountdownTimer;
using Kelvane::TimeSpan;
using Kelvane::WallClock;

namespace {

// Days, hours and minutes are left out when they are zero, but seconds always show: 3607 s gives
// "01h 07s". Fractions are cut, not rounded, so 0.6 s reads "00s".
TEST(CountdownTimer, TimeTexts) {
    struct Case {
        double seconds;
        const char* text;
    } cases[] = {
        {86400 + 2 * 3600 + 3 * 60 + 4, "01d 02h 03m 04s"},
        {3600 + 7, "01h 07s"},
        {300, "05m 00s"},
        {59, "59s"},
        {120 * 86400.0 + 1, "120d 01s"},
        {0.6, "00s"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountdownTimer::GetTimeString(TimeSpan(c.seconds)), c.text) << c.seconds;
}

struct Countdown : ::testing::Test {
    engine::harness::Harness h;
    engine::GameObject* holder = nullptr;
    CountdownTimer* timer = nullptr;
    int completed = 0;
    std::vector<std::string> texts;

    void SetUp() override { WallClock::SetLocalForTests(2026, 12, 23, 20, 0, 0); }
    void TearDown() override { WallClock::UseDeviceClock(); }

    // A new run of the game: the component is made again and starts.
    void Open() {
        // An earlier timer is destroyed and a frame is run before the next one is made, so two
        // timers never share the key.
        if (holder) {
            engine::GameObject::Destroy(holder);
            h.Step();
        }
        completed = 0;
        texts.clear();
        holder = engine::GameObject::Create("Timer");
        timer = holder->AddComponent<CountdownTimer>();
        // One hour, given as hours, minutes and seconds.
        timer->targetTime = {1, 0, 0};
        timer->timerKey = "wheel_timer";
        // Subscribed before the first frame, because a timer with nothing left to wait for
        // completes as soon as it starts and the event would be missed.
        timer->OnCountdownCompleteEvent.Subscribe(holder, [this] { ++completed; });
        timer->OnCountdownStringUpdateEvent.Subscribe(holder,
                                                      [this](const std::string& t) { texts.push_back(t); });
        h.Step();
    }
};

TEST_F(Countdown, WithNothingStoredItCompletesOnceAndStaysIdle) {
    Open();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(timer->timeDistanceString, "Complete");
    EXPECT_TRUE(texts.empty());
    h.RunFor(5);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(timer->IsComplete());
}

TEST_F(Countdown, RunsTicksEachSecondAndEndsOnce) {
    Open();
    timer->SetupTime();
    EXPECT_FALSE(timer->IsComplete());
    EXPECT_TRUE(engine::SaveFile::Exists("wheel_timer"));
    EXPECT_EQ(timer->timeDistanceString, "01h 00s");
    h.RunFor(3);
    EXPECT_EQ(timer->timeDistanceString, "59m 57s");
    // Open already counted one completion, for the start with nothing stored.
    completed = 0;
    // Three seconds have run, so this leaves 0.4 s.
    WallClock::Advance(3600 - 3 - 0.4); // 0.4 s left rounds to 0: over
    h.RunFor(1.05);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(timer->timeDistanceString, "Complete");
    EXPECT_FALSE(engine::SaveFile::Exists("wheel_timer"));
    h.RunFor(3);
    EXPECT_EQ(completed, 1);
}

TEST_F(Countdown, AlmostOverStillRuns) {
    Open();
    timer->SetupTime();
    // The 0.6 s left rounds up to 1, so the countdown isn't over, though the text cuts the same
    // value to "00s".
    WallClock::Advance(3600 - 0.6);
    timer->TimeCounter();
    EXPECT_FALSE(timer->IsComplete());
    EXPECT_EQ(timer->timeDistanceString, "00s");
}

TEST_F(Countdown, ACountdownGoesOnWhileTheGameIsClosed) {
    Open();
    timer->SetupTime();
    engine::GameObject::Destroy(holder);
    // Cleared so that Open doesn't destroy the same object again.
    holder = nullptr;
    h.Step();
    WallClock::Advance(30 * 60); // half way, the game closed
    Open();
    EXPECT_EQ(completed, 0);
    EXPECT_NEAR(timer->Remaining().count(), 1800, 1);
    engine::GameObject::Destroy(holder);
    holder = nullptr;
    h.Step();
    // Only half an hour was left, so the end has passed, and the new timer must report it on
    // starting.
    WallClock::Advance(2 * 3600); // ended while closed
    Open();
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(timer->IsComplete());
    EXPECT_FALSE(engine::SaveFile::Exists("wheel_timer"));
}

TEST_F(Countdown, AClockSetBackWaitsAtMostOneCycleAndForwardEndsIt) {
    Open();
    timer->SetupTime();
    // The stored end is now three days and an hour away; the wait must be cut to the one-hour
    // cycle.
    WallClock::Advance(-3 * 86400.0); // three days back
    Open();
    EXPECT_FALSE(timer->IsComplete());
    EXPECT_LE(timer->Remaining().count(), 3600.0 + 1);
    EXPECT_EQ(timer->timeDistanceString, "01h 00s");
    WallClock::Advance(5 * 3600);
    h.RunFor(1.1);
    EXPECT_TRUE(timer->IsComplete());
}

TEST_F(Countdown, AnUnreadableStoredEndIsLoggedAndStartsOver) {
    // A date in another format, plain text, a number, and a well-formed date that doesn't exist,
    // 30 February.
    for (nlohmann::json stored : {nlohmann::json("12/24/2026 21:00:00"), nlohmann::json("garbage"),
                                  nlohmann::json(42), nlohmann::json("2026-02-30T10:00:00.000")}) {
        engine::SaveFile::Save("wheel_timer", stored);
        // Reset before the timer opens, so that the warning counted belongs to this case.
        engine::Log::ResetCounters();
        Open();
        EXPECT_GE(engine::Log::WarningCount(), 1) << stored.dump();
        EXPECT_EQ(completed, 1) << stored.dump();
        EXPECT_TRUE(timer->IsComplete());
        EXPECT_FALSE(engine::SaveFile::Exists("wheel_timer"));
    }
}

TEST(DateText, StoredTextsAreCultureFreeAndStrict) {
    using namespace Kelvane::DateText;
    // Day and month differ, so a text that swaps them is caught: FormatDay puts the month first,
    // the underscored form the day.
    const Day d{std::chrono::year{2027}, std::chrono::month{1}, std::chrono::day{5}};
    EXPECT_EQ(FormatDay(d), "01/05/2027");
    EXPECT_EQ(ParseDay("01/05/2027"), d);
    EXPECT_EQ(FormatDayUnderscored(d), "05_01_2027");
    EXPECT_EQ(ParseDayUnderscored("05_01_2027"), d);
    EXPECT_EQ(DayName(d), "05 January 2027");
    // Short numbers, other separators, another order, month 13 and 30 February must each be
    // refused, not corrected.
    for (const char* bad :
         {"", "1/5/2027", "01.05.2027", "2027-01-05", "13/01/2027", "02/30/2027", "ab/cd/efgh"})
        EXPECT_FALSE(ParseDay(bad)) << bad;
    // A quarter of a second survives the three decimals written, so the time can be read back
    // exactly.
    const double t = StartOf(d) + 13 * 3600 + 4 * 60 + 5.25;
    EXPECT_EQ(FormatDateTime(t), "2027-01-05T13:04:05.250");
    EXPECT_DOUBLE_EQ(*ParseDateTime("2027-01-05T13:04:05.250"), t);
}

TEST(WallClock, TheZoneDecidesTheLocalDay) {
    WallClock::SetLocalForTests(2026, 12, 31, 23, 30, 0, /*utcOffsetMinutes=*/0);
    EXPECT_EQ(Kelvane::DateText::FormatDay(WallClock::Today()), "12/31/2026");
    // 23:30 plus 60 minutes is 00:30, which moves the day, month and year together.
    WallClock::SetUtcOffsetForTests(60); // the same moment an hour east
    EXPECT_EQ(Kelvane::DateText::FormatDay(WallClock::Today()), "01/01/2027");
    // The clock is shared by all tests and no fixture resets it here.
    WallClock::UseDeviceClock();
}

} // namespace
