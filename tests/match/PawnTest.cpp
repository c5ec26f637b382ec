/*
 * Checks one pawn's behaviour on the board: stack layout, hints, taps, captures, placement, timed
 * moves, the walk back and the scan for nearby pawns. A test builds a fixture, puts pawns on path
 * indices, triggers an action and advances virtual time until a callback runs or the animation has
 * had time to end. Indices count along a seat's own path, so one board point has different numbers
 * for different seats. Completion callbacks write into locals, so results are read after the wait.
 * The last two tests play identical scenarios with and without drawing and compare what is left.
 */
#include "MatchFixture.h"

#include "platform/core/Time.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

using namespace Kelvane;
using namespace Kelvane::GamePlay;
using Kelvane::GamePlay::testing::MatchFixture;

namespace {

// Absolute tolerance for positions, scales and colour channels. Durations get wider tolerances of
// their own, because a callback can run no earlier than the frame in which its animation ends.
constexpr float kEps = 1e-4f;

// Both seats have the computer player switched off, so pawns move when a test tells them to. The
// ai list needs one entry for each seat and has to grow with playerCount.
MatchFixture::Options Two(GameMode mode = GameMode::CLASSIC) {
    MatchFixture::Options o;
    o.frameSeconds = 0.001; // chained animations then lose at most a millisecond per link
    o.playerCount = 2;
    o.gameMode = mode;
    o.ai = {false, false};
    return o;
}

float Dist(engine::Vec2 a, engine::Vec2 b) {
    return (a - b).Length();
}
// Drops the z coordinate, so distances between pawns and points are measured in the board plane.
engine::Vec2 Pos(Pawn& p) {
    return p.transform().position().xy();
}

// Runs a move and returns the virtual seconds until its completion callback.
double TimedMove(MatchFixture& f, Pawn& pawn, int count, bool* isWin = nullptr) {
    bool done = false;
    const double start = engine::Time::timeAsDouble();
    // Starts equal to the start time, so a move that does not complete yields 0 seconds and fails
    // the caller's duration check as well as the wait below.
    double at = start;
    // The callback captures locals by reference, which works because the wait below keeps this
    // frame alive until it has run. The time is taken inside the callback: after the wait it could
    // already include further frames.
    pawn.Move(count, [&](Point*, bool win) {
        done = true;
        at = engine::Time::timeAsDouble();
        if (isWin) *isWin = win;
    });
    EXPECT_TRUE(f.harness().RunUntil([&] { return done; }, 10, "the move's end"));
    return at - start;
}

} // namespace

TEST(MatchPawn, StackLayoutSpreadsOnTheRestingAndTheActiveRadius) {
    MatchFixture f(Two());
    Pawn& a = f.PawnOf(0, 0);
    Pawn& b = f.PawnOf(0, 1);
    Point* p = a.MovePoints[10];
    // Place takes the seat, the pawn's number within the seat and the path index. A pawn alone on
    // its point stands in the centre at full scale.
    f.Place(0, 0, 10);
    EXPECT_LT(Dist(Pos(a), p->Position()), kEps);
    EXPECT_NEAR(a.transform().localScale().x, 1.0f, kEps);

    f.Place(0, 1, 10);
    ASSERT_EQ(p->Pawns().size(), 2u);
    EXPECT_NEAR(Dist(Pos(a), p->Position()), p->defaultPawnRadius, kEps);
    EXPECT_NEAR(Dist(Pos(b), p->Position()), p->defaultPawnRadius, kEps);
    // Both pawns being one radius from the centre would also hold if they stood side by side.
    // Their midpoint falling on the centre proves that they face each other.
    EXPECT_LT(Dist((Pos(a) + Pos(b)) * 0.5f, p->Position()), kEps) << "opposite each other";
    EXPECT_NEAR(a.transform().localScale().x, 0.75f, kEps);
    EXPECT_NEAR(b.transform().localScale().x, 0.75f, kEps);

    // Selecting one pawn rearranges the whole stack: its mate also moves out to the active radius,
    // although only the selected pawn is enlarged, from 0.75 to 1.2.
    a.SetInputActive(true, 3);
    // Half a second lets the selection animation finish, so the checks see resting values and not
    // a frame in between.
    f.harness().RunFor(0.5);
    EXPECT_NEAR(Dist(Pos(a), p->Position()), p->activePawnRadius, kEps);
    EXPECT_NEAR(Dist(Pos(b), p->Position()), p->activePawnRadius, kEps);
    EXPECT_NEAR(a.transform().localScale().x, 1.2f, kEps) << "the selectable pawn is lifted";
    EXPECT_TRUE(a.RingVisible());
    EXPECT_EQ(a.sortingOrder, 2);

    a.SetInputActive(false, 0);
    f.harness().RunFor(0.5);
    EXPECT_NEAR(Dist(Pos(a), p->Position()), p->defaultPawnRadius, kEps);
    EXPECT_NEAR(a.transform().localScale().x, 0.75f, kEps);
    EXPECT_FALSE(a.RingVisible());
    EXPECT_EQ(a.sortingOrder, 1);

    // A pawn unselected at once does not keep the selection's scale-up.
    Pawn& c = f.PawnOf(0, 2);
    f.Place(0, 2, 20);
    c.SetInputActive(true, 2);
    // A single frame leaves the scale-up barely begun when the release arrives. The release has to
    // win over that running animation, or the pawn would end up larger than 1.
    f.harness().Step();
    c.SetInputActive(false, 0);
    f.harness().RunFor(0.5);
    EXPECT_NEAR(c.transform().localScale().x, 1.0f, kEps);
    EXPECT_LT(Dist(Pos(c), c.MovePoints[20]->Position()), kEps);
}

