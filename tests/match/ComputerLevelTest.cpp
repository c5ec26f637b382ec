// Computer levels, fair dice and the dice record.
#include "MatchFixture.h"

#include "match/ComputerLevel.h"
#include "match/DiceRecord.h"
#include "match/GameplayHelper.h"
#include "match/SelectionData.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

using namespace Kelvane;
using namespace Kelvane::GamePlay;
using Kelvane::GamePlay::testing::MatchFixture;

namespace {

double R(int r) {
    return (r + 0.5) / 100.0;
}

MatchFixture::Options RedYellow() {
    MatchFixture::Options o;
    o.playerCount = 2;
    o.ai = {true, true};
    return o;
}

// Yellow's path index of a point given by RED's index on the four-seat board.
int Yellow(int red) {
    return (red - 26 + 52) % 52;
}

int Choose(MatchFixture& f, ComputerLevel level, int dice, std::vector<double> draws = {}) {
    Player& seat = f.Seat(0);
    seat.computerLevel = level;
    seat.PawnMoveCount = dice;
    seat.NearbyPawnUpdate(true, 6);
    const std::vector<Pawn*> active = seat.GetActivePawns(dice);
    engine::Random::PushForced(std::move(draws));
    Pawn* chosen = seat.GetAiSelectedPawn(active);
    engine::Random::ClearForced();
    return chosen ? chosen->Index() : -1;
}

} // namespace

TEST(ComputerLevel, HardCapturesWhereTheClassicPlayerBringsAPawnOut) {
    // Roll 6, pawns in the house, pawn 1 six points behind a lone yellow pawn on an ordinary point.
    MatchFixture f(RedYellow());
    f.Place(0, 1, 10);
    f.Place(1, 0, Yellow(16));
    // The classic player takes the house pawn first with a draw below 50 (then picks one of three).
    EXPECT_NE(Choose(f, ComputerLevel::NORMAL, 6, {R(10), 0.5}), 1);
    EXPECT_EQ(Choose(f, ComputerLevel::HARD, 6), 1);
}

TEST(ComputerLevel, HardDoesNotWalkPastAnOpponentIntoItsReach) {
    // Pawn 0 at 30 would land three points ahead of the yellow pawn at 32; pawn 1 at 20 has open road.
    MatchFixture f(RedYellow());
    f.Place(0, 0, 30);
    f.Place(0, 1, 20);
    f.Place(1, 0, Yellow(32));
    EXPECT_EQ(Choose(f, ComputerLevel::NORMAL, 5), 0)
        << "the classic player moves its most advanced unsafe pawn";
    EXPECT_EQ(Choose(f, ComputerLevel::HARD, 5), 1);
    EXPECT_LT(ScoreLookAheadMove(f.Seat(0), f.PawnOf(0, 0), 5),
              ScoreLookAheadMove(f.Seat(0), f.PawnOf(0, 1), 5));
}

TEST(ComputerLevel, HardBringsAPawnHome) {
    MatchFixture f(RedYellow());
    f.Place(0, 0, 53); // three from its final point (56)
    f.Place(0, 1, 20);
    EXPECT_EQ(Choose(f, ComputerLevel::HARD, 3), 0);
}

TEST(ComputerLevel, HardRunsAThreatenedPawnOutOfReach) {
    // Pawn 1 stands two points ahead of a yellow pawn; a five takes it out of reach.
    MatchFixture f(RedYellow());
    f.Place(0, 0, 8); // on a star
    f.Place(0, 1, 18);
    f.Place(1, 0, Yellow(16));
    EXPECT_EQ(Choose(f, ComputerLevel::HARD, 5), 1);
}

TEST(ComputerLevel, EasyAndHardOnlyEverChooseAMovablePawn) {
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        engine::Random::Seed(seed);
        MatchFixture f(RedYellow());
        for (int k = 0; k < 4; ++k) {
            f.Place(0, k, engine::Random::Range(-1, 57));
            f.Place(1, k, engine::Random::Range(-1, 51));
        }
        for (ComputerLevel level : {ComputerLevel::EASY, ComputerLevel::HARD}) {
            for (int dice = 1; dice <= 6; ++dice) {
                Player& seat = f.Seat(0);
                const std::vector<Pawn*> active = seat.GetActivePawns(dice);
                const int chosen = Choose(f, level, dice);
                if (active.empty()) {
                    EXPECT_EQ(chosen, -1);
                } else {
                    EXPECT_TRUE(std::any_of(active.begin(), active.end(),
                                            [chosen](const Pawn* p) { return p->Index() == chosen; }))
                        << "seed " << seed << " dice " << dice << " level " << ToString(level);
                }
            }
        }
    }
}

TEST(ComputerLevel, EasyIsCarelessOnlyOnItsDraw) {
    MatchFixture f(RedYellow());
    f.Place(0, 0, 30);
    f.Place(0, 1, 20);
    f.Place(1, 0, Yellow(32));
    // A draw at or above the careless chance plays the classic rules (most advanced unsafe pawn)...
    EXPECT_EQ(Choose(f, ComputerLevel::EASY, 5, {R(kEasyCarelessChance)}), 0);
    // ...below it any movable pawn, picked by a second draw.
    EXPECT_EQ(Choose(f, ComputerLevel::EASY, 5, {R(0), 0.99}), 1);
}

