#include "MatchFixture.h"

#include "board/BoardBuilder.h"
#include "board/BoardGeometry.h"
#include "match/GameUtility.h"
#include "match/SelectionData.h"

#include <gtest/gtest.h>

using namespace Kelvane;
using namespace Kelvane::GamePlay;
using Common::AudioType;
using Kelvane::GamePlay::testing::MatchFixture;

namespace {

struct BoardCase {
    BoardType board;
    int seats;
};

const BoardCase kBoards[] = {
    {BoardType::FOUR_PLAYER, 4},
    {BoardType::FIVE_PLAYER, 5},
    {BoardType::SIX_PLAYER, 6},
    {BoardType::MINI, 2},
};

std::string Name(BoardType b) {
    return ToString(b);
}

} // namespace

// Three rounds on every board, all seats human; seat 0 starts with one pawn three points before
// home. The last seat in turn order (L) catches seat 0's pawn; seat 0 brings a pawn home and
// forfeits a third six. Middle seats roll 1 and move nothing.
//
//   Round 1  seat 0: 6 (pawn 0 out), 3 (pawn 0 and the pawn near home are offered: pawn 0 to 3)
//            L: 6 (pawn 0 out), 5
//   Round 2  seat 0: 3 (pawn 3 home: rolls again), 1 (pawn 0 to 4, the only one that can move)
//            L: 6, 6 (capturing seat 0's pawn on 4; the six rolls again and banks an extra turn),
//            2 (the banked turn gives another roll), 1 (passes); on the mini board 6, 6, 5
//            (capturing; the extra turn is used at once), 1
//   Round 3  seat 0: 6, 6 (pawn 1 out and on), 6 (the third six: forfeited)
TEST(MatchScripted, ThreeRoundsOnEveryBoard) {
    for (const BoardCase& bc : kBoards) {
        SCOPED_TRACE(Name(bc.board));
        MatchFixture::Options o;
        o.boardType = bc.board;
        o.playerCount = bc.seats;
        o.gameMode = bc.board == BoardType::MINI ? GameMode::MINI : GameMode::CLASSIC;
        o.ai.assign(size_t(bc.seats), false);
        MatchFixture f(o);
        ASSERT_EQ(f.SeatCount(), bc.seats);
        const BoardGeometry& geo = BoardGeometry::Get(bc.board);
        const int n = bc.seats;
        const int last = n - 1;
        const int total = f.PawnOf(0, 0).TotalMoveCount;
        ASSERT_EQ(total, geo.lastPointIndex() + geo.homeLength - 1);
        const int lapPoints = int(geo.track.size());
        const int lastStart = geo.slots[size_t(geo.SlotOf(f.Seat(last).PawnColor()))].startIndex;
        // Where seat 0's pawn on its index 4 stands on L's path.
        const int target = (4 - lastStart + lapPoints) % lapPoints;
        const bool mini = bc.board == BoardType::MINI;
        ASSERT_EQ(target, mini ? 22 : 17);

        f.Place(0, 3, total - 3); // a pawn already in its home column

        using Roll = MatchFixture::Roll;
        std::vector<Roll> rolls;
        auto middle = [&] {
            for (int s = 1; s < last; ++s)
                rolls.push_back({1});
        };
        rolls.push_back({6, 0});
        rolls.push_back({3, 0});
        middle();
        rolls.push_back({6, 0});
        rolls.push_back({5});
        rolls.push_back({3, 3});
        rolls.push_back({1});
        middle();
        // The sixes offer the pawn on the track and the three in the house.
        rolls.push_back({6, 0});
        rolls.push_back({6, 0});
        rolls.push_back({mini ? 5 : 2});
        rolls.push_back({1});
        rolls.push_back({6, 1});
        rolls.push_back({6, 1});
        rolls.push_back({6, 1});

        auto played = f.PlayScript(0, rolls);
        ASSERT_EQ(played.size(), rolls.size()) << f.scriptFailure;

        // Who rolled, and who rolled again.
        std::vector<int> seats;
        std::vector<bool> again;
        for (const auto& p : played) {
            seats.push_back(p.seat);
            again.push_back(p.again);
        }
        std::vector<int> wantSeats;
        std::vector<bool> wantAgain;
        auto expect = [&](int seat, std::initializer_list<bool> a) {
            for (bool x : a) {
                wantSeats.push_back(seat);
                wantAgain.push_back(x);
            }
        };
        expect(0, {true, false});
        for (int s = 1; s < last; ++s)
            expect(s, {false});
        expect(last, {true, false});
        expect(0, {true, false});
        for (int s = 1; s < last; ++s)
            expect(s, {false});
        expect(last, {true, true, true, false});
        expect(0, {true, true, false});
        EXPECT_EQ(seats, wantSeats);
        EXPECT_EQ(again, wantAgain);
        EXPECT_EQ(f.NextSeat(), 1);

        // Positions.
        EXPECT_EQ(f.Indices(0), (std::vector<int>{-1, 6, -1, total}));
        EXPECT_EQ(f.Indices(last), (std::vector<int>{target + (mini ? 1 : 3), -1, -1, -1}));
        for (int s = 1; s < last; ++s)
            EXPECT_EQ(f.Indices(s), (std::vector<int>{-1, -1, -1, -1}));
        for (int s = 0; s < n; ++s)
            for (int k = 0; k < 4; ++k) {
                Pawn& p = f.PawnOf(s, k);
                Point* want = p.PointIndex < 0 ? p.DeathPoint.Get() : p.MovePoints[size_t(p.PointIndex)];
                EXPECT_EQ(p.currentPoint.Get(), want) << s << "/" << k;
                EXPECT_LT((p.transform().position().xy() - want->Position()).Length(), 1e-4f)
                    << s << "/" << k;
                EXPECT_FALSE(p.IsMoving());
                EXPECT_FALSE(p.InputActive());
            }
        EXPECT_TRUE(f.PawnOf(0, 0).IsDeath) << "caught and walked back";

        // Counters and events.
        EXPECT_EQ(f.Seat(0).currentPawns.size(), 3u);
        EXPECT_EQ(f.Seat(last).PawnKillCount(), 1);
        EXPECT_EQ(f.Seat(0).PawnKillCount(), 0);
        EXPECT_EQ(f.killEvents, (std::vector<std::pair<PawnColor, int>>{{f.Seat(last).PawnColor(), 1}}));
        EXPECT_EQ(f.homeEvents, (std::vector<PawnColor>{f.Seat(0).PawnColor()}));
        EXPECT_EQ(f.Count(AudioType::MISS_DICE), 2 * n + 1);
        EXPECT_EQ(f.Count(AudioType::DEATH_PAWN), 1);
        EXPECT_EQ(f.Count(AudioType::START_PAWN), 3);
        for (int s = 0; s < n; ++s) {
            EXPECT_EQ(f.Seat(s).sixDiceCount, 0);
            EXPECT_EQ(f.Seat(s).extraTurnCount, 0);
        }
        EXPECT_EQ(f.Seat(0).NotSixDiceCount, 0);
        EXPECT_EQ(f.Seat(last).NotSixDiceCount, 2) << "its last two rolls";
        EXPECT_FLOAT_EQ(f.Seat(0).CompletePercent(), float(6 + total) * 100.0f / float(4 * total));
    }
}

