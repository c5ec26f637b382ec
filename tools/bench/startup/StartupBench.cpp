// Start-up benchmark: how long the game takes from being started to its first frame on screen, to its
// first scene drawn ("scene-ready": the lobby built and its pictures in) and to the first frame that
// takes the player's input ("interactive": the loading cover gone), with an empty picture cache (cold)
// and with the cache of the run before (warm); set against a bare SDL program that opens a window and
// presents one frame. Each program reports its moments through a pipe (LUDO_STARTUP_FD); the times
// are taken here, from just before the program is started to the line's arrival. Medians of --runs.
//
//   ludo_startup_bench [--runs N] [--game PATH] [--bare PATH] [--width W] [--height H]
//
// Needs a display (./ludo.sh bench startup starts one under Xvfb when there is none).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using Marks = std::map<std::string, double>; // name -> ms after the start

struct Settings {
    int runs = 5;
    std::string game, bare;
    int width = 540, height = 960;
};

void StopChild(pid_t pid) {
    ::kill(pid, SIGTERM);
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    int status = 0;
    while (Clock::now() < deadline) {
        pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid || done < 0) return;
        ::usleep(2000);
    }
    std::fprintf(stderr, "startup-bench: process %d did not stop on SIGTERM; killing it\n", int(pid));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
}

// Starts `argv` with the mark pipe and `env` added, collects its marks until every one `wanted` has
// arrived (or a minute passes), then stops it.
std::optional<Marks> Time(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                          const std::vector<std::string>& wanted, const std::string& logPath) {
    auto all = [&](const Marks& m) {
        for (const std::string& w : wanted)
            if (!m.count(w)) return false;
        return true;
    };
    int fds[2];
    if (::pipe(fds) != 0) {
        std::perror("pipe");
        return std::nullopt;
    }
    const auto start = Clock::now();
    pid_t pid = ::fork();
    if (pid < 0) {
        std::perror("fork");
        return std::nullopt;
    }
    if (pid == 0) {
        ::close(fds[0]);
        // The mark descriptor is a fixed number so the variable can say it.
        if (fds[1] != 9) {
            ::dup2(fds[1], 9);
            ::close(fds[1]);
        }
        ::setenv("LUDO_STARTUP_FD", "9", 1);
        for (const std::string& e : env)
            ::putenv(const_cast<char*>(e.c_str()));
        int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (log >= 0) {
            ::dup2(log, 1);
            ::dup2(log, 2);
        }
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        std::_Exit(127);
    }
    ::close(fds[1]);
    Marks marks;
    std::string pending;
    const auto deadline = start + std::chrono::seconds(60);
    bool ended = false;
    while (!all(marks) && !ended && Clock::now() < deadline) {
        pollfd p{fds[0], POLLIN, 0};
        int left =
            int(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
        if (::poll(&p, 1, std::max(1, left)) <= 0) continue;
        char buf[256];
        ssize_t n = ::read(fds[0], buf, sizeof buf);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (n <= 0) {
            ended = true;
            break;
        }
        pending.append(buf, size_t(n));
        for (size_t nl; (nl = pending.find('\n')) != std::string::npos;) {
            std::string line = pending.substr(0, nl);
            pending.erase(0, nl + 1);
            std::string name = line.substr(0, line.find(' '));
            if (!name.empty() && !marks.count(name)) marks[name] = ms;
        }
    }
    ::close(fds[0]);
    StopChild(pid);
    if (!all(marks)) {
        std::fprintf(stderr, "startup-bench: %s did not report every moment asked for (log: %s)\n",
                     argv[0].c_str(), logPath.c_str());
        return std::nullopt;
    }
    return marks;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string NextTo(const char* self, const char* name) {
    std::filesystem::path p(self);
    std::error_code ec;
    std::filesystem::path abs = std::filesystem::absolute(p, ec);
    return (abs.parent_path() / name).string();
}

bool ParseArgs(int argc, char** argv, Settings& s) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--runs" && (v = value()))
            s.runs = std::atoi(v);
        else if (a == "--game" && (v = value()))
            s.game = v;
        else if (a == "--bare" && (v = value()))
            s.bare = v;
        else if (a == "--width" && (v = value()))
            s.width = std::atoi(v);
        else if (a == "--height" && (v = value()))
            s.height = std::atoi(v);
        else {
            std::fprintf(stderr,
                         "usage: %s [--runs N] [--game PATH] [--bare PATH] [--width W] [--height H]\n",
                         argv[0]);
            return false;
        }
    }
    return s.runs > 0 && s.width > 0 && s.height > 0;
}

} // namespace

