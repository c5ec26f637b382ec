/*
 * Plays whole turns of a seat with chosen dice and checks who rolls again, what is captured and
 * which pawns are offered. A test arranges both seats on the track, lets PlayTurn roll and pick,
 * then compares the result with the pawns' indices and the events, sounds and emoji that the
 * fixture has collected. Several rolls on one fixture form a series, since the count of sixes and
 * the banked extra turn carry over from roll to roll. Some tests call PlayerTurn directly, where
 * the timing or the continuation itself matters.
 */
#include "MatchFixture.h"

#include "platform/core/Random.h"
#include "platform/core/Time.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Kelvane;
using namespace Kelvane::GamePlay;
using Common::AudioType;
using Kelvane::GamePlay::testing::MatchFixture;

namespace {

constexpr int kHome = 56; // final index of a path on the four board
constexpr int kOff = -2;  // in a placement list: the pawn is home and out of play

// RED (seat 0) and YELLOW (seat 1) on the four board; both human unless told otherwise.
MatchFixture::Options RedYellow() {
    MatchFixture::Options o;
    o.playerCount = 2;
    o.ai = {false, false};
    return o;
}

// YELLOW's path index of the track point that is RED's index `red` (YELLOW starts 26 points later).
int Yellow(int red) {
    // Adding 52 before the remainder keeps the result from going negative. RED's 12 becomes 38,
    // and RED's 26 becomes 0, YELLOW's start point.
    return (red - 26 + 52) % 52;
}

// Places a seat's pawns; kOff puts a pawn home and takes it out of play.
void Arrange(MatchFixture& f, int seat, const std::vector<int>& indices) {
    // The position in the list is the pawn's number. Pawns beyond the end of the list stay where
    // they are.
    for (size_t k = 0; k < indices.size(); ++k) {
        Pawn& p = f.PawnOf(seat, int(k));
        if (indices[k] == kOff) {
            f.Place(seat, int(k), kHome);
            // Removing the pawn from currentPawns is what takes it out of play. Its index stays at
            // 56, so Indices still reports it as home.
            std::erase(f.Seat(seat).currentPawns, &p);
        } else {
            f.Place(seat, int(k), indices[k]);
        }
    }
}

} // namespace

TEST(MatchPlayerTurn, InitNamesTheSeatAndPutsItsPawnsInTheirHouses) {
    MatchFixture f(RedYellow());
    Player& red = f.Seat(0);
    EXPECT_EQ(red.gameObject().name(), "Player (RED_BOTTOM_LEFT)");
    EXPECT_EQ(f.Seat(1).gameObject().name(), "Player (YELLOW_TOP_RIGHT)");
    EXPECT_EQ(f.PawnOf(0, 2).gameObject().name(), "Pawn (RED_2)");
    EXPECT_EQ(red.PawnMoveCount, 6);
    EXPECT_EQ(red.winPosition, -1);
    EXPECT_EQ(red.currentPawns.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        Pawn& p = f.PawnOf(0, k);
        EXPECT_EQ(p.PointIndex, -1);
        EXPECT_EQ(p.currentPoint.Get(), f.board().GetPawnHouse(PawnColor::RED)->DeathPoints[size_t(k)])
            << "pawn k waits on slot k";
    }
    EXPECT_FLOAT_EQ(red.CompletePercent(), 0.0f);
}

