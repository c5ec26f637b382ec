/*
 * Filters, counts and writes log lines to standard error and an optional file. All state sits in
 * one LogState: level and console are atomics read without the lock, while the file, the warning
 * count and the last problem are guarded by its mutex. Write holds that mutex for the whole line,
 * so lines from different threads do not mix.
 */
#include "platform/core/Log.h"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace engine {

namespace {
struct LogState {
    std::atomic<LogLevel> level{LogLevel::Info};
    std::atomic<bool> console{true};
    std::FILE* file = nullptr;
    int warnings = 0;
    std::string lastProblem;
    std::mutex mutex; // lines may come from worker threads (sound synthesis, requests)
};
// One counter per thread, so it needs no lock.
thread_local int t_warnings = 0;
LogState& State() {
    // Built on first use, so logging also works from other static initialisers.
    static LogState s;
    return s;
}
const char* LevelName(LogLevel l) {
    switch (l) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}
} // namespace

void Log::SetLevel(LogLevel level) {
    State().level = level;
}
LogLevel Log::Level() {
    return State().level;
}
void Log::SetConsole(bool enabled) {
    State().console = enabled;
}
int Log::WarningCount() {
    std::lock_guard lock(State().mutex);
    return State().warnings;
}
int Log::ThreadWarningCount() {
    return t_warnings;
}
void Log::ResetCounters() {
    std::lock_guard lock(State().mutex);
    State().warnings = 0;
    State().lastProblem.clear();
}
std::string Log::LastProblem() {
    std::lock_guard lock(State().mutex);
    return State().lastProblem;
}

void Log::OpenFile(const std::string& path) {
    // The old file is closed even when the new path is empty or cannot be opened.
    CloseFile();
    if (path.empty()) return;
    std::FILE* f = std::fopen(path.c_str(), "a");
    if (!f) {
        // Write takes the mutex itself, so this call must come before the lock below.
        Write(LogLevel::Warning, "could not open log file " + path);
        return;
    }
    std::lock_guard lock(State().mutex);
    State().file = f;
}

void Log::CloseFile() {
    std::lock_guard lock(State().mutex);
    if (State().file) std::fclose(State().file);
    State().file = nullptr;
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    // A line under the level is dropped before counting: at level Error, a warning changes neither
    // counter nor the last problem.
    if (level < s.level) return;
    std::lock_guard lock(s.mutex);
    if (level >= LogLevel::Warning) {
        ++s.warnings;
        ++t_warnings;
        s.lastProblem = std::string(message);
    }
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::tm tmv{};
    gmtime_r(&now, &tmv);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &tmv);
    // The length is passed along because a string_view need not end in a null character.
    if (s.console) std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(message.size()), message.data());
    if (s.file) {
        std::fprintf(s.file, "%s [%s] %.*s\n", stamp, LevelName(level), int(message.size()), message.data());
        // Flushed per line, so the file is up to date if the process dies.
        std::fflush(s.file);
    }
}

} // namespace engine