TEST(MatchPawn, HintTintsTheTargetOnlyWhileTheSettingIsOn) {
    MatchFixture::Options o = Two();
    o.hintActive = true;
    MatchFixture f(o);
    Pawn& house = f.PawnOf(0, 0);
    Point* start = house.MovePoints[0];
    house.SetInputActive(true, 6);
    // The tint is read after a short wait, not in the frame of the selection.
    f.harness().RunFor(0.2);
    EXPECT_EQ(house.hintPoint, start) << "a house pawn's hint for a six is its start point";
    EXPECT_NEAR(start->imageColor.a, 0.5f, kEps);
    EXPECT_NEAR(start->imageColor.b, house.hintColor.b, kEps);
    house.SetInputActive(false, 0);
    EXPECT_EQ(house.hintPoint, nullptr);
    // Clearing a hint returns the track point's image to full transparency. House slots are drawn
    // with alpha 1, so the same reset must not be applied to them.
    EXPECT_NEAR(start->imageColor.a, 0.0f, kEps);
    EXPECT_NEAR(house.DeathPoint->imageColor.a, 1.0f, kEps) << "house slots stay visible";

    // Off: nothing; switched on while selectable: the target at once; off again: cleared.
    Pawn& p = f.PawnOf(0, 1);
    f.Place(0, 1, 5);
    // The fixture was built with hints on, so this pawn's setting is switched off before it is
    // selected. Its target for a 4 from index 5 is index 9.
    p.OnHintActive(false);
    p.SetInputActive(true, 4);
    f.harness().RunFor(0.2);
    EXPECT_EQ(p.hintPoint, nullptr);
    EXPECT_NEAR(p.MovePoints[9]->imageColor.a, 0.0f, kEps);
    // No time passes between this call and the checks: switching the setting on for a pawn that is
    // already selectable must set the hint point and the tint immediately.
    p.OnHintActive(true);
    EXPECT_EQ(p.hintPoint, p.MovePoints[9]);
    EXPECT_NEAR(p.MovePoints[9]->imageColor.a, 0.5f, kEps);
    p.OnHintActive(false);
    EXPECT_EQ(p.hintPoint, nullptr);
    EXPECT_NEAR(p.MovePoints[9]->imageColor.a, 0.0f, kEps);

    // A home-column target is tinted pure white.
    Pawn& q = f.PawnOf(0, 2);
    // Index 50 plus a roll of 3 gives 53, which lies in the home column. The colour is compared
    // exactly, as no blending is expected there.
    f.Place(0, 2, 50);
    q.SetInputActive(true, 3);
    f.harness().RunFor(0.2);
    ASSERT_EQ(q.hintPoint, q.MovePoints[53]);
    EXPECT_EQ(q.MovePoints[53]->PointType(), PointType::HOME);
    EXPECT_EQ(q.MovePoints[53]->imageColor, engine::Color::White().WithAlpha(0.5f));
}

TEST(MatchPawn, TapsCountOnlyWhileSelectable) {
    MatchFixture f(Two());
    Pawn& p = f.PawnOf(0, 0);
    int clicks = 0;
    auto sub = p.OnPointClick.Subscribe([&](Pawn* who) {
        EXPECT_EQ(who, &p);
        ++clicks;
    });
    // The pawn has not been made selectable yet, so this tap must not reach the subscriber.
    p.Tap();
    EXPECT_EQ(clicks, 0);
    p.SetInputActive(true, 6);
    EXPECT_TRUE(p.AcceptsTaps());
    p.Tap();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(p.InputActive()) << "a tap makes the pawn unselectable";
    // The first tap cleared the input state, so a quick second tap cannot choose the same pawn
    // twice.
    p.Tap();
    EXPECT_EQ(clicks, 1);
}

