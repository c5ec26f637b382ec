/*
 * Checks how GameUtility::GetDiceNumber and GetWinColor turn random draws into results, by
 * queueing forced draws in engine::Random and comparing the outcome. Small helpers turn a wanted
 * outcome into the fraction that yields it; Table::Roll queues such fractions, rolls for seat 0
 * and checks that none is left over, so the order and number of draws are tested too. In CLASSIC
 * the order is face, dry-spell length, capture percentage and pick if there is a target, home
 * percentage and pick, then the steering draws.
 */
#include "MatchFixture.h"

#include "match/GameUtility.h"
#include "match/SelectionData.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

using namespace Kelvane;
using namespace Kelvane::GamePlay;
using Kelvane::GamePlay::testing::MatchFixture;

namespace {

// The half step puts the draw in the middle of its slot, so scaling by 100 and cutting off gives r
// with no rounding trouble: R(49) is 0.495.
double R(int r) {
    return (r + 0.5) / 100.0;
}
double Face(int n) {
    return (n - 1 + 0.5) / 6.0;
}
double Spell(int k) {
    return (k - 3 + 0.5) / 3.0;
} // the dry-spell length, 3 to 5
// Chooses item k, counted from 0, among n equal slots: Pick(1, 2) is 0.75, in the upper half. n
// has to match the number of candidates at that point of the roll.
double Pick(int k, int n) {
    return (k + 0.5) / n;
}

// Converts an index on RED's path to YELLOW's index for the same square of the 52-square loop,
// half a loop apart. Adding 52 keeps the left side of % from going negative: 14 gives (14 - 26 +
// 52) % 52 = 40.
int Yellow(int red) {
    return (red - 26 + 52) % 52;
}

struct Table {
    MatchFixture f;
    SelectionData selection{2, PawnColor::RED};
    // The mode goes into both the fixture and the selection, because the roll is handed the
    // selection while the pawns come from the fixture.
    explicit Table(GameMode mode) : f(Options(mode)) { selection.gameMode = mode; }
    static MatchFixture::Options Options(GameMode mode) {
        MatchFixture::Options o;
        o.playerCount = 2;
        o.gameMode = mode;
        return o;
    }
    // RED's roll with exactly these draws.
    int Roll(PawnColor winColor, std::vector<double> draws) {
        // Read before the move, since a moved-from vector has no dependable size.
        const size_t n = draws.size();
        engine::Random::PushForced(std::move(draws));
        const int number = GameUtility::GetDiceNumber(&f.Seat(0), winColor, selection);
        EXPECT_EQ(engine::Random::ForcedPending(), 0u) << "the roll takes exactly " << n << " draws";
        // Drops leftovers after a failed expectation, so they cannot shift the draws of the next
        // roll.
        engine::Random::ClearForced();
        return number;
    }
};

} // namespace

TEST(MatchDiceSource, PlainRollsAndTheDrySpellSix) {
    Table t(GameMode::CLASSIC);
    t.f.Place(0, 0, 10); // on the track, far from home, nobody near
    // The third draw is the home percentage, taken even though the pawn is 56 - 10 = 46 short of
    // home. R(0) would lean, but there is no number to lean to, so the face stands.
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(t.Roll(PawnColor::NONE, {Face(n), Spell(3), R(0)}), n);

    struct Case {
        int notSix, spell, result;
    };
    // The six is forced once NotSixDiceCount reaches the drawn length: 3 against 3 gives 6, while
    // 4 against 5 leaves the 2.
    for (Case c :
         {Case{2, 3, 2}, Case{3, 3, 6}, Case{4, 5, 2}, Case{5, 5, 6}, Case{5, 3, 6}, Case{9, 4, 6}}) {
        SCOPED_TRACE(c.notSix);
        t.f.Seat(0).NotSixDiceCount = c.notSix;
        EXPECT_EQ(t.Roll(PawnColor::NONE, {Face(2), Spell(c.spell), R(99)}), c.result);
    }
}

TEST(MatchDiceSource, LeansTowardsCapturesAndExactHomeNumbers) {
    {
        Table t(GameMode::CLASSIC);
        t.f.Place(0, 0, 10);
        t.f.Place(1, 0, Yellow(14)); // 4 ahead
        EXPECT_EQ(t.Roll(PawnColor::NONE, {Face(1), Spell(5), R(49), Pick(0, 1), R(99)}), 4);
        EXPECT_EQ(t.Roll(PawnColor::NONE, {Face(1), Spell(5), R(50), R(99)}), 1) << "no lean at 50";
        // The home lean comes after the capture lean and wins over it.
        t.f.Place(0, 1, 53);
        // Both leans take hold: the capture sets 4, then pawn 1 at 53 replaces it with 56 - 53 =
        // 3.
        EXPECT_EQ(t.Roll(PawnColor::NONE, {Face(1), Spell(5), R(10), Pick(0, 1), R(10), Pick(0, 1)}), 3);
    }
    {
        Table t(GameMode::CLASSIC);
        t.f.Place(0, 0, 53);
        t.f.Place(0, 1, 51);
        t.f.Place(0, 2, 56); // home: 0 left, not a home number
        // The candidates are 56 - 53 = 3 and 56 - 51 = 5, in pawn order, so slot 1 of 2 gives 5.
        EXPECT_EQ(t.Roll(PawnColor::NONE, {Face(6), Spell(5), R(20), Pick(1, 2)}), 5);
        EXPECT_EQ(t.Roll(PawnColor::NONE, {Face(6), Spell(5), R(20), Pick(0, 2)}), 3);
        EXPECT_EQ(t.Roll(PawnColor::NONE, {Face(6), Spell(5), R(50)}), 6);
    }
    {
        // BATTLE: half of the rolls are exactly the distance to a target, returned at once.
        Table t(GameMode::BATTLE);
        t.f.Place(0, 0, 10);
        t.f.Place(1, 0, Yellow(14));
        // Here the target is picked before the percentage is drawn. A miss goes on to the home
        // percentage, hence the extra draw in the next list.
        EXPECT_EQ(t.Roll(PawnColor::NONE, {Face(1), Spell(5), Pick(0, 1), R(49)}), 4);
        EXPECT_EQ(t.Roll(PawnColor::NONE, {Face(1), Spell(5), Pick(0, 1), R(50), R(99)}), 1);
    }
}

