// Four-seat matches, computer against computer, through the real match code on a headless board
// (no pictures). The match runner lets the virtual clock jump to the next call-back and draws
// nothing; the frame-by-frame line plays the same matches at 60 frames a second of game time, as a
// plain driver would. Both report matches per second of one core (items_per_second), five runs
// each; the line printed at the end gives the medians side by side and their ratio.
//
//   ./ludo.sh bench --benchmark_filter='FourSeat'
#include "match/Player.h"
#include "match/SelectionData.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/testing/Harness.h"
#include "play/GameplayManager.h"
#include "play/MatchRunner.h"
#include "play/MatchScene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

using namespace Kelvane;
using namespace Kelvane::GamePlay;

namespace {

constexpr int kRuns = 5;

// Matches per second of every run, and the medians printed once the program ends.
struct MatchRates {
    std::vector<double> jumping, frameByFrame;
    static double Median(std::vector<double> v) {
        if (v.empty()) return 0;
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
    ~MatchRates() {
        const double j = Median(jumping), f = Median(frameByFrame);
        if (j <= 0 || f <= 0) return;
        std::printf("\nFour-seat matches per second on one core, median of %zu and %zu runs: "
                    "jumping the clock %.1f, frame by frame %.2f; %.0fx\n",
                    jumping.size(), frameByFrame.size(), j, f, j / f);
    }
} rates;

class RunClock {
public:
    double Seconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

std::shared_ptr<SelectionData> FourSeats() {
    auto s = std::make_shared<SelectionData>(4, PawnColor::RED);
    s->playerType = PlayerType::COMPUTER;
    s->gameMode = GameMode::CLASSIC;
    for (PawnColor c : kAllPawnColors)
        s->selectionPlayers.emplace_back(c, "");
    return s;
}

void BM_FourSeatMatch(benchmark::State& state) {
    engine::harness::Harness harness;
    engine::Log::SetLevel(engine::LogLevel::Error);
    MatchScene::SetVisuals(false);
    MatchScene::Register();
    MatchRunner runner(harness);
    int64_t unfinished = 0, frames = 0;
    const RunClock clock;
    for (auto _ : state) {
        const MatchRunner::Result r = runner.Play(FourSeats());
        if (!r.finished) ++unfinished;
        frames += r.ticks;
    }
    rates.jumping.push_back(double(state.iterations()) / clock.Seconds());
    state.SetItemsProcessed(state.iterations());
    state.counters["unfinished"] = double(unfinished);
    state.counters["frames_per_match"] = double(frames) / double(std::max<int64_t>(1, state.iterations()));
    MatchScene::SetVisuals(true);
}
BENCHMARK(BM_FourSeatMatch)->Unit(benchmark::kMillisecond)->Iterations(100)->Repetitions(kRuns);

void BM_FourSeatMatchFrameByFrame(benchmark::State& state) {
    engine::harness::Harness harness;
    engine::Log::SetLevel(engine::LogLevel::Error);
    MatchScene::SetVisuals(false);
    MatchScene::Register();
    int64_t frames = 0;
    const RunClock clock;
    for (auto _ : state) {
        const engine::ObjectId before =
            GameplayManager::Instance ? GameplayManager::Instance->Id() : engine::ObjectId{};
        if (!MatchScene::Start(FourSeats())) break;
        // The last match's scene goes first; the new manager comes with the new scene.
        while (!GameplayManager::Instance || GameplayManager::Instance->Id() == before)
            harness.Step();
        GameplayManager* m = GameplayManager::Instance;
        const engine::ObjectId id = m->Id();
        bool allComputer = false;
        while (engine::Object::Alive(id) && !m->GameEnded() && engine::Time::timeAsDouble() < 1e7) {
            if (!allComputer && !m->allPlayers.empty()) {
                for (Player* p : m->allPlayers)
                    p->SetAI(true);
                allComputer = true;
            }
            harness.Step();
            ++frames;
        }
    }
    rates.frameByFrame.push_back(double(state.iterations()) / clock.Seconds());
    state.SetItemsProcessed(state.iterations());
    state.counters["frames_per_match"] = double(frames) / double(std::max<int64_t>(1, state.iterations()));
    MatchScene::SetVisuals(true);
}
BENCHMARK(BM_FourSeatMatchFrameByFrame)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(kRuns);

} // namespace
