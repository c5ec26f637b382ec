/*
 * Checks which pawn the computer moves for a given roll, with RED in seat 0 choosing and YELLOW in
 * seat 1 as the opponent. Each position is set up pawn by pawn, then the roll is given to the seat
 * and its choice is read back as a pawn number. Random draws are forced, so a case reaches one
 * known branch, and leftover draws fail it. The queue of forced draws is global to engine::Random,
 * so it is emptied after each choice.
 */
#include "MatchFixture.h"

#include "platform/core/Random.h"

#include <gtest/gtest.h>

using namespace Kelvane;
using namespace Kelvane::GamePlay;
using Kelvane::GamePlay::testing::MatchFixture;

namespace {

// Differs from -1, which places a pawn in its house, where a six can still bring it out.
constexpr int kOff = -2; // home and out of play

// A forced draw that gives r in [0, 100), and one that picks entry k of n.
double R(int r) {
    // The half aims at the middle of the step, so rounding cannot tip it over: R(80) is 0.805,
    // which scales to 80.5 and truncates to 80.
    return (r + 0.5) / 100.0;
}
double Pick(int k, int n) {
    // Pick(1, 2) is 0.75; times 2 that is 1.5, so entry 1 is taken.
    return (k + 0.5) / n;
}

MatchFixture::Options RedYellow(GameMode mode = GameMode::CLASSIC) {
    MatchFixture::Options o;
    o.playerCount = 2;
    o.gameMode = mode;
    o.ai = {true, true};
    return o;
}

int Yellow(int red) {
    // YELLOW's path starts 26 points after RED's on the 52-point ring. Adding 52 keeps the
    // remainder from going negative: RED's 12 gives -14 + 52 = 38.
    return (red - 26 + 52) % 52;
}

void Arrange(MatchFixture& f, const std::vector<int>& red) {
    for (size_t k = 0; k < red.size(); ++k) {
        if (red[k] == kOff) {
            // The pawn is put on its final point and then taken off the seat's list of current
            // pawns. The pawn object itself stays, so its number remains valid.
            f.Place(0, int(k), 56);
            std::erase(f.Seat(0).currentPawns, &f.PawnOf(0, int(k)));
        } else {
            f.Place(0, int(k), red[k]);
        }
    }
}

// The computer's choice for RED with that roll, with exactly these draws (all must be used).
int Choose(MatchFixture& f, int dice, std::vector<double> draws) {
    Player& seat = f.Seat(0);
    seat.PawnMoveCount = dice;
    // Runs after the pawns are placed and before the choice is made.
    seat.NearbyPawnUpdate(true, 6);
    const std::vector<Pawn*> active = seat.GetActivePawns(dice);
    // Taken before the move below, which leaves draws without a dependable size.
    const size_t n = draws.size();
    engine::Random::PushForced(std::move(draws));
    Pawn* chosen = seat.GetAiSelectedPawn(active);
    EXPECT_EQ(engine::Random::ForcedPending(), 0u) << "the choice takes exactly " << n << " draws";
    engine::Random::ClearForced();
    return chosen ? chosen->Index() : -1;
}

} // namespace