int main(int argc, char** argv) {
    Settings s;
    s.game = NextTo(argv[0], "ludo");
    s.bare = NextTo(argv[0], "ludo_bare_window");
    if (!ParseArgs(argc, argv, s)) return 2;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "startup-bench: no display (start it under xvfb-run)\n");
        return 2;
    }
    char tmpl[] = "/tmp/ludo-startup-bench-XXXXXX";
    if (!::mkdtemp(tmpl)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::filesystem::path root = tmpl;
    const std::string w = std::to_string(s.width), h = std::to_string(s.height);
    const std::string log = (root / "runs.log").string();

    std::vector<double> bare, coldFirst, coldReady, coldInput, warmFirst, warmReady, warmInput;
    // Every moment the game reported, for the breakdown printed at the end.
    std::map<std::string, std::vector<double>> coldAll, warmAll;
    for (int round = 0; round < s.runs; ++round) {
        // Fresh folders each round: the cold run starts with an empty cache and a new player, the
        // warm run finds both as the cold one left them.
        const std::filesystem::path dir = root / ("round" + std::to_string(round));
        std::filesystem::create_directories(dir / "data");
        const std::vector<std::string> env{"LUDO_CACHE_DIR=" + (dir / "cache").string()};
        const std::vector<std::string> game{s.game, "--size", w + "x" + h, "--data-dir",
                                            (dir / "data").string()};
        if (auto m = Time({s.bare, "--width", w, "--height", h}, {}, {"first-frame"}, log))
            bare.push_back(m->at("first-frame"));
        for (int warm = 0; warm < 2; ++warm) {
            auto m = Time(game, env, {"first-frame", "scene-ready", "interactive"}, log);
            if (!m) continue;
            for (auto& [name, ms] : *m)
                (warm ? warmAll : coldAll)[name].push_back(ms);
            (warm ? warmFirst : coldFirst).push_back(m->at("first-frame"));
            (warm ? warmReady : coldReady).push_back(m->at("scene-ready"));
            (warm ? warmInput : coldInput).push_back(m->at("interactive"));
        }
    }
    if (bare.empty() || coldFirst.empty() || warmFirst.empty()) {
        std::fprintf(stderr, "startup-bench: runs failed; see %s\n", log.c_str());
        return 1;
    }
    const double b = Median(bare);
    std::printf("Start-up, %dx%d window, medians of %d runs (ms after the program is started)\n", s.width,
                s.height, s.runs);
    std::printf("  %-34s %12s %12s %12s %10s\n", "", "first frame", "scene ready", "interactive", "x bare");
    std::printf("  %-34s %12.1f %12s %12s %10s\n", "bare SDL window, one frame", b, "-", "-", "1.00");
    std::printf("  %-34s %12.1f %12.1f %12.1f %10.2f\n", "game, cold (empty picture cache)",
                Median(coldFirst), Median(coldReady), Median(coldInput), Median(coldFirst) / b);
    std::printf("  %-34s %12.1f %12.1f %12.1f %10.2f\n", "game, warm (cache of the run before)",
                Median(warmFirst), Median(warmReady), Median(warmInput), Median(warmFirst) / b);
    for (auto* all : {&coldAll, &warmAll}) {
        std::vector<std::pair<double, std::string>> order;
        for (auto& [name, times] : *all)
            order.emplace_back(Median(times), name);
        std::sort(order.begin(), order.end());
        std::printf("  %s moments:", all == &coldAll ? "cold" : "warm");
        for (auto& [ms, name] : order)
            std::printf(" %s %.0f", name.c_str(), ms);
        std::printf("\n");
    }
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    return 0;
}