TEST(MatchPawn, KillablePawnOnlyOnOrdinaryPoints) {
    MatchFixture f(Two());
    // Seat 1's path starts 26 points after seat 0's on the four board: its index 0 is seat 0's 26.
    Pawn& own = f.PawnOf(0, 0);
    Pawn& mine2 = f.PawnOf(0, 1);
    Pawn& other = f.PawnOf(1, 0);
    Point* plain = own.MovePoints[30];
    ASSERT_EQ(plain->PointType(), PointType::NONE);
    // The order of these two placements matters. RED arrives first, so a lookup that just took the
    // first pawn on the point would return RED's own pawn. Seat 1's index 4 is the same point, as
    // 4 + 26 = 30.
    f.Place(0, 0, 30);
    f.Place(1, 0, 4);
    ASSERT_EQ(other.currentPoint.Get(), plain);
    EXPECT_EQ(plain->GetKillablePawn(PawnColor::RED), &other) << "own pawn first in arrival order is skipped";
    EXPECT_EQ(plain->GetKillablePawn(PawnColor::YELLOW), &own);

    Point* star = own.MovePoints[8];
    ASSERT_EQ(star->PointType(), PointType::STAR);
    // The yellow pawn moves on to the star: 34 + 26 = 60, and 60 - 52 = 8 on RED's path. It stands
    // there alone, so the point's type is what protects it.
    f.Place(1, 0, 34);
    ASSERT_EQ(other.currentPoint.Get(), star);
    EXPECT_EQ(star->GetKillablePawn(PawnColor::RED), nullptr);
    EXPECT_EQ(own.DeathPoint->PointType(), PointType::DEATH);
    // This RED pawn is still in its house, so YELLOW finds an opposing pawn on the slot and must
    // still get nothing.
    EXPECT_EQ(mine2.DeathPoint->GetKillablePawn(PawnColor::YELLOW), nullptr);
}

TEST(MatchPawn, ForceMovePlacesWithoutAnimation) {
    MatchFixture f(Two());
    Pawn& p = f.PawnOf(0, 0);
    f.Place(0, 0, 12);
    EXPECT_FALSE(p.IsDeath);
    EXPECT_EQ(p.currentPoint.Get(), p.MovePoints[12]);
    EXPECT_EQ(p.DeathPoint->Pawns().size(), 0u) << "it left its house slot";

    // Index -1 means the house. The pawn has to be taken off the list of its old point as well as
    // put on its slot, or point 12 would go on counting it in its stack.
    f.Place(0, 0, -1);
    EXPECT_TRUE(p.IsDeath);
    EXPECT_EQ(p.PointIndex, -1);
    EXPECT_EQ(p.currentPoint.Get(), p.DeathPoint.Get());
    EXPECT_TRUE(p.MovePoints[12]->Pawns().empty());
    EXPECT_LT(Dist(Pos(p), p.DeathPoint->Position()), kEps);

    f.Place(0, 0, 12);
    // An index beyond the path is stored as given, but there is no point for it. PointIndex and
    // currentPoint then disagree, so code that indexes MovePoints with PointIndex needs its own
    // range check after such a placement.
    f.Place(0, 0, 999);
    EXPECT_EQ(p.PointIndex, 999);
    EXPECT_FALSE(p.IsDeath);
    EXPECT_EQ(p.MoveCount, 0);
    EXPECT_EQ(p.currentPoint.Get(), p.MovePoints[12]) << "placed nowhere: it stays where it was";
}

TEST(MatchPawn, MovesTakeTheirExactDurations) {
    MatchFixture f(Two());
    Pawn& p = f.PawnOf(0, 0);
    // The path's final index, which the home move below relies on: 52 + 4 = 56.
    ASSERT_EQ(p.TotalMoveCount, 56);

    // Leaving the house: one jump of 0.2 s onto the start point, whatever the roll.
    EXPECT_NEAR(TimedMove(f, p, 6), 0.2, 0.004);
    EXPECT_EQ(p.PointIndex, 0);
    EXPECT_EQ(p.currentPoint.Get(), p.MovePoints[0]);
    EXPECT_EQ(f.Count(Common::AudioType::START_PAWN), 1);

    // Three steps of 0.03 + 0.06 + 0.03 s.
    EXPECT_NEAR(TimedMove(f, p, 3), 0.36, 0.01);
    EXPECT_EQ(p.PointIndex, 3);
    EXPECT_LT(Dist(Pos(p), p.MovePoints[3]->Position()), kEps);
    EXPECT_EQ(f.Count(Common::AudioType::MOVE_PAWN), 3);
    EXPECT_NEAR(p.m_PawnImage->transform().localPosition().y, 0.0f, kEps) << "the picture is lowered again";

    // Twice as slow: the travel and its delay double, the settle does not.
    p.OnMoveSpeedUpdate(2.0f);
    // From the pace 1 figures of 0.03 + 0.06 + 0.03, the first two double and the last stays,
    // giving 0.21 s a step and 0.42 s for two. Doubling everything would give 0.48 s and fail.
    EXPECT_NEAR(TimedMove(f, p, 2), 2 * (0.06 + 0.12 + 0.03), 0.01);
    // The pace stays with the pawn, so it is put back before the next duration is measured.
    p.OnMoveSpeedUpdate(1.0f);

    // Home: the last step is a small arc of 0.1 s instead of a step.
    f.Place(0, 0, 52);
    bool win = false;
    // Points 53, 54 and 55 are ordinary steps of 0.12 s and point 56 is the arc, so the whole move
    // takes 0.46 s.
    EXPECT_NEAR(TimedMove(f, p, 4, &win), 3 * 0.12 + 0.1, 0.01);
    EXPECT_TRUE(win);
    EXPECT_EQ(p.PointIndex, 56);
    EXPECT_EQ(p.currentPoint.Get(), p.MovePoints[56]);
}

