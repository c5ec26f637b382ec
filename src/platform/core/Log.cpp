#include "platform/core/Log.h"

#include <cstdio>
#include <ctime>

namespace engine {

namespace {
struct LogState {
    LogLevel level = LogLevel::Info;
    bool console = true;
    std::FILE* file = nullptr;
    int warnings = 0;
    std::string lastProblem;
};
LogState& State() {
    static LogState s;
    return s;
}
const char* LevelName(LogLevel l) {
    switch (l) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}
} // namespace

void Log::SetLevel(LogLevel level) { State().level = level; }
LogLevel Log::Level() { return State().level; }
void Log::SetConsole(bool enabled) { State().console = enabled; }
int Log::WarningCount() { return State().warnings; }
void Log::ResetCounters() {
    State().warnings = 0;
    State().lastProblem.clear();
}
std::string Log::LastProblem() { return State().lastProblem; }

void Log::OpenFile(const std::string& path) {
    CloseFile();
    if (path.empty()) return;
    State().file = std::fopen(path.c_str(), "a");
    if (!State().file) Write(LogLevel::Warning, "could not open log file " + path);
}

void Log::CloseFile() {
    if (State().file) std::fclose(State().file);
    State().file = nullptr;
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    if (level < s.level) return;
    if (level >= LogLevel::Warning) {
        ++s.warnings;
        s.lastProblem = std::string(message);
    }
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::tm tmv{};
    gmtime_r(&now, &tmv);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &tmv);
    if (s.console) std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(message.size()), message.data());
    if (s.file) {
        std::fprintf(s.file, "%s [%s] %.*s\n", stamp, LevelName(level), int(message.size()), message.data());
        std::fflush(s.file);
    }
}

} // namespace engine
