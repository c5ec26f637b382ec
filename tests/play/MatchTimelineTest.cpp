// With nothing drawn a computer's turn is played in a few timed calls instead of its animations.
// What the match tells its listeners (turn ends, captures, pawns home) must come in the same order
// and at the same moments of game time as in the drawn match, both run by jumping the clock.
#include "PlayFixture.h"

#include "match/Player.h"
#include "platform/core/Time.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Kelvane::GamePlay::testing {
namespace {

struct TimelineEntry {
    double seconds;
    std::string what;
};

// The first turns of a match with every seat played by the computer.
std::vector<TimelineEntry> RecordTimeline(const std::shared_ptr<SelectionData>& config, bool drawsNothing,
                                          int turns) {
    std::vector<TimelineEntry> log;
    PlayFixture f(config);
    f.harness().world().SetDrawsNothing(drawsNothing);
    if (!f.StartMatch()) return log;
    GameplayManager& m = f.Manager();
    const double t0 = engine::Time::timeAsDouble();
    auto add = [&](std::string what) { log.push_back({engine::Time::timeAsDouble() - t0, std::move(what)}); };
    for (Player* p : m.allPlayers) {
        p->SetAI(true);
        p->OnPawnKillEvent.Subscribe(
            &m, [add](PawnColor c, int n) { add(fmt::format("{} captures, {}", ToString(c), n)); });
        p->OnPlayerPawnWinner.Subscribe(
            &m, [add](PawnColor c) { add(fmt::format("{} pawn home", ToString(c))); });
    }
    m.OnPlayerTurnCompleted.Subscribe(&m, [&m, add] {
        add(fmt::format("turn {}, rolls {}, next seat {}", m.turnCount, m.RollCount(), m.currentPlayerIndex));
    });
    f.RunUntil([&] { return m.turnCount >= turns || m.GameEnded(); }, 4 * 3600);
    return log;
}

TEST(MatchTimeline, ComputerTurnsKeepTheirOrderAndTimesWithNothingDrawn) {
    struct Case {
        int seats;
        GameMode mode;
    };
    for (const Case& c : {Case{4, GameMode::CLASSIC}, Case{2, GameMode::QUICK}}) {
        SCOPED_TRACE(::testing::Message() << c.seats << " seats " << ToString(c.mode));
        const auto drawn = RecordTimeline(Config(PlayerType::COMPUTER, c.seats, c.mode), false, 120);
        const auto folded = RecordTimeline(Config(PlayerType::COMPUTER, c.seats, c.mode), true, 120);
        ASSERT_GE(drawn.size(), 40u); // a QUICK match may end sooner
        ASSERT_EQ(folded.size(), drawn.size());
        for (size_t i = 0; i < drawn.size(); ++i) {
            ASSERT_EQ(folded[i].what, drawn[i].what) << "entry " << i;
            // Both jump to each due moment; only rounding may part them.
            ASSERT_NEAR(folded[i].seconds, drawn[i].seconds, 1e-3) << drawn[i].what;
        }
    }
}

} // namespace
} // namespace Kelvane::GamePlay::testing
