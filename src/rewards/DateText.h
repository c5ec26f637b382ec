#pragma once
// The texts rewards write dates in. Stored texts use one fixed pattern whatever the device's locale
// (digits and '/' or '-' separators only), so a change of language or region never makes them
// unreadable; reading is strict and answers nothing for any other text.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Kelvane::DateText {

using Day = std::chrono::year_month_day;

// "MM/dd/yyyy", such as 12/30/2026.
std::string FormatDay(Day day);
std::optional<Day> ParseDay(std::string_view text);
// "dd_MM_yyyy", such as 18_12_2026.
std::string FormatDayUnderscored(Day day);
std::optional<Day> ParseDayUnderscored(std::string_view text);
// The day shown to the player: "18 December 2026".
std::string DayName(Day day);
// A local date-time as "yyyy-MM-ddTHH:mm:ss.fff", such as 2026-12-23T19:40:05.250.
std::string FormatDateTime(double localSeconds);
std::optional<double> ParseDateTime(std::string_view text);

// Calendar arithmetic on local date-times (seconds since 1970-01-01 00:00).
Day DayOf(double localSeconds);
double StartOf(Day day);
Day AddDays(Day day, int days);
// Whole days from `end` to `start` (start minus end); negative when `end` is later.
int DaysBetween(Day start, Day end);

} // namespace Kelvane::DateText
