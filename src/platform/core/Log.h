#pragma once
// A small levelled log: standard error, plus a file in the data folder once one is opened.
#include "platform/core/Format.h"

#include <string>
#include <string_view>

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

    template <class... A> static void Debug(std::string_view f, const A&... a) {
        if (Level() <= LogLevel::Debug) Write(LogLevel::Debug, Format(f, a...));
    }
    template <class... A> static void Info(std::string_view f, const A&... a) {
        if (Level() <= LogLevel::Info) Write(LogLevel::Info, Format(f, a...));
    }
    template <class... A> static void Warn(std::string_view f, const A&... a) {
        Write(LogLevel::Warning, Format(f, a...));
    }
    template <class... A> static void Error(std::string_view f, const A&... a) {
        Write(LogLevel::Error, Format(f, a...));
    }
};

} // namespace engine
