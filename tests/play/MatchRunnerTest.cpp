// The match runner lets the virtual clock jump from one due thing to the next. A match played that
// way must make the same decisions and end the same as one played frame by frame at 60 frames a
// second: the same rolls, the same faces, the same captures and the same ranking.
#include "play/MatchRunner.h"
#include "match/Player.h"
#include "match/SelectionData.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/testing/Harness.h"
#include "play/GameplayManager.h"
#include "play/MatchScene.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Kelvane;
using namespace Kelvane::GamePlay;

namespace {

std::shared_ptr<SelectionData> Seats(int seats, GameMode mode) {
    auto s = std::make_shared<SelectionData>(seats, PawnColor::RED);
    s->playerType = PlayerType::COMPUTER;
    s->gameMode = mode;
    for (PawnColor c : kAllPawnColors)
        s->selectionPlayers.emplace_back(c, "");
    return s;
}

engine::harness::Harness::Options Seeded(uint64_t seed) {
    engine::harness::Harness::Options o;
    o.seed = seed;
    return o;
}

struct Scope {
    Scope() {
        GameplayManager::seams = {};
        MatchScene::SetVisuals(false);
        MatchScene::Register();
    }
    ~Scope() {
        GameplayManager::seams = {};
        MatchScene::SetVisuals(true);
    }
};

MatchRunner::Result Jumping(uint64_t seed, const std::shared_ptr<SelectionData>& config) {
    engine::harness::Harness harness(Seeded(seed));
    Scope scope;
    MatchRunner runner(harness);
    return runner.Play(config);
}

// What a plain driver does: one frame of 1/60 s after another until the match has ended.
MatchRunner::Result FrameByFrame(uint64_t seed, const std::shared_ptr<SelectionData>& config) {
    MatchRunner::Result r;
    engine::harness::Harness harness(Seeded(seed));
    Scope scope;
    if (!MatchScene::Start(config)) return r;
    while (!GameplayManager::Instance)
        harness.Step();
    GameplayManager* m = GameplayManager::Instance;
    const engine::ObjectId id = m->Id();
    bool allComputer = false;
    const double t0 = engine::Time::timeAsDouble();
    while (engine::Object::Alive(id) && !m->GameEnded() && engine::Time::timeAsDouble() - t0 < 4 * 3600) {
        if (!allComputer && !m->allPlayers.empty()) {
            for (Player* p : m->allPlayers)
                p->SetAI(true);
            allComputer = true;
        }
        harness.Step();
        ++r.ticks;
    }
    if (!engine::Object::Alive(id)) return r;
    r.finished = m->GameEnded();
    r.virtualSeconds = engine::Time::timeAsDouble() - t0;
    r.rolls = m->RollCount();
    r.turns = m->turnCount;
    r.dice = m->diceCounts;
    for (const Player* p : m->allPlayers)
        r.captures += p->PawnKillCount();
    for (const Player* p : m->playerWinners) {
        r.rankingSeats.push_back(p->PlayerIndex);
        r.rankingColours.push_back(p->PawnColor());
    }
    return r;
}

TEST(MatchRunner, JumpingTheClockPlaysTheSameMatchAsFrameByFrame) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    struct Case {
        int seats;
        GameMode mode;
        uint64_t seed;
    };
    const Case cases[] = {
        {4, GameMode::CLASSIC, 11},
        {2, GameMode::QUICK, 12},
        {3, GameMode::QUICK, 13},
        {2, GameMode::MINI, 14},
    };
    // (A BATTLE match is not compared: its clock ends it, and frames that land up to 1/60 s after every
    // due thing leave time for fewer rolls.)
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.seats << " seats " << ToString(c.mode) << " seed " << c.seed);
        const MatchRunner::Result jumped = Jumping(c.seed, Seats(c.seats, c.mode));
        const MatchRunner::Result framed = FrameByFrame(c.seed, Seats(c.seats, c.mode));
        ASSERT_TRUE(jumped.finished);
        ASSERT_TRUE(framed.finished);
        EXPECT_EQ(jumped.rolls, framed.rolls);
        EXPECT_EQ(jumped.turns, framed.turns);
        EXPECT_EQ(jumped.captures, framed.captures);
        EXPECT_EQ(jumped.dice, framed.dice);
        EXPECT_EQ(jumped.rankingSeats, framed.rankingSeats);
        EXPECT_EQ(jumped.rankingColours, framed.rankingColours);
        // Frames land up to one frame after each due thing, so the frame-by-frame match runs a little
        // longer; the jumping one takes far fewer steps. It may not be much shorter either: a wait that
        // ends early in a jumped frame would make the match quicker than the game a player sees.
        EXPECT_LE(jumped.virtualSeconds, framed.virtualSeconds + 1e-6);
        EXPECT_GE(jumped.virtualSeconds, 0.9 * framed.virtualSeconds);
        EXPECT_LT(jumped.ticks, framed.ticks);
    }
}

// With nothing drawn, the play clock sleeps whole seconds at a time: it still counts every second the
// match ran until its end, and a BATTLE match still ends when its clock runs out.
TEST(MatchRunner, TheSleepingPlayClockCountsTheMatchTime) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    struct Case {
        int seats;
        GameMode mode;
        uint64_t seed;
    };
    for (const Case& c : {Case{4, GameMode::CLASSIC, 21}, Case{2, GameMode::BATTLE, 22}}) {
        SCOPED_TRACE(::testing::Message() << c.seats << " seats " << ToString(c.mode));
        engine::harness::Harness harness(Seeded(c.seed));
        Scope scope;
        MatchRunner runner(harness);
        const MatchRunner::Result r = runner.Play(Seats(c.seats, c.mode));
        ASSERT_TRUE(r.finished);
        ASSERT_NE(GameplayManager::Instance, nullptr);
        const GameplayManager& m = *GameplayManager::Instance;
        // The clock starts a fraction of a second into the match and stops at game over, half a
        // second before its end.
        const double played = r.virtualSeconds - GameplayManager::kGameEndDelay;
        EXPECT_GT(m.playTime, played - 1.0);
        EXPECT_LE(m.playTime, played);
        if (c.mode == GameMode::BATTLE) {
            EXPECT_EQ(int(m.playTime), m.battleMarchTime + 1);
        }
    }
}

// An online match opens with the opponent search. With nothing drawn the board has no labels, and the
// search must still end and hand the first turn over, or the match never starts.
TEST(MatchRunner, AnOnlineMatchWithNothingDrawnGetsPastTheOpponentSearch) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    engine::harness::Harness harness(Seeded(31));
    Scope scope;
    MatchRunner runner(harness);
    std::shared_ptr<SelectionData> online = Seats(4, GameMode::CLASSIC);
    online->playerType = PlayerType::ONLINE;
    const MatchRunner::Result r = runner.Play(online);
    EXPECT_GE(r.rolls, 1) << "the first turn never began";
    // The runner keeps every seat with the computer, the match's own seat too, so it plays to its end.
    EXPECT_TRUE(r.finished);
}

} // namespace