// Seats played by the computer, the numbers drawn by the dice source: the first seat brings all
// its pawns home by itself, on every board, against one computer opponent (on the four board
// against three). The first match on a device favours the local seat, as at match start.
TEST(MatchScripted, ComputerSeatFinishesOnItsOwn) {
    for (const BoardCase& bc : kBoards) {
        SCOPED_TRACE(Name(bc.board));
        MatchFixture::Options o;
        o.boardType = bc.board;
        o.playerCount = bc.seats;
        o.gameMode = bc.board == BoardType::MINI ? GameMode::MINI : GameMode::CLASSIC;
        o.ai.assign(size_t(bc.seats), true);
        MatchFixture f(o);
        SelectionData selection(bc.seats, PawnColor::RED);
        selection.gameMode = o.gameMode;
        std::vector<Player*> seats;
        for (int s = 0; s < f.SeatCount(); ++s)
            seats.push_back(&f.Seat(s));
        const PawnColor winColor = GameUtility::GetWinColor(seats, PlayerType::COMPUTER, 0, 0);
        ASSERT_EQ(winColor, f.Seat(0).PawnColor());

        std::vector<int> order;
        if (bc.board == BoardType::FOUR_PLAYER)
            order = {0, 1, 2, 3};
        else
            order = {0, f.SeatCount() / 2};
        size_t cursor = 0;
        int turns = 0;
        while (!f.Finished(0) && turns < 2000) {
            const int seat = order[cursor];
            const int dice = GameUtility::GetDiceNumber(&f.Seat(seat), winColor, selection);
            auto t = f.PlayTurn(seat, dice);
            ASSERT_TRUE(t.ended) << "turn " << turns << " of seat " << seat << ": " << t.failure;
            ++turns;
            if (f.Finished(seat)) {
                order.erase(order.begin() + long(cursor));
                if (order.empty()) break;
                cursor %= order.size();
            } else if (!t.again) {
                cursor = (cursor + 1) % order.size();
            }
        }
        EXPECT_TRUE(f.Finished(0)) << "after " << turns << " turns";
        EXPECT_EQ(f.Indices(0), std::vector<int>(4, f.PawnOf(0, 0).TotalMoveCount));
        EXPECT_EQ(int(std::count(f.homeEvents.begin(), f.homeEvents.end(), f.Seat(0).PawnColor())), 4);
        EXPECT_FLOAT_EQ(f.Seat(0).CompletePercent(), 100.0f);
        for (int s = 0; s < f.SeatCount(); ++s)
            for (int k = 0; k < 4; ++k) {
                Pawn& p = f.PawnOf(s, k);
                ASSERT_FALSE(p.IsMoving());
                Point* want = p.PointIndex < 0 ? p.DeathPoint.Get() : p.MovePoints[size_t(p.PointIndex)];
                EXPECT_EQ(p.currentPoint.Get(), want) << "every pawn on the point its index names";
                EXPECT_EQ(p.IsDeath, p.PointIndex < 0);
            }
    }
}

