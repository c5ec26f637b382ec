#include "platform/app/StartupMarks.h"

#include "platform/core/AppInfo.h"
#include "platform/core/Log.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace engine::app {

namespace {

const auto g_start = std::chrono::steady_clock::now();

struct State {
    std::mutex mutex;
    std::set<std::string, std::less<>> reached;
    std::vector<std::string> waiting;
    bool firstFrame = false;
};

State& Marks() {
    static State s;
    return s;
}

// The descriptor the marks go to, or -1. Only a small number is accepted, so a stray value in the
// environment cannot point the writes anywhere surprising.
int MarkDescriptor() {
    // Read at each mark: the program names its environment prefix only once it has started.
    const std::string value = AppInfo::Env("STARTUP_FD");
    if (value.empty()) return -1;
    char* end = nullptr;
    long n = std::strtol(value.c_str(), &end, 10);
    if (end == value.c_str() || *end != '\0' || n < 3 || n > 1023) {
        static bool warned = false;
        if (!warned) Log::Warn("ignoring the start-up mark descriptor '{}' (not a descriptor number)", value);
        warned = true;
        return -1;
    }
    return int(n);
}

void Record(std::string_view name) {
    const double ms = StartupMarks::SecondsSinceStart() * 1000.0;
    Log::Info("start-up: {} after {:.0f} ms", name, ms);
    if (int fd = MarkDescriptor(); fd >= 0) {
        const std::string line = fmt::format("{} {:.1f}\n", name, ms);
        // One short write; a closed pipe (the reader gone) is not our problem.
        if (::write(fd, line.data(), line.size()) < 0) {
        }
    }
}

} // namespace

double StartupMarks::SecondsSinceStart() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_start).count();
}

void StartupMarks::Reach(std::string_view name) {
    State& s = Marks();
    {
        std::lock_guard lock(s.mutex);
        if (!s.reached.emplace(name).second) return;
    }
    Record(name);
}

void StartupMarks::AfterNextFrame(std::string_view name) {
    State& s = Marks();
    std::lock_guard lock(s.mutex);
    if (s.reached.count(name)) return;
    for (const std::string& w : s.waiting)
        if (w == name) return;
    s.waiting.emplace_back(name);
}

void StartupMarks::FrameShown() {
    State& s = Marks();
    std::vector<std::string> due;
    bool first = false;
    {
        std::lock_guard lock(s.mutex);
        first = !s.firstFrame;
        s.firstFrame = true;
        due.swap(s.waiting);
    }
    if (first) Reach("first-frame");
    for (const std::string& name : due)
        Reach(name);
}

void StartupMarks::ResetForTests() {
    State& s = Marks();
    std::lock_guard lock(s.mutex);
    s.reached.clear();
    s.waiting.clear();
    s.firstFrame = false;
}

} // namespace engine::app