TEST(MatchPawn, AMoveIsRefusedWhileTheLastOneRuns) {
    MatchFixture f(Two());
    Pawn& p = f.PawnOf(0, 0);
    f.Place(0, 0, 0);
    int completions = 0;
    p.Move(3, [&](Point*, bool) { ++completions; });
    EXPECT_TRUE(p.IsMoving());
    // The refused move would add 100, so the final count tells which callbacks ran: 1 for the
    // first alone, 100 for the second alone, 101 for both. The index gives a second check, 3 and
    // not 5.
    p.Move(2, [&](Point*, bool) { completions += 100; });
    f.harness().RunFor(1.0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(p.PointIndex, 3);
    EXPECT_FALSE(p.IsMoving());
}

TEST(MatchPawn, WalkBackPaceDependsOnHowFarThePawnHadCome) {
    struct Case {
        int index;
        float pace;
    };
    // The neighbours 17 and 18 pin the change from 0.03 to 0.02. The change to 0.01 is narrowed
    // down to somewhere above 20 and at most 28.
    for (Case c : {Case{10, 0.03f}, Case{17, 0.03f}, Case{18, 0.02f}, Case{20, 0.02f}, Case{28, 0.01f},
                   Case{30, 0.01f}}) {
        SCOPED_TRACE(c.index);
        MatchFixture f(Two());
        Pawn& p = f.PawnOf(0, 0);
        f.Place(0, 0, c.index);
        bool done = false;
        double at = 0;
        const double start = engine::Time::timeAsDouble();
        // PawnDeath is called on a pawn already marked dead, so the flag is set first here and in
        // the other tests that call it directly.
        p.IsDeath = true;
        p.PawnDeath([&] {
            done = true;
            at = engine::Time::timeAsDouble();
        });
        EXPECT_FLOAT_EQ(p.backMoveDuration, c.pace);
        ASSERT_TRUE(f.harness().RunUntil([&] { return done; }, 10, "the walk back"));
        // One back step on the capture point, one per point down to point 1, then the jump home.
        EXPECT_NEAR(at - start, (c.index + 1) * c.pace + 0.2, 0.002 * (c.index + 2));
        // For index 10 the expected time above is 11 * 0.03 + 0.2 = 0.53 s. The tolerance grows
        // with the index, because each link of the chain can end a little late.
        EXPECT_EQ(p.PointIndex, -1);
        EXPECT_TRUE(p.IsDeath);
        EXPECT_EQ(p.currentPoint.Get(), p.DeathPoint.Get());
        EXPECT_TRUE(p.MovePoints[size_t(c.index)]->Pawns().empty());
    }
}

TEST(MatchPawn, BattlePawnsCircleTheTrackAndRestartOnTheirStartPoint) {
    MatchFixture f(Two(GameMode::BATTLE));
    Pawn& p = f.PawnOf(0, 0);
    // A battle path has no home column, so indices run from 0 to 51 and wrap around.
    ASSERT_EQ(p.MovePoints.size(), 52u) << "a closed lap";
    EXPECT_EQ(p.PointIndex, 0) << "battle pawns start on the track";
    f.Place(0, 0, 49);
    TimedMove(f, p, 5);
    EXPECT_EQ(p.PointIndex, 2) << "49 -> 50, 51, then 0, 1, 2";
    EXPECT_EQ(p.currentPoint.Get(), p.MovePoints[2]);

    f.Place(0, 0, 40);
    bool done = false;
    // Marked dead by hand as for a captured pawn. In this mode the walk back has to clear the flag
    // again and leave the pawn at index 0, not -1.
    p.IsDeath = true;
    p.PawnDeath([&] { done = true; });
    ASSERT_TRUE(f.harness().RunUntil([&] { return done; }, 10, "the walk back"));
    // The extra half second makes the checks describe where the pawn comes to rest, not a state
    // that holds just while the callback runs.
    f.harness().RunFor(0.5);
    EXPECT_FALSE(p.IsDeath);
    EXPECT_EQ(p.PointIndex, 0);
    EXPECT_EQ(p.currentPoint.Get(), p.MovePoints[0]);
    EXPECT_TRUE(p.DeathPoint->Pawns().empty()) << "never in the house";
}

TEST(MatchPawn, NearbyScanLooksTenPointsBothWaysWithoutWrapping) {
    MatchFixture::Options o;
    o.playerCount = 4;
    o.isTeam = true;
    o.ai = {false, false, false, false};
    MatchFixture f(o);
    // Turn order RED, BLUE, YELLOW, GREEN; RED and YELLOW are team mates.
    Pawn& me = f.PawnOf(0, 0);
    // All placements are worked out from RED's index 20. Another seat's index is RED's index minus
    // that seat's start offset, with 52 added first to keep it from going negative. YELLOW gets
    // 49, BLUE 0 and GREEN 44.
    f.Place(0, 0, 20);
    f.Place(0, 1, 23);                       // own colour: not listed
    f.Place(2, 0, (20 + 3 + 52 - 26) % 52);  // team mate 3 ahead (YELLOW starts at 26)
    f.Place(1, 0, (20 - 7 + 52 - 13) % 52);  // BLUE 7 behind (BLUE starts at 13)
    f.Place(3, 0, (20 + 11 + 52 - 39) % 52); // GREEN 11 ahead: too far
    // The lists are a snapshot that this call rebuilds. They do not follow later placements, so
    // the test calls it again after moving pawns.
    me.NearbyPawnsUpdate();
    ASSERT_EQ(me.ForwardNearbyPawns.size(), 1u);
    EXPECT_EQ(me.ForwardNearbyPawns[0].Pawn, &f.PawnOf(2, 0)) << "team mates count";
    EXPECT_EQ(me.ForwardNearbyPawns[0].Distance, 3);
    ASSERT_EQ(me.BackwardNearbyPawns.size(), 1u);
    EXPECT_EQ(me.BackwardNearbyPawns[0].Pawn, &f.PawnOf(1, 0));
    EXPECT_EQ(me.BackwardNearbyPawns[0].Distance, 7);

    // Near the end of the path the scan stops; it does not see the start of the lap.
    f.Place(0, 0, 48);
    // On a closed lap BLUE would be 4 points ahead of index 48. RED's path turns into the home
    // column instead, so index 0 must not appear as lying ahead.
    f.Place(1, 0, (0 + 52 - 13) % 52); // on RED's start point, index 0 of RED's path
    me.NearbyPawnsUpdate();
    for (const NearbyPawnData& d : me.ForwardNearbyPawns)
        EXPECT_NE(d.Pawn, &f.PawnOf(1, 0));

    // This pawn was not placed and still waits in its house, so it has no track position to scan
    // from.
    Pawn& house = f.PawnOf(0, 2);
    house.NearbyPawnsUpdate();
    EXPECT_TRUE(house.ForwardNearbyPawns.empty());
    EXPECT_TRUE(house.BackwardNearbyPawns.empty());
}

// A headless match draws nothing, and a pawn then plays a whole move (or walk back) as one timed
// call. What the match can see must be what the drawn animation leaves: the time the move ends,
// the counters and the seat's progress when its completion runs, and where everything stands after.
namespace {

// The scan as plainly stated: for each distance 1 to 10 ahead (and behind), the pawns of other
// colours on that point of the pawn's own path, in order of arrival.
std::vector<NearbyPawnData> PlainNearbyScan(const Pawn& pawn, int step) {
    std::vector<NearbyPawnData> out;
    // Without this exit a house pawn, at index -1, would scan indices 0 to 9 as if it stood just
    // before its start point.
    if (pawn.PointIndex < 0) return out;
    for (int i = 1; i <= Pawn::kNearbyRange; ++i) {
        const int j = pawn.PointIndex + step * i;
        // Indices off either end of the path are skipped, not wrapped. From index 3 with step -1,
        // the distances 1 to 3 give points 2, 1 and 0, and the rest fall away.
        if (j < 0 || j >= int(pawn.MovePoints.size())) continue;
        for (Pawn* other : pawn.MovePoints[size_t(j)]->Pawns())
            if (other->PawnColor() != pawn.PawnColor()) out.emplace_back(other, i);
    }
    return out;
}

void ExpectSameNearby(const std::vector<NearbyPawnData>& got, const std::vector<NearbyPawnData>& want,
                      const std::string& where) {
    // The sizes have to match before the loop may index both lists. A failed ASSERT leaves just
    // this helper, so the calling test carries on with its next comparison.
    ASSERT_EQ(got.size(), want.size()) << where;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].Pawn, want[i].Pawn) << where << " entry " << i;
        EXPECT_EQ(got[i].Distance, want[i].Distance) << where << " entry " << i;
    }
}

} // namespace