// The boards the scripts play on: every colour's path from the built points.
TEST(MatchScripted, BuiltBoardsGiveEveryColourItsPath) {
    for (const BoardCase& bc : kBoards) {
        for (bool battle : {false, true}) {
            SCOPED_TRACE(Name(bc.board) + (battle ? " BATTLE" : ""));
            engine::harness::Harness h;
            BuiltBoard board = BoardBuilder::Build(bc.board);
            const BoardGeometry& geo = BoardGeometry::Get(bc.board);
            board.SetupBoard(battle);
            ASSERT_EQ(board.CommonPoints.size(), geo.track.size());
            for (size_t i = 0; i < board.CommonPoints.size(); ++i) {
                EXPECT_EQ(board.CommonPoints[i]->Index(), int(i));
                EXPECT_EQ(board.CommonPoints[i]->PointType(), geo.trackTypes[i]);
            }
            ASSERT_EQ(board.PointDatas.size(), geo.slots.size());
            for (const auto& slot : geo.slots) {
                PointData* pd = board.GetPointData(slot.color);
                ASSERT_NE(pd, nullptr);
                const auto positions = geo.PathPositions(slot.color, battle);
                ASSERT_EQ(pd->MovePoints.size(), positions.size());
                for (size_t i = 0; i < positions.size(); ++i)
                    EXPECT_LT((pd->MovePoints[i]->Position() - positions[i]).Length(), 1e-4f);
                EXPECT_EQ(pd->MovePoints.front(), pd->StartPoint);
                EXPECT_EQ(pd->StartPoint->PointType(), PointType::STAR);
                if (battle) {
                    const int before = (slot.startIndex + board.lastPointIndex) % (board.lastPointIndex + 1);
                    EXPECT_EQ(pd->MovePoints.back(), board.CommonPoints[size_t(before)]) << "closes the lap";
                } else {
                    EXPECT_EQ(pd->MovePoints.back(), pd->HomePoints.back());
                    EXPECT_EQ(pd->MovePoints.back()->PointType(), PointType::HOME);
                }
                ASSERT_EQ(pd->DeathPoints.size(), 4u);
                for (Point* p : pd->DeathPoints) {
                    EXPECT_EQ(p->PointType(), PointType::DEATH);
                    EXPECT_FLOAT_EQ(p->activePawnRadius, board.activePawnRadius);
                }
                EXPECT_EQ(pd->DeathPoints[0]->gameObject().name(),
                          "DeathPoint ( " + ToString(slot.color) + "_0)");
            }
            EXPECT_EQ(board.GetPointData(PawnColor::NONE), nullptr);
        }
    }
}

