#pragma once
// A small levelled log: standard error, plus a file in the data folder once one is opened.
// Lines are formatted by fmt ("{}", "{:.2f}", ...); the format string is checked when compiled.
#include <fmt/format.h>

#include <string>
#include <string_view>
#include <utility>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

class Log {
public:
    static void SetLevel(LogLevel level);
    static LogLevel Level();
    // Mirror every line into this file (appending). Opening another closes the previous one.
    static void OpenFile(const std::string& path);
    static void CloseFile();
    // Standard error can be silenced (the harness does; the file sink and counters stay).
    static void SetConsole(bool enabled);
    static void Write(LogLevel level, std::string_view message);
    // Lines written at Warning or above since start (or the last ResetCounters).
    static int WarningCount();
    // The same count for lines written by the calling thread only (never reset).
    static int ThreadWarningCount();
    static void ResetCounters();
    // The last line written at Warning or above; tests check that a problem was reported.
    static std::string LastProblem();

    template <class... A> static void Debug(fmt::format_string<A...> f, A&&... a) {
        if (Level() <= LogLevel::Debug) Write(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A> static void Info(fmt::format_string<A...> f, A&&... a) {
        if (Level() <= LogLevel::Info) Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A> static void Warn(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A> static void Error(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
    }
};

} // namespace engine