TEST(FairDice, UniformAndRepeatableBySeed) {
    auto roll = [](uint64_t seed) {
        engine::Random::Seed(seed);
        DiceFaces faces{};
        std::vector<int> first;
        for (int i = 0; i < 60000; ++i) {
            const int n = GameplayHelper::GetFairDiceNumber();
            EXPECT_TRUE(n >= 1 && n <= 6);
            ++faces[size_t(n - 1)];
            if (first.size() < 20) first.push_back(n);
        }
        return std::pair{faces, first};
    };
    const auto [faces, first] = roll(42);
    EXPECT_EQ(roll(42).second, first);
    EXPECT_NE(roll(43).second, first);
    EXPECT_GT(ChiSquareUniform(faces).pValue, 0.001);
}

TEST(FairDice, TheMatchChoiceSkipsTheLeaningSource) {
    MatchFixture f(RedYellow());
    f.Place(0, 0, 10);
    f.Place(1, 0, Yellow(13 + 2)); // a target in reach would pull the leaning dice
    SelectionData fair(2, PawnColor::RED);
    fair.fairDice = true;
    engine::Random::PushForced({(2 + 0.5) / 6.0}); // one draw: face 3
    EXPECT_EQ(GameplayHelper::GetDiceNumber(&f.Seat(0), PawnColor::RED, fair), 3);
    EXPECT_EQ(engine::Random::ForcedPending(), 0u);
    engine::Random::ClearForced();
}

TEST(FairDice, ChoicesSurviveTheSavedConfigurationAndOldFilesReadAsBefore) {
    SelectionData plain(4, PawnColor::BLUE);
    const nlohmann::json plainJson = plain;
    EXPECT_FALSE(plainJson.contains("fairDice"));
    EXPECT_FALSE(plainJson.contains("computerLevel"));

    SelectionData chosen(4, PawnColor::BLUE);
    chosen.fairDice = true;
    chosen.computerLevel = ComputerLevel::HARD;
    const nlohmann::json j = chosen;
    EXPECT_EQ(j.at("computerLevel"), "HARD");
    EXPECT_EQ(j.get<SelectionData>(), chosen);

    nlohmann::json bad = j;
    bad["computerLevel"] = "GRANDMASTER";
    const int warnings = engine::Log::WarningCount();
    EXPECT_EQ(bad.get<SelectionData>().computerLevel, ComputerLevel::NORMAL);
    EXPECT_GT(engine::Log::WarningCount(), warnings);
}

TEST(DiceRecord, CountsPerSeatAndChiSquare) {
    DiceRecord record;
    for (int face : {6, 6, 1, 3, 6, 9, 0})
        record.Add(PawnColor::RED, face);
    record.Add(PawnColor::GREEN, 2);
    EXPECT_EQ(record.Rolls(PawnColor::RED), 5);
    EXPECT_EQ(record.Sixes(PawnColor::RED), 3);
    EXPECT_EQ(record.AllFaces()[1], 1);
    EXPECT_EQ(DiceRecord::FromJson(record.ToJson()), record);
    EXPECT_EQ(DiceRecord::FromJson(nlohmann::json::parse(R"({"RED":[1,2],"BLUE":"x","TEAL":[1,1,1,1,1,1]})")),
              DiceRecord{});

    // Copies, moves and a cleared record each keep counting into their own entries.
    DiceRecord copy = record;
    copy.Add(PawnColor::RED, 1);
    record.Add(PawnColor::RED, 6);
    EXPECT_EQ(copy.Faces(PawnColor::RED), (DiceFaces{2, 0, 1, 0, 0, 3}));
    EXPECT_EQ(record.Faces(PawnColor::RED), (DiceFaces{1, 0, 1, 0, 0, 4}));
    DiceRecord moved = std::move(copy);
    moved.Add(PawnColor::RED, 2);
    copy.Add(PawnColor::RED, 5);
    EXPECT_EQ(moved.Faces(PawnColor::RED), (DiceFaces{2, 1, 1, 0, 0, 3}));
    EXPECT_EQ(copy.Faces(PawnColor::RED), (DiceFaces{0, 0, 0, 0, 1, 0}));
    record = moved;
    record.Add(PawnColor::RED, 4);
    moved.Clear();
    moved.Add(PawnColor::RED, 3);
    EXPECT_EQ(record.Faces(PawnColor::RED), (DiceFaces{2, 1, 1, 1, 0, 3}));
    EXPECT_EQ(moved.Faces(PawnColor::RED), (DiceFaces{0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(moved.Rolls(PawnColor::GREEN), 0);

    struct Case {
        DiceFaces faces;
        double statistic, pLow, pHigh;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0}, 0, 1, 1},
        {{100, 100, 100, 100, 100, 100}, 0, 1, 1},
        {{10, 20, 30, 40, 50, 60}, 50, 0, 1e-8},
        // A statistic of 2 with five degrees of freedom leaves 84.9% above it.
        {{110, 90, 100, 100, 100, 100}, 2, 0.849, 0.850},
    };
    for (const Case& c : cases) {
        const ChiSquareResult r = ChiSquareUniform(c.faces);
        EXPECT_NEAR(r.statistic, c.statistic, 1e-9);
        EXPECT_GE(r.pValue, c.pLow);
        EXPECT_LE(r.pValue, c.pHigh);
    }
}
