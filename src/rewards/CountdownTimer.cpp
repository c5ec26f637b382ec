/*
 * Counts down to an end time held in local wall-clock seconds and mirrored in a save-file entry.
 * Init loads the entry, runs one tick and starts a coroutine that ticks every second while
 * isTimerRunning is set; SetupTime replaces the end and stores it. Each tick goes through
 * TimeCounter, which either publishes the time left or completes the countdown and deletes the
 * entry. hasDate_ tells whether countDownDate holds a usable end.
 */
#include "rewards/CountdownTimer.h"

#include "platform/core/Log.h"
#include "platform/storage/SaveFile.h"
#include "rewards/DateText.h"
#include "rewards/WallClock.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>

namespace Kelvane {

double CountdownTimer::CycleSeconds() const {
    // A targetTime of {1, 5, 9} gives 3600 + 300 + 9 = 3909 seconds.
    return double(targetTime.x) * 3600.0 + double(targetTime.y) * 60.0 + double(targetTime.z);
}

TimeSpan CountdownTimer::Remaining() const {
    return TimeSpan(countDownDate - WallClock::NowLocal());
}

int CountdownTimer::RemainingSeconds() const {
    // In single precision, rounded half to even, as the countdown has always counted.
    return static_cast<int>(std::nearbyint(static_cast<float>(Remaining().count())));
}

bool CountdownTimer::IsComplete() {
    // Loads on demand, so the answer does not depend on Init having run.
    if (!hasDate_ && !LoadData()) return true;
    return RemainingSeconds() <= 0;
}

bool CountdownTimer::LoadData() {
    std::optional<nlohmann::json> stored = engine::SaveFile::Load(timerKey);
    if (!stored) {
        hasDate_ = false;
        return false;
    }
    std::optional<double> end;
    // An entry that is not a string leaves end empty and is treated like text that does not parse.
    if (stored->is_string()) end = DateText::ParseDateTime(stored->get<std::string>());
    if (!end) {
        engine::Log::Warn("countdown {}: the stored end time {} cannot be read; the countdown starts over",
                          timerKey, stored->dump());
        engine::SaveFile::Delete(timerKey);
        hasDate_ = false;
        return false;
    }
    countDownDate = *end;
    hasDate_ = true;
    HoldToOneCycle();
    return true;
}

void CountdownTimer::HoldToOneCycle() {
    const double cycle = CycleSeconds();
    // The extra second tolerates small differences: with a cycle of 3909 seconds, 3909.5 left is
    // accepted, while 7509 left is cut to 3909 and stored again.
    if (Remaining().count() <= cycle + 1.0) return;
    engine::Log::Info("countdown {}: the clock went back; the wait is held to one cycle", timerKey);
    countDownDate = WallClock::NowLocal() + cycle;
    engine::SaveFile::Save(timerKey, nlohmann::json(DateText::FormatDateTime(countDownDate)));
}

void CountdownTimer::Start() {
    Init();
}

void CountdownTimer::Init() {
    LoadData();
    isTimerRunning = !IsComplete();
    // This tick runs whatever isTimerRunning says, so listeners hear of a completion at once when
    // there is no entry or the end passed while the game was closed.
    TimeCounter();
    StartCoroutine(Ticker());
}

engine::Routine CountdownTimer::Ticker() {
    // The loop goes on after a completion, so SetupTime only has to set isTimerRunning for the
    // ticks to resume.
    for (;;) {
        if (isTimerRunning) TimeCounter();
        co_await engine::WaitForSeconds(1.0);
    }
}

void CountdownTimer::SetupTime() {
    countDownDate = WallClock::NowLocal() + CycleSeconds();
    hasDate_ = engine::SaveFile::Save(timerKey, nlohmann::json(DateText::FormatDateTime(countDownDate)));
    if (!hasDate_) engine::Log::Warn("countdown {}: the end time could not be stored", timerKey);
    isTimerRunning = !IsComplete();
    TimeCounter();
}

void CountdownTimer::TimeCounter() {
    if (hasDate_) HoldToOneCycle();
    if (!hasDate_ || RemainingSeconds() <= 0) {
        OnCountdownCompleteEvent.Invoke();
        isTimerRunning = false;
        timeDistanceString = kCompleteText;
        engine::SaveFile::Delete(timerKey);
        hasDate_ = false;
        return;
    }
    const TimeSpan remaining = Remaining();
    timeDistanceString = GetTimeString(remaining);
    OnCountdownUpdateEvent.Invoke(remaining);
    OnCountdownStringUpdateEvent.Invoke(timeDistanceString);
}

std::string CountdownTimer::GetTimeString(TimeSpan span) {
    // The parts of the span, each truncated toward zero.
    const int64_t total = static_cast<int64_t>(span.count());
    const int64_t days = total / 86400;
    const int64_t hours = (total / 3600) % 24;
    const int64_t minutes = (total / 60) % 60;
    const int64_t seconds = total % 60;
    // Parts that are zero are left out, except the seconds: 3605 seconds read "01h 05s", and 90061
    // read "01d 01h 01m 01s". A negative span of a few seconds reads "00s".
    std::string text;
    if (days > 0) text += fmt::format("{:02}d ", days);
    if (hours > 0) text += fmt::format("{:02}h ", hours);
    if (minutes > 0) text += fmt::format("{:02}m ", minutes);
    text += fmt::format("{:02}s", seconds < 0 ? 0 : seconds);
    return text;
}

} // namespace Kelvane
