/*
 * Gives the current time and zone offset from the device, or from one override shared by the whole
 * process while a test has set it. Local time and the calendar day are both derived from those two
 * readings, so they follow the override too.
 */
#include "rewards/WallClock.h"

#include "platform/core/Time.h"
#include "rewards/DateText.h"

#include <cmath>
#include <ctime>

namespace Kelvane {

namespace {

// utcAtSet and gameAtSet form a pair: the time is the first plus the game time passed since the
// second, so both are set at the same moment.
struct TestClock {
    bool on = false;
    double utcAtSet = 0;  // the clock's reading when it was set
    double gameAtSet = 0; // the game's unscaled time then
    int offsetSeconds = 0;
};
TestClock test;

double GameSeconds() {
    return engine::Time::unscaledTimeAsDouble();
}

} // namespace

double WallClock::NowUtc() {
    if (test.on) return test.utcAtSet + (GameSeconds() - test.gameAtSet);
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

int WallClock::UtcOffsetSeconds() {
    if (test.on) return test.offsetSeconds;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // If the conversion fails, local time falls back to UTC.
    if (!localtime_r(&now, &local)) return 0;
    return static_cast<int>(local.tm_gmtoff);
}

double WallClock::NowLocal() {
    return NowUtc() + UtcOffsetSeconds();
}

std::chrono::year_month_day WallClock::Today() {
    return DateText::DayOf(NowLocal());
}

void WallClock::SetLocalForTests(int year, int month, int day, int hour, int minute, double second,
                                 int utcOffsetMinutes) {
    using namespace std::chrono;
    const year_month_day d{std::chrono::year{year}, std::chrono::month{unsigned(month)},
                           std::chrono::day{unsigned(day)}};
    const double local = DateText::StartOf(d) + hour * 3600.0 + minute * 60.0 + second;
    test.on = true;
    test.offsetSeconds = utcOffsetMinutes * 60;
    // Local time minus the offset is UTC: 12:00 in a zone 120 minutes ahead is stored as 10:00.
    test.utcAtSet = local - test.offsetSeconds;
    test.gameAtSet = GameSeconds();
}

void WallClock::SetUtcOffsetForTests(int utcOffsetMinutes) {
    if (!test.on) {
        // NowUtc is read before the override is switched on; afterwards it would read the
        // half-filled override.
        test.utcAtSet = NowUtc();
        test.gameAtSet = GameSeconds();
        test.on = true;
    }
    test.offsetSeconds = utcOffsetMinutes * 60;
}

void WallClock::Advance(double seconds) {
    if (!test.on) {
        test.utcAtSet = NowUtc();
        test.gameAtSet = GameSeconds();
        // Takes over the device's zone, so local time moves by `seconds` and nothing more.
        test.offsetSeconds = UtcOffsetSeconds();
        test.on = true;
    }
    test.utcAtSet += seconds;
}

void WallClock::UseDeviceClock() {
    test = {};
}

bool WallClock::IsOverridden() {
    return test.on;
}

} // namespace Kelvane
