// One computer decision on a busy four-seat board (every seat with three pawns out and one in the
// house, roll 6 so that every pawn can move): the hard level's look-ahead against the normal
// level's priority rules, in the same run. A decision must stay far below 5 ms.
//
//   ./ludo.sh bench --benchmark_filter='Decision'
#include "match/MatchFixture.h"

#include "match/ComputerLevel.h"
#include "match/Pawn.h"
#include "match/Player.h"
#include "platform/core/Log.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace Kelvane;
using namespace Kelvane::GamePlay;
using Kelvane::GamePlay::testing::MatchFixture;

namespace {

// Red's pawns at 8, 21, 34; every other seat's three pawns spread around the track so that red
// has captures, threats and safe squares to weigh.
std::unique_ptr<MatchFixture> BusyBoard() {
    MatchFixture::Options o;
    o.ai = {true, true, true, true};
    auto f = std::make_unique<MatchFixture>(o);
    const int spots[4][3] = {{8, 21, 34}, {5, 17, 40}, {11, 29, 46}, {3, 24, 37}};
    for (int seat = 0; seat < 4; ++seat)
        for (int pawn = 0; pawn < 3; ++pawn)
            f->Place(seat, pawn, spots[seat][pawn]);
    Player& red = f->Seat(0);
    red.PawnMoveCount = 6;
    red.NearbyPawnUpdate(true, 6);
    return f;
}

void Decide(benchmark::State& state, ComputerLevel level) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    std::unique_ptr<MatchFixture> f = BusyBoard();
    Player& red = f->Seat(0);
    red.computerLevel = level;
    const std::vector<Pawn*> candidates = red.GetActivePawns(6);
    state.counters["candidates"] = double(candidates.size());
    for (auto _ : state) {
        Pawn* chosen = red.GetAiSelectedPawn(candidates);
        benchmark::DoNotOptimize(chosen);
    }
}

void BM_HardDecision(benchmark::State& state) {
    Decide(state, ComputerLevel::HARD);
}
void BM_NormalDecision(benchmark::State& state) {
    Decide(state, ComputerLevel::NORMAL);
}
BENCHMARK(BM_HardDecision)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NormalDecision)->Unit(benchmark::kMicrosecond);

} // namespace
