/*
 * Converts calendar days and local date-times to fixed texts and back, and does the day
 * arithmetic. Each parser checks length and separators first, reads the numbers through Digits and
 * lets Valid reject impossible dates. Arithmetic goes through sys_days, a count of days since
 * 1970-01-01, so month ends and leap years need no special handling.
 */
#include "rewards/DateText.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>

namespace Kelvane::DateText {

namespace {

using namespace std::chrono;

constexpr double kDay = 86400.0;

// Reads exactly `width` digits at `pos`.
bool Digits(std::string_view text, size_t pos, size_t width, int& out) {
    // The digit test below is needed because from_chars would accept a leading minus sign. A
    // number too large for int is reported through r.ec.
    if (pos + width > text.size()) return false;
    for (size_t i = pos; i < pos + width; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    auto r = std::from_chars(text.data() + pos, text.data() + pos + width, out);
    return r.ec == std::errc();
}

std::optional<Day> Valid(int y, int m, int d) {
    const year_month_day day{year{y}, month{unsigned(m)}, std::chrono::day{unsigned(d)}};
    // Rejects days the calendar lacks, such as 02/30, or 02/29 outside a leap year.
    if (!day.ok()) return std::nullopt;
    return day;
}

} // namespace

std::string FormatDay(Day day) {
    return fmt::format("{:02}/{:02}/{:04}", unsigned(day.month()), unsigned(day.day()), int(day.year()));
}

std::optional<Day> ParseDay(std::string_view text) {
    int m = 0, d = 0, y = 0;
    // The length is tested first, so the fixed positions that follow exist.
    if (text.size() != 10 || text[2] != '/' || text[5] != '/') return std::nullopt;
    if (!Digits(text, 0, 2, m) || !Digits(text, 3, 2, d) || !Digits(text, 6, 4, y)) return std::nullopt;
    return Valid(y, m, d);
}

// The year is not padded, so the matching parser takes all characters from position 6 as the year
// and needs at least 7 in total.
std::string FormatDayUnderscored(Day day) {
    return fmt::format("{:02}_{:02}_{}", unsigned(day.day()), unsigned(day.month()), int(day.year()));
}

std::optional<Day> ParseDayUnderscored(std::string_view text) {
    int d = 0, m = 0, y = 0;
    if (text.size() < 7 || text[2] != '_' || text[5] != '_') return std::nullopt;
    if (!Digits(text, 0, 2, d) || !Digits(text, 3, 2, m) || !Digits(text, 6, text.size() - 6, y))
        return std::nullopt;
    return Valid(y, m, d);
}

std::string DayName(Day day) {
    static constexpr std::array<const char*, 12> kMonths = {"January",   "February", "March",    "April",
                                                            "May",       "June",     "July",     "August",
                                                            "September", "October",  "November", "December"};
    const unsigned m = unsigned(day.month());
    // The day keeps two digits, as in "05 March 2026", and a month outside 1 to 12 leaves the name
    // empty.
    return fmt::format("{:02} {} {}", unsigned(day.day()), m >= 1 && m <= 12 ? kMonths[m - 1] : "",
                       int(day.year()));
}

std::string FormatDateTime(double localSeconds) {
    const double whole = std::floor(localSeconds);
    int millis = int(std::lround((localSeconds - whole) * 1000.0));
    double base = whole;
    // Rounding can reach a full second, which must carry before the day is worked out. For
    // 86399.9996 the fraction rounds to 1000, so base becomes 86400 and the text is
    // 1970-01-02T00:00:00.000.
    if (millis >= 1000) {
        millis -= 1000;
        base += 1;
    }
    const Day day = DayOf(base);
    const int64_t inDay = int64_t(base - StartOf(day));
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}", int(day.year()), unsigned(day.month()),
                       unsigned(day.day()), inDay / 3600, (inDay / 60) % 60, inDay % 60, millis);
}

std::optional<double> ParseDateTime(std::string_view text) {
    // yyyy-MM-ddTHH:mm:ss, optionally followed by .fff
    if (text.size() != 19 && text.size() != 23) return std::nullopt;
    if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    if (!Digits(text, 0, 4, y) || !Digits(text, 5, 2, mo) || !Digits(text, 8, 2, d) ||
        !Digits(text, 11, 2, h) || !Digits(text, 14, 2, mi) || !Digits(text, 17, 2, s))
        return std::nullopt;
    if (text.size() == 23 && (text[19] != '.' || !Digits(text, 20, 3, ms))) return std::nullopt;
    // Hour 24 and second 60 are refused.
    if (h > 23 || mi > 59 || s > 59) return std::nullopt;
    std::optional<Day> day = Valid(y, mo, d);
    if (!day) return std::nullopt;
    // For example, 1970-01-02T00:00:01.250 gives 86400 + 1 + 0.25 = 86401.25.
    return StartOf(*day) + h * 3600.0 + mi * 60.0 + s + ms / 1000.0;
}

Day DayOf(double localSeconds) {
    // Floor keeps times before 1970 on the right day: -1 second gives day -1, 1969-12-31, where
    // truncation would give 1970-01-01.
    const auto days = static_cast<int64_t>(std::floor(localSeconds / kDay));
    return year_month_day{sys_days{std::chrono::days{days}}};
}

double StartOf(Day day) {
    return double(sys_days{day}.time_since_epoch().count()) * kDay;
}

// Adding 3 to 12/30/2026 gives 01/02/2027.
Day AddDays(Day day, int days) {
    return year_month_day{sys_days{day} + std::chrono::days{days}};
}

int DaysBetween(Day start, Day end) {
    return int((sys_days{start} - sys_days{end}).count());
}

} // namespace Kelvane::DateText