TEST(MatchPawn, NearbyListsMatchThePlainScanOverRandomPositions) {
    struct Case {
        BoardType board;
        int players;
        GameMode mode;
    };
    const Case cases[] = {{BoardType::FOUR_PLAYER, 4, GameMode::CLASSIC},
                          {BoardType::FOUR_PLAYER, 2, GameMode::QUICK},
                          {BoardType::SIX_PLAYER, 6, GameMode::CLASSIC},
                          {BoardType::MINI, 4, GameMode::CLASSIC}};
    // A fixed seed makes a failing round repeatable with the same standard library. The generator
    // is shared by all cases, so adding or reordering one changes the positions in those after it.
    std::mt19937 rng(11);
    for (const Case& c : cases) {
        MatchFixture::Options o;
        o.boardType = c.board;
        o.playerCount = c.players;
        o.gameMode = c.mode;
        o.ai.assign(size_t(c.players), false);
        MatchFixture f(o);
        for (int round = 0; round < 40; ++round) {
            // Crowd the track: stacks, shared points and pawns in the house or at home.
            for (int s = 0; s < f.SeatCount(); ++s)
                for (int k = 0; k < 4; ++k) {
                    // The upper bound is read from the pawn, as boards and modes differ in path
                    // length. The range includes -1 for the house and the final index.
                    const int total = f.PawnOf(s, k).TotalMoveCount;
                    f.Place(s, k, std::uniform_int_distribution<int>(-1, total)(rng));
                }
            // Scanning starts after every seat has been placed. Scanned during placement, a pawn
            // could list others that are about to move away.
            for (int s = 0; s < f.SeatCount(); ++s) {
                const std::string where = fmt::format("board {} seat {} round {}", int(c.board), s, round);
                Player& seat = f.Seat(s);
                // The expected targets are the forward scans of the seat's pawns, joined in the
                // order of currentPawns and cut at distance 6. A pawn within reach of two of them
                // is listed twice.
                std::vector<NearbyPawnData> wantTargets;
                for (Pawn* p : seat.currentPawns)
                    for (const NearbyPawnData& d : PlainNearbyScan(*p, 1))
                        if (d.Distance <= 6) wantTargets.push_back(d);
                // Asked before NearbyPawnUpdate, so the answer cannot come from the lists which
                // that call refreshes for this round.
                ExpectSameNearby(seat.NearbyPawnTargets(true, 6), wantTargets, where + " targets");
                ExpectSameNearby(seat.NearbyPawnUpdate(true, 6), wantTargets, where + " update");
                for (Pawn* p : seat.currentPawns) {
                    // These lists keep the full range of ten points, although the update was asked
                    // for targets within 6.
                    ExpectSameNearby(p->ForwardNearbyPawns, PlainNearbyScan(*p, 1), where + " forward");
                    ExpectSameNearby(p->BackwardNearbyPawns, PlainNearbyScan(*p, -1), where + " backward");
                }
            }
        }
    }
}