TEST(MatchComputerPlayer, PriorityRulesWithControlledDraws) {
    struct Case {
        const char* name;
        GameMode mode;
        std::vector<int> red;    // RED's pawns
        std::vector<int> yellow; // YELLOW pawns, by RED's index of their point
        int dice;
        std::vector<double> draws;
        int chosen; // RED pawn number, -1 none
    };
    // On a roll of 3, a pawn on 9 captures at 12 and one on 53 arrives at 56. The draws sit on
    // both sides of each limit: 80 passes and 81 fails the 81 percent rules, while 79 takes the
    // least advanced pawn and 80 the most advanced.
    const std::vector<Case> cases = {
        {"house pawns with a six: half the time a random one comes out",
         GameMode::CLASSIC,
         {-1, -1, 8, 13},
         {},
         6,
         {R(10), Pick(1, 2)},
         1},
        {"otherwise the least advanced (a house pawn first)",
         GameMode::CLASSIC,
         {-1, -1, 8, 13},
         {},
         6,
         {R(60), R(50)},
         0},
        {"and from 80 on the most advanced", GameMode::CLASSIC, {-1, -1, 8, 13}, {}, 6, {R(60), R(80)}, 3},
        {"a capture beats an arrival", GameMode::CLASSIC, {9, 53, -1, -1}, {12}, 3, {Pick(0, 1)}, 0},
        {"in QUICK, when the opening draw fails, the arrival wins",
         GameMode::QUICK,
         {9, 53, -1, -1},
         {12},
         3,
         {R(81)},
         1},
        {"in QUICK the most advanced pawn moves 81% of the time",
         GameMode::QUICK,
         {9, 40, -1, -1},
         {12},
         3,
         {R(80)},
         1},
        {"the more advanced of two unsafe pawns", GameMode::CLASSIC, {12, 30, kOff, kOff}, {}, 2, {}, 1},
        {"an unsafe pawn with an opponent ahead beyond the roll",
         GameMode::CLASSIC,
         {10, 30, kOff, kOff},
         {15},
         2,
         {},
         0},
        {"a safe pawn with an opponent ahead yields to the unsafe one",
         GameMode::CLASSIC,
         {13, 30, kOff, kOff},
         {18},
         2,
         {},
         1},
        {"near home but not in the home column", GameMode::CLASSIC, {47, 52, 34, kOff}, {}, 1, {}, 0},
        {"all on stars far from home: the least advanced",
         GameMode::CLASSIC,
         {8, 21, kOff, kOff},
         {},
         2,
         {R(79)},
         0},
        {"all on stars far from home: from 80 the most advanced",
         GameMode::CLASSIC,
         {8, 21, kOff, kOff},
         {},
         2,
         {R(80)},
         1},
        {"a single movable pawn is returned whatever the draw",
         GameMode::CLASSIC,
         {8, -1, -1, -1},
         {},
         2,
         {R(99)},
         0},
        {"nothing movable: none, without a draw", GameMode::CLASSIC, {-1, -1, -1, -1}, {}, 3, {}, -1},
        {"BATTLE captures whenever it can 81% of the time",
         GameMode::BATTLE,
         {9, 20, 30, 40},
         {12, 43},
         3,
         {R(80), Pick(1, 2)},
         3},
        {"BATTLE otherwise falls through to the classic rules",
         GameMode::BATTLE,
         {9, 20, 30, 40},
         {12, 43},
         3,
         {R(81), Pick(0, 2)},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new match for each case, so no position or seat state carries over.
        MatchFixture f(RedYellow(c.mode));
        Arrange(f, c.red);
        for (size_t k = 0; k < c.yellow.size(); ++k)
            f.Place(1, int(k), Yellow(c.yellow[k]));
        // Spare YELLOW pawns wait in their house, or in BATTLE on their start point. That is RED's
        // index 26, which no RED pawn in the BATTLE cases reaches with a 3.
        for (size_t k = c.yellow.size(); k < 4; ++k)
            f.Place(1, int(k), c.mode == GameMode::BATTLE ? 0 : -1);
        EXPECT_EQ(Choose(f, c.dice, c.draws), c.chosen);
    }
}

TEST(MatchComputerPlayer, HousePawnsAreJudgedByThePointAsFarAsTheRoll) {
    // The capture test of a pawn in its house looks at MovePoints[roll - 1], as the rules have it,
    // though the pawn itself would stop on its start point.
    MatchFixture f(RedYellow());
    Arrange(f, {-1, 8, kOff, kOff});
    // A roll of 6 looks at MovePoints[5], hence a YELLOW pawn on RED's index 5. Pawn 1 would go
    // from 8 to 14 and meets nobody.
    f.Place(1, 0, Yellow(5));
    // R(60) fails the draw for bringing out a random house pawn, and Pick(0, 1) then takes the
    // single capturing pawn.
    EXPECT_EQ(Choose(f, 6, {R(60), Pick(0, 1)}), 0) << "counted as a capture (rule 3)";
    EXPECT_EQ(f.Seat(0).killersPawns, (std::vector<Pawn*>{&f.PawnOf(0, 0)}));
}