// BATTLE on every board: pawns start on their start points and circle the track. Seat 0's pawn
// three points before the end of its lap rolls 4, wraps past its start point and catches the last
// seat's pawn on index 1; the victim walks back to its own start point and stays on the track.
// The capture's extra turn is used by the next roll (2: passes); the last seat then rolls 6 and 1.
TEST(MatchScripted, BattleLapsAndCapturesOnEveryBoard) {
    for (const BoardCase& bc : kBoards) {
        SCOPED_TRACE(Name(bc.board));
        MatchFixture::Options o;
        o.boardType = bc.board;
        o.playerCount = bc.seats;
        o.gameMode = GameMode::BATTLE;
        o.ai.assign(size_t(bc.seats), false);
        MatchFixture f(o);
        const BoardGeometry& geo = BoardGeometry::Get(bc.board);
        const int lap = int(geo.track.size());
        const int last = bc.seats - 1;
        ASSERT_EQ(int(f.PawnOf(0, 0).MovePoints.size()), lap) << "a closed lap";
        for (int s = 0; s < bc.seats; ++s)
            EXPECT_EQ(f.Indices(s), (std::vector<int>{0, 0, 0, 0})) << s;

        const int start0 = geo.slots[size_t(geo.SlotOf(f.Seat(0).PawnColor()))].startIndex;
        const int startLast = geo.slots[size_t(geo.SlotOf(f.Seat(last).PawnColor()))].startIndex;
        const int victimIndex =
            (start0 + 1 - startLast + lap) % lap; // seat 0's index 1 on the last seat's path
        f.Place(0, 0, lap - 3);
        f.Place(last, 0, victimIndex);
        ASSERT_EQ(f.PawnOf(0, 0).MovePoints[1]->PointType(), PointType::NONE);
        f.sounds.clear();
        f.killEvents.clear();

        auto t = f.PlayTurn(0, 4, 0);
        ASSERT_TRUE(t.ended) << t.failure;
        EXPECT_EQ(t.offered, (std::vector<Pawn*>{&f.PawnOf(0, 1), &f.PawnOf(0, 0)}))
            << "the start stack once";
        EXPECT_TRUE(t.again) << "the capture";
        EXPECT_EQ(f.Indices(0), (std::vector<int>{1, 0, 0, 0})) << "wrapped past the start point";
        Pawn& victim = f.PawnOf(last, 0);
        EXPECT_FALSE(victim.IsDeath);
        EXPECT_EQ(victim.PointIndex, 0);
        EXPECT_EQ(victim.currentPoint.Get(), victim.MovePoints[0]);
        EXPECT_TRUE(victim.DeathPoint->Pawns().empty()) << "never in the house";
        EXPECT_EQ(f.killEvents, (std::vector<std::pair<PawnColor, int>>{{f.Seat(0).PawnColor(), 1}}));

        t = f.PlayTurn(0, 2, 0);
        ASSERT_TRUE(t.ended) << t.failure;
        EXPECT_FALSE(t.again) << "the extra turn was used by the roll after the capture";
        t = f.PlayTurn(last, 6, 0);
        ASSERT_TRUE(t.ended) << t.failure;
        EXPECT_EQ(t.offered, (std::vector<Pawn*>{&f.PawnOf(last, 0)})) << "four pawns on one start point";
        EXPECT_TRUE(t.again);
        t = f.PlayTurn(last, 1, 1);
        ASSERT_TRUE(t.ended) << t.failure;
        EXPECT_FALSE(t.again);

        EXPECT_EQ(f.Indices(0), (std::vector<int>{3, 0, 0, 0}));
        EXPECT_EQ(f.Indices(last), (std::vector<int>{6, 1, 0, 0}));
        for (int s = 0; s < bc.seats; ++s)
            for (int k = 0; k < 4; ++k) {
                Pawn& p = f.PawnOf(s, k);
                Point* want = p.MovePoints[size_t(p.PointIndex)];
                EXPECT_EQ(p.currentPoint.Get(), want) << s << "/" << k;
                // Alone on the point, or spread around it with the others at rest.
                const float spread = want->Pawns().size() > 1 ? want->defaultPawnRadius : 0.0f;
                EXPECT_NEAR((p.transform().position().xy() - want->Position()).Length(), spread, 1e-4f)
                    << s << "/" << k;
                EXPECT_FALSE(p.IsDeath);
                EXPECT_FALSE(p.IsMoving());
            }
        EXPECT_EQ(f.Seat(0).PawnKillCount(), 1);
        EXPECT_EQ(f.Seat(last).PawnKillCount(), 0);
        EXPECT_EQ(f.Count(AudioType::DEATH_PAWN), 1);
        EXPECT_EQ(f.Count(AudioType::MISS_DICE), 2);
        EXPECT_EQ(f.Count(AudioType::START_PAWN), 0) << "nobody leaves a house in BATTLE";
        EXPECT_TRUE(f.homeEvents.empty());
        EXPECT_EQ(f.Seat(0).extraTurnCount, 0);
        EXPECT_EQ(f.Seat(last).sixDiceCount, 0);
    }
}