TEST(MatchPawn, WithNothingDrawnMovesEndAsTheDrawnOnes) {
    enum class Kind { Move, WalkBack, Select, LetGo };
    // The sentinel for no mate is -99 because -1 is a real placement, the house.
    struct Case {
        const char* name;
        Kind kind;
        int start;      // path index of the pawn (-1: its house)
        int roll;       // for a move
        int mate = -99; // another pawn of the seat on this index
    };
    const Case cases[] = {
        {"out of the house", Kind::Move, -1, 6},
        {"one step", Kind::Move, 0, 1},
        {"three steps off a stack", Kind::Move, 4, 3, 4},
        {"onto its own pawn", Kind::Move, 4, 2, 6},
        {"the home arc alone", Kind::Move, 55, 1},
        {"steps and the home arc", Kind::Move, 52, 4},
        {"a count past the final point", Kind::Move, 53, 6},
        {"walked back", Kind::WalkBack, 20, 0},
        {"walked back from far", Kind::WalkBack, 40, 0, 0},
        {"selected and let go on a stack", Kind::Select, 10, 3, 10},
        // Let go without having been selectable: it settles on its point all the same.
        {"let go after it was shrunk", Kind::LetGo, 10, 0},
        {"let go on a stack after a mate was shrunk", Kind::LetGo, 10, 0, 10},
    };
    // The defaults are values that a finished play does not leave. Ring and moving start as true,
    // which is the failing state for both.
    struct Outcome {
        double seconds = -1;
        int indexAtEnd = -99;
        float percentAtEnd = -1;
        int index = -99, moveCount = -99;
        bool onItsPoint = false, pointHasIt = false, ring = true, moving = true;
        int sortingOrder = -1;
        float percent = -1;
        engine::Vec2 position, matePosition;
        float scale = -1, mateScale = -1;
    };
    auto play = [](const Case& c, bool nothingDrawn) {
        MatchFixture f(Two());
        // Set before the first placement, so the setup runs in the same mode as the action that is
        // measured.
        f.harness().world().SetDrawsNothing(nothingDrawn);
        Player& seat = f.Seat(0);
        Pawn& p = f.PawnOf(0, 0);
        Pawn& mate = f.PawnOf(0, 1);
        f.Place(0, 0, c.start);
        if (c.mate != -99) f.Place(0, 1, c.mate);
        // Lets the effects of the placements end before the clock starts, so they do not add to
        // the measured time.
        f.harness().RunFor(0.5);
        Outcome o;
        bool done = false;
        const double start = engine::Time::timeAsDouble();
        // Captures what game logic can read at the moment of completion. A folded move that
        // updated its index or the seat's progress after calling back would differ here, even if
        // it ended up right a second later.
        auto end = [&] {
            done = true;
            o.seconds = engine::Time::timeAsDouble() - start;
            o.indexAtEnd = p.PointIndex;
            o.percentAtEnd = seat.CompletePercent();
        };
        switch (c.kind) {
        case Kind::Move:
            p.Move(c.roll, [&](Point*, bool) { end(); });
            break;
        case Kind::WalkBack:
            p.IsDeath = true;
            p.PawnDeath(end);
            break;
        case Kind::Select:
            p.SetInputActive(true, c.roll);
            f.harness().RunFor(0.5);
            p.SetInputActive(false, 0);
            // Letting go has no completion callback, so the end is recorded directly and the wait
            // below returns with nothing left to wait for.
            end();
            break;
        case Kind::LetGo:
            (c.mate != -99 ? mate : p).ScalePawn(false, false);
            p.SetInputActive(false, 0);
            end();
            break;
        }
        EXPECT_TRUE(f.harness().RunUntil([&] { return done; }, 10, "the end of the move"));
        f.harness().RunFor(1.0);
        o.index = p.PointIndex;
        o.moveCount = p.MoveCount;
        Point* at = p.currentPoint.Get();
        // The pawn's index and its point are stored separately. This checks that they agree, with
        // index -1 standing for the house slot.
        o.onItsPoint = at == (p.PointIndex < 0 ? p.DeathPoint.Get() : p.MovePoints[size_t(p.PointIndex)]);
        // Counting exactly one entry also catches a pawn that was added to its point twice.
        o.pointHasIt = at && std::count(at->Pawns().begin(), at->Pawns().end(), &p) == 1;
        o.ring = p.RingVisible();
        o.moving = p.IsMoving();
        o.sortingOrder = p.sortingOrder;
        o.percent = seat.CompletePercent();
        o.position = Pos(p);
        o.matePosition = Pos(mate);
        o.scale = p.transform().localScale().x;
        o.mateScale = mate.transform().localScale().x;
        return o;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome drawn = play(c, false), folded = play(c, true);
        // Frames of a millisecond end each drawn link up to a millisecond late.
        EXPECT_LE(folded.seconds, drawn.seconds + 1e-6);
        // The line above allows the folded move to be earlier but not later. This one limits how
        // much earlier, so that folding cannot drop a whole step of 0.12 s.
        EXPECT_NEAR(folded.seconds, drawn.seconds, 0.012);
        EXPECT_EQ(folded.indexAtEnd, drawn.indexAtEnd);
        EXPECT_FLOAT_EQ(folded.percentAtEnd, drawn.percentAtEnd);
        EXPECT_EQ(folded.index, drawn.index);
        EXPECT_EQ(folded.moveCount, drawn.moveCount);
        // Both sides have to be true. Comparing them for equality would accept two plays that are
        // wrong in the same way.
        EXPECT_TRUE(folded.onItsPoint && drawn.onItsPoint);
        EXPECT_TRUE(folded.pointHasIt && drawn.pointHasIt);
        EXPECT_FALSE(folded.ring || drawn.ring || folded.moving || drawn.moving);
        EXPECT_EQ(folded.sortingOrder, drawn.sortingOrder);
        EXPECT_FLOAT_EQ(folded.percent, drawn.percent);
        EXPECT_LT(Dist(folded.position, drawn.position), kEps);
        EXPECT_LT(Dist(folded.matePosition, drawn.matePosition), kEps);
        EXPECT_NEAR(folded.scale, drawn.scale, kEps);
        EXPECT_NEAR(folded.mateScale, drawn.mateScale, kEps);
    }
}

