#pragma once
// The device's wall clock as the rewards read it: one seam for every date and time of day, so that a
// test sets the day, the hour and the time zone and moves the clock back or forward.
//
// Local time is kept as seconds since 1970-01-01 00:00 of the local calendar (a date-time with no
// zone attached), which is what the stored countdowns and reward days are written in.
#include <chrono>
#include <cstdint>

namespace Kelvane {

class WallClock {
public:
    // Seconds since 1970-01-01 00:00 UTC.
    static double NowUtc();
    // The local zone's offset from UTC, in seconds.
    static int UtcOffsetSeconds();
    // Now as a local date-time.
    static double NowLocal();
    // Today's local calendar day.
    static std::chrono::year_month_day Today();

    // Tests: the clock stands at this local date and time in a zone `utcOffsetMinutes` ahead of UTC,
    // and from then on runs with the game's unscaled clock.
    static void SetLocalForTests(int year, int month, int day, int hour = 12, int minute = 0,
                                 double second = 0, int utcOffsetMinutes = 0);
    // Tests: the zone changes, the moment stays (local times move by the difference).
    static void SetUtcOffsetForTests(int utcOffsetMinutes);
    // Tests: the clock jumps by `seconds` (negative: back).
    static void Advance(double seconds);
    // Back to the device's own clock.
    static void UseDeviceClock();
    static bool IsOverridden();
};

} // namespace Kelvane
