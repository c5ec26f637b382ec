// The --match start option.
#include "play/MatchStart.h"

#include <gtest/gtest.h>

using namespace Kelvane;
using namespace Kelvane::GamePlay;

TEST(MatchStartOption, AcceptsEveryKindAndExplainsWhatItRefuses) {
    struct Good {
        const char* option;
        PlayerType type;
        int seats;
        GameMode mode;
        PawnColor colour;
        bool team;
    };
    // An option is TYPE:SEATS:MODE with optional words after it. Upper case is accepted, a missing
    // colour means RED, and team may follow the mode directly without a colour between them.
    for (const Good& g :
         {Good{"computer:4:classic", PlayerType::COMPUTER, 4, GameMode::CLASSIC, PawnColor::RED, false},
          Good{"PVP:3:quick:blue", PlayerType::PVP, 3, GameMode::QUICK, PawnColor::BLUE, false},
          Good{"online:6:battle:pink:team", PlayerType::ONLINE, 6, GameMode::BATTLE, PawnColor::PINK, true},
          Good{"computer:2:mini", PlayerType::COMPUTER, 2, GameMode::MINI, PawnColor::RED, false},
          Good{"computer:4:classic:team", PlayerType::COMPUTER, 4, GameMode::CLASSIC, PawnColor::RED,
               true}}) {
        SCOPED_TRACE(g.option);
        std::string error;
        auto s = MatchStart::Parse(g.option, error);
        ASSERT_TRUE(s) << error;
        EXPECT_EQ(s->playerType, g.type);
        EXPECT_EQ(s->playerCount, g.seats);
        EXPECT_EQ(s->gameMode, g.mode);
        EXPECT_EQ(s->pawnColor, g.colour);
        EXPECT_EQ(s->isTeam, g.team);
        // The list holds all six colours whatever the seat count, so computer:2:mini has
        // playerCount 2 and still six entries.
        EXPECT_EQ(s->selectionPlayers.size(), 6u);
    }
    struct Bad {
        const char* option;
        const char* mentions; // the accepted values are named
    };
    // Some of these fail on a single unknown word or number. Others use parts that are valid alone
    // but clash: mini has no board for 5 seats, teams need 4 or 6, and pink, accepted with six
    // seats above, is refused with four. The message then names only the values that fit the rest
    // of the option.
    for (const Bad& b : {Bad{"computer", "TYPE:SEATS:MODE"}, Bad{"robot:4:classic", "computer, pvp, online"},
                         Bad{"computer:7:classic", "2, 3, 4, 5, 6"},
                         Bad{"computer:4:speedy", "classic, battle, quick, mini"},
                         Bad{"computer:4:classic:black", "red, blue"}, Bad{"computer:5:mini", "2, 3, 4"},
                         Bad{"computer:3:classic:team", "4, 6"},
                         Bad{"computer:4:classic:pink", "red, blue, yellow, green"}}) {
        SCOPED_TRACE(b.option);
        std::string error;
        EXPECT_FALSE(MatchStart::Parse(b.option, error));
        EXPECT_NE(error.find(b.mentions), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    }
}

TEST(MatchStartOption, CarriesTheDiceAndTheComputersLevel) {
    struct Case {
        const char* option;
        bool fair;
        ComputerLevel level;
        bool watch;
    };
    // The extra words are optional too: fair may come right after the mode, and a level left out
    // means NORMAL.
    for (const Case& c : {Case{"computer:4:classic", false, ComputerLevel::NORMAL, false},
                          Case{"computer:4:classic:fair", true, ComputerLevel::NORMAL, false},
                          Case{"computer:4:classic:blue:hard:fair", true, ComputerLevel::HARD, false},
                          Case{"computer:6:quick:pink:team:easy:watch", false, ComputerLevel::EASY, true}}) {
        SCOPED_TRACE(c.option);
        std::string error;
        // Watching is not part of the selection, so Parse hands it back through an optional third
        // argument that the other calls leave out.
        bool watch = false;
        auto s = MatchStart::Parse(c.option, error, &watch);
        ASSERT_TRUE(s) << error;
        EXPECT_EQ(s->fairDice, c.fair);
        EXPECT_EQ(s->computerLevel, c.level);
        EXPECT_EQ(watch, c.watch);
    }
    std::string error;
    // An unknown word in the level's place refuses the whole option instead of falling back to
    // NORMAL.
    EXPECT_FALSE(MatchStart::Parse("computer:4:classic:blue:expert", error));
    EXPECT_NE(error.find("easy, normal, hard"), std::string::npos) << error;
}