// A computer seat lets go of all its pawns before every choice, and with nothing drawn a pawn let
// go again with nothing changed skips the work. Random selections, releases, placements onto
// stacks and shrinks must leave the same pawns, rings and point colours as the drawn game.
TEST(MatchPawn, RepeatedReleasesWithNothingDrawnEndAsTheDrawnOnes) {
    enum class Op { Place, Select, LetGo, Shrink, Grow };
    struct Step {
        Op op;
        int pawn, value;
    };
    std::mt19937 rng(7);
    // The script is drawn once, before either play, so both run the same operations on the same
    // pawns.
    std::vector<Step> script;
    for (int i = 0; i < 160; ++i) {
        const int r = std::uniform_int_distribution<int>(0, 9)(rng);
        // Out of ten draws, two place, two select, four let go, one shrinks and one grows.
        // Releases are the most frequent so that several often follow each other with nothing
        // changed in between.
        const Op op = r < 2   ? Op::Place
                      : r < 4 ? Op::Select
                      : r < 8 ? Op::LetGo
                      : r < 9 ? Op::Shrink
                              : Op::Grow;
        // Few spots, so that pawns share points and stacks form and break up.
        const int spots[] = {-1, 3, 3, 8, 8, 20};
        // Indices 3 and 8 are listed twice, so two placements in three land on one of them. For a
        // selection the value is the roll. For the other operations it is drawn but not used.
        script.push_back({op, std::uniform_int_distribution<int>(0, 3)(rng),
                          op == Op::Place ? spots[std::uniform_int_distribution<int>(0, 5)(rng)]
                                          : std::uniform_int_distribution<int>(1, 6)(rng)});
    }
    struct Seen {
        engine::Vec2 position;
        float scale;
        bool ring, input;
        int sortingOrder;
        float pointAlpha;
    };
    auto play = [&](bool nothingDrawn) {
        MatchFixture::Options o = Two();
        // With hints on, a selection tints its target, so the recorded point colours can reveal a
        // release that was skipped wrongly.
        o.hintActive = true;
        MatchFixture f(o);
        f.harness().world().SetDrawsNothing(nothingDrawn);
        Player& seat = f.Seat(0);
        std::vector<std::vector<Seen>> seen;
        for (const Step& s : script) {
            Pawn& p = f.PawnOf(0, s.pawn);
            switch (s.op) {
            case Op::Place:
                f.Place(0, s.pawn, s.value);
                break;
            case Op::Select:
                p.SetInputActive(true, s.value);
                break;
            case Op::LetGo:
                // Releases all pawns of the seat, whichever pawn the step names.
                Pawn::LetGo(seat.currentPawns);
                break;
            case Op::Shrink:
                p.ScalePawn(false, false);
                break;
            case Op::Grow:
                p.ScalePawn(true, false);
                break;
            }
            f.harness().RunFor(0.5);
            // All four pawns are recorded after each step, because an operation on one can shift
            // its stack mates or tint the point another stands on. Selecting a pawn on 3 with a 5
            // tints point 8, for example.
            std::vector<Seen> now;
            for (int k = 0; k < 4; ++k) {
                Pawn& q = f.PawnOf(0, k);
                const Point* at = q.currentPoint.Get();
                now.push_back({Pos(q), q.transform().localScale().x, q.RingVisible(), q.InputActive(),
                               q.sortingOrder, at ? at->imageColor.a : -1.0f});
            }
            seen.push_back(now);
        }
        return seen;
    };
    const auto drawn = play(false), folded = play(true);
    ASSERT_EQ(drawn.size(), folded.size());
    for (size_t i = 0; i < drawn.size(); ++i)
        for (size_t k = 0; k < 4; ++k) {
            // Puts the step, the operation's number and the pawn into the failure message, so the
            // first difference can be found in the script.
            SCOPED_TRACE(fmt::format("step {} ({}) pawn {}", i, int(script[i].op), k));
            const Seen &d = drawn[i][k], &n = folded[i][k];
            EXPECT_LT(Dist(d.position, n.position), kEps);
            EXPECT_NEAR(d.scale, n.scale, kEps);
            EXPECT_EQ(d.ring, n.ring);
            EXPECT_EQ(d.input, n.input);
            EXPECT_EQ(d.sortingOrder, n.sortingOrder);
            EXPECT_FLOAT_EQ(d.pointAlpha, n.pointAlpha);
        }
}