// The bonus-turn rules, each case a series of rolls by seat 0 (RED).
TEST(MatchPlayerTurn, BonusTurnRules) {
    // The pick is the number of the pawn to tap. It is -1 where there is nothing to choose,
    // because no pawn or just one can move.
    struct Roll {
        int dice;
        int pick;
        bool again;
    };
    // In every case here the misses equal the rolls that pass the turn, even where a pawn moved:
    // the miss sound goes with losing the turn, not with a blocked roll.
    struct Case {
        const char* name;
        std::vector<int> red;    // RED's pawns before
        std::vector<int> yellow; // YELLOW's pawns before (RED's index of the point is given)
        std::vector<Roll> rolls;
        std::vector<int> redAfter;
        int kills = 0;
        int homes = 0;
        int misses = 0;
        int extraAfter = 0;
    };
    // Take the forfeited third six. The pawn goes from 6 to 12, captures and banks a turn, then
    // moves to 18. The third six moves nothing, but the banked turn pays for another roll. The
    // fourth six leads to 24 and counts as a first one again. The 3 ends on 27 with nothing
    // banked, so the turn passes.
    const std::vector<Case> cases = {
        {"a six brings a pawn out and rolls again", {-1, -1, -1, -1}, {}, {{6, 2, true}}, {-1, -1, 0, -1}},
        {"a roll that moves nothing passes",
         {-1, -1, -1, -1},
         {},
         {{3, -1, false}},
         {-1, -1, -1, -1},
         0,
         0,
         1},
        {"a pawn never overshoots; the exact number brings it home and rolls again",
         {52, -1, -1, -1},
         {},
         {{5, -1, false}, {4, -1, true}},
         {kHome, -1, -1, -1},
         0,
         1,
         1},
        {"the last pawn is never moved home by a six",
         {50, kOff, kOff, kOff},
         {},
         {{6, -1, false}},
         {50, kHome, kHome, kHome},
         0,
         0,
         1},
        {"the third six in a row moves nothing and passes",
         {10, kOff, kOff, kOff},
         {},
         {{6, -1, true}, {6, -1, true}, {6, -1, false}},
         {22, kHome, kHome, kHome},
         0,
         0,
         1},
        {"a capture rolls again; the next plain roll passes",
         {10, -1, -1, -1},
         {12},
         {{2, -1, true}, {4, -1, false}},
         {16, -1, -1, -1},
         1,
         0,
         1},
        {"a six that captures banks its extra turn for the next plain roll",
         {6, -1, -1, -1},
         {12},
         {{6, 0, true}, {3, -1, true}, {3, -1, false}},
         {18, -1, -1, -1},
         1,
         0,
         1},
        {"a banked extra turn survives a forfeited third six once",
         {6, kOff, kOff, kOff},
         {12},
         {{6, -1, true}, {6, -1, true}, {6, -1, true}, {6, -1, true}, {3, -1, false}},
         {27, kHome, kHome, kHome},
         1,
         0,
         1},
        {"a banked extra turn is lost when the turn passes",
         {6, kOff, kOff, kOff},
         {12},
         {{6, -1, true}, {1, -1, true}, {2, -1, false}},
         {15, kHome, kHome, kHome},
         1,
         0,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchFixture f(RedYellow());
        Arrange(f, 0, c.red);
        for (size_t k = 0; k < c.yellow.size(); ++k)
            f.Place(1, int(k), Yellow(c.yellow[k]));
        // Forgets whatever the setup reported. The list of home events is not cleared, so a pawn
        // that Arrange puts home must not count as an arrival.
        f.killEvents.clear();
        for (size_t i = 0; i < c.rolls.size(); ++i) {
            SCOPED_TRACE(i);
            // The rolls of a case share one fixture, as the rule for three sixes and the banked
            // turn depend on the rolls before.
            auto t = f.PlayTurn(0, c.rolls[i].dice, c.rolls[i].pick);
            ASSERT_TRUE(t.ended) << t.failure;
            EXPECT_EQ(t.again, c.rolls[i].again);
        }
        EXPECT_EQ(f.Indices(0), c.redAfter);
        EXPECT_EQ(f.Seat(0).PawnKillCount(), c.kills);
        EXPECT_EQ(int(f.killEvents.size()), c.kills);
        EXPECT_EQ(int(f.homeEvents.size()), c.homes);
        EXPECT_EQ(f.Count(AudioType::MISS_DICE), c.misses);
        EXPECT_EQ(f.Count(AudioType::DEATH_PAWN), c.kills);
        EXPECT_EQ(f.Seat(0).extraTurnCount, c.extraAfter);
        EXPECT_FALSE(f.Seat(0).TurnRunning());
        EXPECT_EQ(f.Seat(0).CurrentPawn, nullptr);
    }
}

TEST(MatchPlayerTurn, CaptureSendsTheVictimHomeBeforeTheTurnEnds) {
    MatchFixture f(RedYellow());
    Arrange(f, 0, {10, -1, -1, -1});
    f.Place(1, 0, Yellow(12));
    Pawn& victim = f.PawnOf(1, 0);
    std::vector<std::vector<EmojiSystem::EmojiType>> capturerEmoji, victimEmoji;
    // The hooks are set before the turn, since the emoji appear while it runs. They collect each
    // set shown, so a repeated or extra one would fail the comparison.
    f.PawnOf(0, 0).EmojiPin.onShow = [&](const auto& e) { capturerEmoji.push_back(e); };
    victim.EmojiPin.onShow = [&](const auto& e) { victimEmoji.push_back(e); };
    int skulls = 0;
    f.PawnOf(0, 0).SkullExplosion = [&] { ++skulls; };

    auto t = f.PlayTurn(0, 2);
    ASSERT_TRUE(t.ended);
    EXPECT_TRUE(t.again);
    // Two steps (0.24 s), then the victim walks back from its index 38 at 0.01 s a point and jumps.
    EXPECT_GT(t.seconds, 0.24 + 39 * 0.01 + 0.2 - 0.01) << "the turn stays open until the victim is back";
    EXPECT_TRUE(victim.IsDeath);
    EXPECT_EQ(victim.PointIndex, -1);
    EXPECT_EQ(victim.currentPoint.Get(), victim.DeathPoint.Get());
    // One pawn on the point means that the victim has left its list, not just been drawn
    // elsewhere.
    EXPECT_EQ(f.PawnOf(0, 0).currentPoint->Pawns().size(), 1u);
    EXPECT_EQ(skulls, 1);
    using EmojiSystem::EmojiType;
    EXPECT_EQ(capturerEmoji, (std::vector<std::vector<EmojiType>>{{EmojiType::HAPPY, EmojiType::IDLE}}));
    EXPECT_EQ(victimEmoji,
              (std::vector<std::vector<EmojiType>>{{EmojiType::SAD, EmojiType::CRY, EmojiType::ANGRY}}));
    // The order is part of the check: the capturing seat reacts first, then the seat that lost the
    // pawn.
    ASSERT_EQ(f.seatEmoji.size(), 2u);
    EXPECT_EQ(f.seatEmoji[0].first, PawnColor::RED);
    EXPECT_EQ(f.seatEmoji[1].first, PawnColor::YELLOW);
    EXPECT_EQ(f.seatEmoji[1].second, (std::vector<EmojiType>{EmojiType::CRY, EmojiType::ANGRY}));
    EXPECT_EQ(f.killEvents, (std::vector<std::pair<PawnColor, int>>{{PawnColor::RED, 1}}));
}

TEST(MatchPlayerTurn, BlocksSafePointsAndTeamMatesAreNeverCaptured) {
    struct Case {
        const char* name;
        bool team;
        int target;    // RED's index of the point the RED pawn lands on (from 10 with a roll)
        int opponents; // YELLOW pawns standing there
        bool ownThere; // another RED pawn there as well
        // Includes the pawn that lands. Two opponents and the newcomer make 3, while a capture
        // would leave fewer.
        size_t stackAfter;
    };
    const std::vector<Case> cases = {
        {"two opponents make a block", false, 12, 2, false, 3},
        {"an opponent with another pawn makes a block", false, 12, 1, true, 3},
        {"a star point is safe", false, 13, 1, false, 2},
        {"a team mate shares the point", true, 12, 1, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchFixture::Options o;
        o.playerCount = 4;
        o.isTeam = c.team;
        o.ai = {false, false, false, false};
        MatchFixture f(o);
        // With four seats YELLOW is no longer seat 1, so its seat is looked up by colour.
        const int yellow = f.SeatOf(PawnColor::YELLOW);
        Arrange(f, 0, {10, c.ownThere ? c.target : -1, -1, -1});
        for (int k = 0; k < c.opponents; ++k)
            f.Place(yellow, k, Yellow(c.target));
        // The roll is the distance from index 10, so 2 or 3. Pawn 0 is picked explicitly because
        // the case with another RED pawn on the target has two that can move.
        auto t = f.PlayTurn(0, c.target - 10, 0);
        ASSERT_TRUE(t.ended) << t.failure;
        // Neither roll is a six, so a further roll could just come from a capture.
        EXPECT_FALSE(t.again);
        EXPECT_EQ(f.Seat(0).PawnKillCount(), 0);
        EXPECT_EQ(f.PawnOf(0, 0).PointIndex, c.target);
        EXPECT_EQ(f.PawnOf(0, 0).currentPoint->Pawns().size(), c.stackAfter);
        for (int k = 0; k < c.opponents; ++k)
            EXPECT_FALSE(f.PawnOf(yellow, k).IsDeath);
    }
}

TEST(MatchPlayerTurn, StackedPawnsAreOfferedOnceAndHousePawnsEach) {
    {
        MatchFixture f(RedYellow());
        Arrange(f, 0, {10, 10, -1, -1});
        auto t = f.PlayTurn(0, 6, 3);
        ASSERT_TRUE(t.ended) << t.failure;
        EXPECT_EQ(t.offered, (std::vector<Pawn*>{&f.PawnOf(0, 2), &f.PawnOf(0, 3), &f.PawnOf(0, 0)}))
            << "house pawns first (ascending index), then the first pawn of the stack";
        EXPECT_EQ(f.Indices(0), (std::vector<int>{10, 10, -1, 0}));
        for (int k = 0; k < 4; ++k)
            EXPECT_FALSE(f.PawnOf(0, k).InputActive());
    }
    {
        // Two stacked and one in the house: two pawns are offered.
        MatchFixture f(RedYellow());
        // A 6 can move three pawns here, but the two on index 10 count as one choice. Picking the
        // stack moves a single pawn from it, to 16.
        Arrange(f, 0, {10, 10, -1, kOff});
        auto t = f.PlayTurn(0, 6, 0);
        ASSERT_TRUE(t.ended) << t.failure;
        EXPECT_EQ(t.offered.size(), 2u);
        EXPECT_EQ(f.Indices(0), (std::vector<int>{16, 10, -1, kHome}));
    }
}

TEST(MatchPlayerTurn, ComputerWaitsAThirdOfASecondAndAHumanOneFrame) {
    for (bool ai : {false, true}) {
        SCOPED_TRACE(ai ? "computer" : "human");
        MatchFixture::Options o = RedYellow();
        o.ai = {ai, false};
        // Frames of 0.01 s without fast forward let the test look inside the waiting time.
        o.fastForward = false;
        o.frameSeconds = 0.01;
        MatchFixture f(o);
        Arrange(f, 0, {10, -1, -1, -1});
        Pawn& p = f.PawnOf(0, 0);
        bool ended = false;
        engine::Random::PushForced(
            {0.99}); // the computer's last coin flip: rule 8 (the only pawn either way)
        f.Seat(0).PlayerTurn(3, [&](bool) { ended = true; });
        // Even the human seat's only possible move does not begin inside the PlayerTurn call
        // itself.
        EXPECT_FALSE(p.IsMoving());
        f.harness().Step();
        EXPECT_EQ(p.IsMoving(), !ai);
        f.harness().RunFor(0.27);
        // 0.28 s have passed. The computer is still waiting, while the human's three steps of 0.12
        // s, 0.36 s in all, are not over yet.
        EXPECT_EQ(p.IsMoving(), !ai);
        f.harness().RunFor(0.05);
        // At 0.33 s the computer's pawn must have started. The human's move may be running or
        // finished, so both are accepted.
        EXPECT_TRUE(p.IsMoving() || ended);
        ASSERT_TRUE(f.harness().RunUntil([&] { return ended; }, 5, "the turn's end"));
        EXPECT_EQ(p.PointIndex, 13);
        // The forced values are shared by the whole program, so one left unused would otherwise be
        // drawn by a later match.
        engine::Random::ClearForced();
    }
}

TEST(MatchPlayerTurn, ProgressCountsPathsOfPawnsOnTheTrackAndHome) {
    MatchFixture f(RedYellow());
    std::vector<float> reported;
    auto sub = f.Seat(0).OnCompletePercentUpdate.Subscribe([&](PawnColor c, float v) {
        EXPECT_EQ(c, PawnColor::RED);
        reported.push_back(v);
    });
    // The subscription comes first, so the placements themselves have to report progress. The pawn
    // on 56 is placed with kHome, not kOff, and stays in play.
    Arrange(f, 0, {0, 28, kHome, -1});
    // The indices 0, 28 and 56 add up to 84 and the house pawn adds nothing. Four full paths are 4
    // * 56 = 224, which makes 37.5 percent. The roll of 2 below raises the sum to 86.
    EXPECT_FLOAT_EQ(f.Seat(0).CompletePercent(), 84.0f * 100.0f / 224.0f);
    EXPECT_FALSE(reported.empty());
    auto t = f.PlayTurn(0, 2, 0);
    ASSERT_TRUE(t.ended);
    EXPECT_FLOAT_EQ(f.Seat(0).CompletePercent(), 86.0f * 100.0f / 224.0f);
}

TEST(MatchPlayerTurn, AContinuationMayStartTheNextTurnAtOnce) {
    // The turn's continuation is let go before it is called, so a caller that rolls again from
    // inside it keeps the new turn's continuation.
    MatchFixture f(RedYellow());
    Player& red = f.Seat(0);
    int firstEnds = 0;
    bool secondEnded = false, secondAgain = false;
    red.PlayerTurn(3, [&](bool again) { // nothing can move: the turn ends at once
        ++firstEnds;
        EXPECT_FALSE(again);
        red.PlayerTurn(6, [&](bool a) {
            secondEnded = true;
            secondAgain = a;
        });
    });
    // No time has been advanced, so the first continuation ran inside the call to PlayerTurn.
    EXPECT_EQ(firstEnds, 1);
    ASSERT_TRUE(red.TurnRunning()) << "the second turn waits for a tap";
    EXPECT_EQ(red.inputActivePawns.size(), 4u);
    f.PawnOf(0, 1).Tap();
    ASSERT_TRUE(f.harness().RunUntil([&] { return secondEnded; }, 5, "the second turn's end"));
    EXPECT_TRUE(secondAgain);
    // Checked again after the second turn, whose end must not call the first continuation once
    // more.
    EXPECT_EQ(firstEnds, 1);
    EXPECT_EQ(f.Indices(0), (std::vector<int>{-1, 0, -1, -1}));
}