TEST(MatchDiceSource, SteersAwayFromPawnsOfTheFavouredColour) {
    Table t(GameMode::CLASSIC);
    t.f.Place(0, 0, 10);
    t.f.Place(1, 0, Yellow(14)); // a YELLOW pawn 4 ahead of RED's pawn
    // The number would land on a favoured pawn: at r <= 50 one of the other five numbers.
    EXPECT_EQ(t.Roll(PawnColor::YELLOW, {Face(4), Spell(5), R(99), R(99), R(50), Pick(0, 5)}), 1);
    // The other five numbers in ascending order are 1, 2, 3, 5, 6, so slot 4 is 6. This limit
    // includes 50, whereas the leans already fail at 50.
    EXPECT_EQ(t.Roll(PawnColor::YELLOW, {Face(4), Spell(5), R(99), R(99), R(10), Pick(4, 5)}), 6);
    EXPECT_EQ(t.Roll(PawnColor::YELLOW, {Face(4), Spell(5), R(99), R(99), R(51)}), 4);
    // A number that lands elsewhere is left alone, and so is the favoured seat's own roll.
    EXPECT_EQ(t.Roll(PawnColor::YELLOW, {Face(3), Spell(5), R(99), R(99)}), 3);
    EXPECT_EQ(t.Roll(PawnColor::RED, {Face(4), Spell(5), R(99), R(99)}), 4);
    // Without a seat: a plain roll.
    engine::Random::PushForced({Face(5)});
    EXPECT_EQ(GameUtility::GetDiceNumber(nullptr, PawnColor::RED, t.selection), 5);
}

TEST(MatchDiceSource, RollsAreAlwaysOneToSix) {
    Table t(GameMode::CLASSIC);
    t.f.Place(0, 0, 10);
    t.f.Place(0, 1, 52);
    t.f.Place(1, 0, Yellow(12));
    t.f.Place(1, 1, Yellow(16));
    // Indexed by the number itself, with slot 0 unused. The asserts leave the test before a number
    // out of range could index the array.
    int seen[7] = {};
    for (int i = 0; i < 600; ++i) {
        // Cycles of 7 and 2 share no factor, so each count meets both colours. The pawns offer
        // captures at 2 and 6 and a home number of 56 - 52 = 4.
        t.f.Seat(0).NotSixDiceCount = i % 7;
        const int n = GameUtility::GetDiceNumber(&t.f.Seat(0), i % 2 ? PawnColor::YELLOW : PawnColor::NONE,
                                                 t.selection);
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 6);
        ++seen[n];
    }
    for (int n = 1; n <= 6; ++n)
        EXPECT_GT(seen[n], 0) << n;
}

TEST(MatchDiceSource, FavouredColourAtMatchStart) {
    MatchFixture::Options o;
    o.playerCount = 4;
    o.pawnColor = PawnColor::GREEN;
    MatchFixture f(o);
    std::vector<Player*> seats;
    for (int i = 0; i < f.SeatCount(); ++i)
        seats.push_back(&f.Seat(i));
    auto win = [&](PlayerType type, int games, int losses, std::vector<double> draws) {
        const size_t n = draws.size();
        engine::Random::PushForced(std::move(draws));
        PawnColor c = GameUtility::GetWinColor(seats, type, games, losses);
        EXPECT_EQ(engine::Random::ForcedPending(), 0u) << n << " draws";
        engine::Random::ClearForced();
        return c;
    };
    // Slots of a six-way draw for the loss limit, starting at 5: slot 0 is 5 and slot 3 is 8.
    // Seven losses reach the first but not the second, where a seat is drawn instead.
    const double k5 = Pick(0, 6), k8 = Pick(3, 6);
    EXPECT_EQ(win(PlayerType::COMPUTER, 0, 0, {}), PawnColor::GREEN) << "the first match on a device";
    EXPECT_EQ(win(PlayerType::COMPUTER, 3, 7, {k5}), PawnColor::GREEN) << "7 losses >= 5";
    EXPECT_EQ(win(PlayerType::COMPUTER, 3, 7, {k8, Pick(2, 4)}), f.Seat(2).PawnColor());
    EXPECT_EQ(win(PlayerType::PVP, 0, 10, {k5, Pick(1, 4)}), f.Seat(1).PawnColor())
        << "only against the computer";
    EXPECT_EQ(win(PlayerType::ONLINE, 5, 0, {k5, Pick(3, 4)}), f.Seat(3).PawnColor());
    EXPECT_EQ(GameUtility::GetWinColor({}, PlayerType::COMPUTER, 0, 0), PawnColor::NONE);
}
