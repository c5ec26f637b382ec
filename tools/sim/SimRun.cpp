/*
 * Plays batches of matches and gathers their figures into one JSON report. RunJobs either calls
 * RunJob directly or forks children that each call it and send their totals back as JSON text
 * through a pipe; the parent parses that text and folds it in with SimTotals::Add. ToJson then
 * turns the summed totals into the final report, adding averages, the run's options, the
 * statistics and peak memory. Forked jobs share no memory with the parent, so a figure reaches the
 * report only if it passes through both JSON conversions and Add.
 */
#include "SimRun.h"
#include "SimReport.h"

#include "match/GameUtility.h"
#include "match/Pawn.h"
#include "match/Player.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/testing/Harness.h"
#include "play/GameplayManager.h"
#include "play/MatchRunner.h"
#include "play/MatchScene.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ludo::sim {

using namespace Kelvane;
using namespace Kelvane::GamePlay;

// Counts and virtual time are summed, but wall time takes the maximum because jobs run side by
// side: jobs of 4 s and 5 s give 5 s, not 9 s.
void SimTotals::Add(const SimTotals& o) {
    matches += o.matches;
    rolls += o.rolls;
    turns += o.turns;
    captures += o.captures;
    unfinished += o.unfinished;
    frames += o.frames;
    for (size_t i = 0; i < dice.size(); ++i)
        dice[i] += o.dice[i];
    // Grows to the longer list before indexing, so totals with different seat counts can be added;
    // new seats start at 0.
    if (winsBySeat.size() < o.winsBySeat.size()) winsBySeat.resize(o.winsBySeat.size());
    for (size_t i = 0; i < o.winsBySeat.size(); ++i)
        winsBySeat[i] += o.winsBySeat[i];
    for (const auto& [c, n] : o.winsByColour)
        winsByColour[c] += n;
    virtualSeconds += o.virtualSeconds;
    wallSeconds = std::max(wallSeconds, o.wallSeconds);
    failedJobs += o.failedJobs;
}

// Must run before the first Play, since the levels are applied by the onStarted callback. With no
// levels given, the callback is left as it was.
void InstallSeams(MatchRunner& runner, const SimOptions& options) {
    if (options.levels.empty()) return;
    std::vector<ComputerLevel> levels;
    // Any word other than "easy" or "hard" counts as normal, misspellings included.
    for (const std::string& l : options.levels)
        levels.push_back(ParseComputerLevel(l == "easy" ? "EASY" : l == "hard" ? "HARD" : "NORMAL"));
    // The list is captured by copy because the local vector is gone by the time the callback runs.
    // Players whose index lies beyond the list keep the level they had.
    runner.onStarted = [levels](GameplayManager& manager) {
        for (Player* p : manager.allPlayers)
            if (p->PlayerIndex >= 0 && size_t(p->PlayerIndex) < levels.size())
                p->computerLevel = levels[size_t(p->PlayerIndex)];
    };
}

SimTotals RunJob(const SimOptions& options, uint64_t seed, int matches) {
    SimTotals totals;
    totals.winsBySeat.assign(size_t(options.seats), 0);
    engine::harness::Harness::Options ho;
    ho.seed = seed;
    engine::harness::Harness harness(ho);
    engine::Log::SetLevel(engine::LogLevel::Error);
    MatchScene::SetVisuals(false);
    MatchScene::Register();
    MatchRunner runner(harness);
    InstallSeams(runner, options);
    const auto start = std::chrono::steady_clock::now();
    for (int m = 0; m < matches; ++m) {
        const MatchRunner::Result r = runner.Play(options.Config());
        ++totals.matches;
        totals.rolls += r.rolls;
        totals.turns += r.turns;
        totals.captures += r.captures;
        totals.frames += r.ticks;
        for (size_t i = 0; i < 6; ++i)
            totals.dice[i] += r.dice[i];
        // An unfinished match has already added its rolls, turns, captures, frames and dice, but
        // it gives no win and no virtual time.
        if (!r.finished || r.rankingSeats.empty()) {
            ++totals.unfinished;
            continue;
        }
        totals.virtualSeconds += r.virtualSeconds;
        const int winner = r.rankingSeats.front();
        if (winner >= 0 && winner < int(totals.winsBySeat.size())) ++totals.winsBySeat[size_t(winner)];
        ++totals.winsByColour[ToString(r.rankingColours.front())];
    }
    totals.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return totals;
}

