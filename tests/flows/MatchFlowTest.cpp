// Whole matches, computer against computer, on every board kind and in every mode: each one reaches
// its end, ranks every seat and asks for the game-over screen.
#include "../play/PlayFixture.h"

#include "match/GameUtility.h"
#include "play/MatchRunner.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Kelvane;
using namespace Kelvane::GamePlay;
using Kelvane::GamePlay::testing::Config;
using Kelvane::GamePlay::testing::PlayFixture;

TEST(MatchFlow, EveryBoardAndModePlaysToTheGameOverScreen) {
    struct Case {
        int seats;
        GameMode mode;
        bool team;
        PawnColor colour;
    };
    const Case cases[] = {
        {4, GameMode::CLASSIC, false, PawnColor::RED},    {4, GameMode::QUICK, false, PawnColor::GREEN},
        {4, GameMode::BATTLE, false, PawnColor::BLUE},    {4, GameMode::CLASSIC, true, PawnColor::YELLOW},
        {2, GameMode::CLASSIC, false, PawnColor::RED},    {3, GameMode::QUICK, false, PawnColor::RED},
        {2, GameMode::MINI, false, PawnColor::BLUE},      {4, GameMode::MINI, false, PawnColor::RED},
        {5, GameMode::CLASSIC, false, PawnColor::PURPLE}, {5, GameMode::BATTLE, false, PawnColor::RED},
        {6, GameMode::CLASSIC, false, PawnColor::PINK},   {6, GameMode::QUICK, true, PawnColor::RED},
    };
    for (const Case& c : cases) {
        auto config = Config(PlayerType::COMPUTER, c.seats, c.mode, c.team, c.colour);
        SCOPED_TRACE(::testing::Message()
                     << c.seats << " seats " << ToString(c.mode) << (c.team ? " team" : "") << " on "
                     << ToString(GameUtility::GetBoardType(*config)));
        PlayFixture f(config);
        MatchRunner runner(f.harness());
        const MatchRunner::Result r = runner.Play(config);
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(f.gameOverShown, 1);
        EXPECT_EQ(int(f.lastGameOver.winnerPlayerDatas.size()), c.seats);
        EXPECT_EQ(int(r.rankingColours.size()), c.seats);
        std::vector<PawnColor> seen = r.rankingColours;
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end()) << "every seat ranked once";
        EXPECT_GT(r.rolls, 10);
        int faces = 0;
        for (int n : r.dice)
            faces += n;
        // A roll still tumbling when the clock ends the match is not counted as a face.
        EXPECT_LE(r.rolls - faces, 1);
        EXPECT_GE(r.rolls - faces, 0);
        // The dice record handed to the game-over screen holds exactly the faces that were played,
        // each under a seat of the match.
        const DiceFaces recorded = f.lastGameOver.diceRecord.AllFaces();
        for (size_t k = 0; k < 6; ++k)
            EXPECT_EQ(recorded[k], r.dice[k]) << "face " << k + 1;
        for (const auto& [colour, seatFaces] : f.lastGameOver.diceRecord.BySeat())
            EXPECT_NE(std::find(seen.begin(), seen.end(), colour), seen.end()) << ToString(colour);
        if (c.mode == GameMode::BATTLE) {
            EXPECT_GT(r.virtualSeconds, 60.0 * (c.seats + 3));
        }
    }
}