namespace {

nlohmann::json ToJsonObject(const SimTotals& t) {
    return nlohmann::json{{"matches", t.matches},
                          {"rolls", t.rolls},
                          {"turns", t.turns},
                          {"captures", t.captures},
                          {"unfinished", t.unfinished},
                          {"frames", t.frames},
                          {"dice", t.dice},
                          {"wins_by_seat", t.winsBySeat},
                          {"wins_by_colour", t.winsByColour},
                          {"virtual_seconds", t.virtualSeconds},
                          {"wall_seconds", t.wallSeconds},
                          {"failed_jobs", t.failedJobs}};
}

// Keys must match those in ToJsonObject: a missing key silently becomes zero or empty instead of
// failing.
SimTotals FromJsonObject(const nlohmann::json& j) {
    SimTotals t;
    t.matches = j.value("matches", 0LL);
    t.rolls = j.value("rolls", 0LL);
    t.turns = j.value("turns", 0LL);
    t.captures = j.value("captures", 0LL);
    t.unfinished = j.value("unfinished", 0LL);
    t.frames = j.value("frames", 0LL);
    t.dice = j.value("dice", std::array<long long, 6>{});
    t.winsBySeat = j.value("wins_by_seat", std::vector<long long>{});
    t.winsByColour = j.value("wins_by_colour", std::map<std::string, long long>{});
    t.virtualSeconds = j.value("virtual_seconds", 0.0);
    t.wallSeconds = j.value("wall_seconds", 0.0);
    t.failedJobs = j.value("failed_jobs", 0);
    return t;
}

} // namespace

SimTotals RunJobs(const SimOptions& options) {
    if (options.jobs <= 1) return RunJob(options, options.seed, options.matches);
    struct Child {
        pid_t pid;
        int fd;
    };
    std::vector<Child> children;
    SimTotals totals;
    totals.winsBySeat.assign(size_t(options.seats), 0);
    for (int j = 0; j < options.jobs; ++j) {
        // The remainder goes one each to the first jobs: 10 matches over 4 jobs give 3, 3, 2, 2.
        // With more jobs than matches the later shares are 0 and no child is started for them.
        const int share = options.matches / options.jobs + (j < options.matches % options.jobs ? 1 : 0);
        if (share == 0) continue;
        int fds[2];
        if (pipe(fds) != 0) {
            ++totals.failedJobs;
            continue;
        }
        // Flushes stdio before the fork, so buffered output is not duplicated in the child and
        // printed twice.
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid < 0) {
            close(fds[0]);
            close(fds[1]);
            ++totals.failedJobs;
            continue;
        }
        if (pid == 0) {
            close(fds[0]);
            // Job j runs with seed + j, so changing the number of jobs also changes which seeds
            // the matches are played from.
            const std::string text = ToJsonObject(RunJob(options, options.seed + uint64_t(j), share)).dump();
            size_t done = 0;
            // write may accept only part of the text, so the loop continues from the first unsent
            // byte.
            while (done < text.size()) {
                const ssize_t n = write(fds[1], text.data() + done, text.size() - done);
                if (n <= 0) break;
                done += size_t(n);
            }
            close(fds[1]);
            // Leaves without running the exit handlers and static destructors inherited from the
            // parent.
            _exit(0);
        }
        // The parent must drop its copy of the write end, or its read loop would never see end of
        // file. Doing so before the next fork also keeps later children from inheriting it.
        close(fds[1]);
        children.push_back({pid, fds[0]});
    }
    for (const Child& c : children) {
        std::string text;
        char buffer[4096];
        ssize_t n;
        // Drains the pipe before waitpid: a child whose text exceeds the pipe's capacity blocks in
        // write until it is read, so waiting first could hang both.
        while ((n = read(c.fd, buffer, sizeof buffer)) > 0)
            text.append(buffer, size_t(n));
        close(c.fd);
        int status = 0;
        waitpid(c.pid, &status, 0);
        // With exceptions turned off, empty or cut-off text yields a discarded value, which is
        // counted below as a failed job.
        const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || j.is_discarded()) {
            std::fprintf(stderr, "ludo-sim: a job did not report (status %d)\n", status);
            ++totals.failedJobs;
            continue;
        }
        totals.Add(FromJsonObject(j));
    }
    return totals;
}

std::string ToJson(const SimOptions& options, const SimTotals& t) {
    nlohmann::json j = ToJsonObject(t);
    // The raw sum is needed only to combine jobs; the report gives the mean over finished matches
    // instead.
    j.erase("virtual_seconds");
    const long long finished = t.matches - t.unfinished;
    j["mean_virtual_seconds"] = finished > 0 ? t.virtualSeconds / double(finished) : 0.0;
    // Uses the slowest job's time: 200 matches in jobs of 4 s and 5 s give 40 per second.
    j["matches_per_second"] = t.wallSeconds > 0 ? double(t.matches) / t.wallSeconds : 0.0;
    j["seats"] = options.seats;
    j["mode"] = ToString(options.mode);
    j["type"] = ToString(options.type);
    j["seed"] = options.seed;
    j["jobs"] = options.jobs;
    j["dice_source"] = options.dice;
    AddReport(j, t.winsBySeat, t.matches, t.dice);
    // Peak memory of this process and of the largest job, in kilobytes.
    rusage self{}, children{};
    getrusage(RUSAGE_SELF, &self);
    // Covers only children already waited for, which RunJobs has done before it returns.
    getrusage(RUSAGE_CHILDREN, &children);
    j["max_rss_kb"] = std::max(self.ru_maxrss, children.ru_maxrss);
    return j.dump();
}

} // namespace ludo::sim
