// The match manager: seats and names, starting positions, the turn loop, finishing, ranking, the
// end of a match and the counters kept between matches, leaving and replaying.
#include "PlayFixture.h"

#include "match/Pawn.h"
#include "match/Player.h"
#include "match/Point.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Preferences.h"
#include "play/IBoardManager.h"
#include "play/MatchScene.h"
#include "play/PlayerUI.h"
#include "shell/GameplaySettingHelper.h"
#include "shell/ShakeDetector.h"

#include <gtest/gtest.h>

using namespace Kelvane;
using namespace Kelvane::GamePlay;
using Kelvane::GamePlay::testing::Config;
using Kelvane::GamePlay::testing::PlayFixture;

namespace {

// Goes through allPlayers in seat order, so an expected list checks who sits where as well as the
// text of each name.
std::vector<std::string> Names(GameplayManager& m) {
    std::vector<std::string> out;
    for (Player* p : m.allPlayers)
        out.push_back(p->PlayerData.PlayerName());
    return out;
}

// Keeps the same order as Names, so entry i of both lists speaks of the same seat.
std::vector<bool> Computers(GameplayManager& m) {
    std::vector<bool> out;
    for (Player* p : m.allPlayers)
        out.push_back(p->AI());
    return out;
}

// Keeps the order of the datas, best place first, so one comparison checks the whole ranking.
std::vector<PawnColor> Ranking(const std::vector<PlayerData>& datas) {
    std::vector<PawnColor> out;
    for (const PlayerData& d : datas)
        out.push_back(d.pawnColor);
    return out;
}

} // namespace

TEST(MatchManager, SeatsAreNamedAndPlayedByKind) {
    struct Case {
        const char* what;
        std::shared_ptr<SelectionData> config;
        std::vector<std::string> names;
        std::vector<bool> computer;
    };
    auto pvp = Config(PlayerType::PVP, 3);
    // Replaces the seats the helper filled in. BLUE's name is left empty to show that such a seat
    // falls back to the name of its colour, while Ann and Bo keep theirs.
    pvp->selectionPlayers = {{PawnColor::RED, "Ann"}, {PawnColor::BLUE, ""}, {PawnColor::YELLOW, "Bo"}};
    auto team = Config(PlayerType::COMPUTER, 4, GameMode::CLASSIC, true);
    // In a computer match seat 0 is the human, named YOU whatever its colour. Team letters
    // alternate round the board, so seats 0 and 2 are A and seats 1 and 3 are B. With two seats
    // the second one is YELLOW, not BLUE, because partners at a small table face each other.
    const Case cases[] = {
        {"computer",
         Config(PlayerType::COMPUTER, 4),
         {"YOU", "BLUE", "YELLOW", "GREEN"},
         {false, true, true, true}},
        {"pass and play, an empty name", pvp, {"Ann", "BLUE", "Bo"}, {false, false, false}},
        {"teams", team, {"YOU (A)", "BLUE (B)", "YELLOW (A)", "GREEN (B)"}, {false, true, true, true}},
        {"two seats sit opposite", Config(PlayerType::COMPUTER, 2), {"YOU", "YELLOW"}, {false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayFixture f(c.config);
        ASSERT_TRUE(f.StartMatch());
        EXPECT_EQ(Names(f.Manager()), c.names);
        EXPECT_EQ(Computers(f.Manager()), c.computer);
        // Four pawns a seat: 16 for four seats, 12 for three, 8 for two.
        EXPECT_EQ(f.Manager().allPawns.size(), c.names.size() * 4);
    }
}

TEST(MatchManager, QuickAndBattleStartWithPawnsOnTheirStartPoints) {
    struct Case {
        GameMode mode;
        // -1 is a pawn still waiting in its slot, 0 a pawn standing on its start point.
        std::vector<int> indices; // of every seat's pawns
        bool slotsShown;
    };
    // CLASSIC starts with no pawn out, QUICK with the first two and BATTLE with all four. In
    // BATTLE no pawn waits at the start, and the slots are hidden.
    const Case cases[] = {{GameMode::CLASSIC, {-1, -1, -1, -1}, true},
                          {GameMode::QUICK, {0, 0, -1, -1}, true},
                          {GameMode::BATTLE, {0, 0, 0, 0}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.mode));
        PlayFixture f(Config(PlayerType::COMPUTER, 4, c.mode));
        ASSERT_TRUE(f.StartMatch());
        for (Player* p : f.Manager().allPlayers) {
            std::vector<int> indices;
            for (Pawn* pawn : p->allPawns)
                indices.push_back(pawn->PointIndex);
            EXPECT_EQ(indices, c.indices) << ToString(p->PawnColor());
            // The last pawn is the one to look at: in QUICK it still waits in its slot, so the
            // slot has to be visible.
            EXPECT_EQ(p->allPawns[3]->DeathPoint.Get()->gameObject().activeSelf(), c.slotsShown);
        }
        // The match length is in seconds and is set for BATTLE alone, 420 for four seats. The
        // other modes leave it at 0.
        EXPECT_EQ(f.Manager().battleMarchTime, c.mode == GameMode::BATTLE ? 7 * 60 : 0);
    }
}

TEST(MatchManager, TheTurnPassesOnAfterThePauseAndASixRollsAgain) {
    PlayFixture f(Config(PlayerType::COMPUTER, 4));
    ASSERT_TRUE(f.StartMatch());
    GameplayManager& m = f.Manager();
    for (Player* p : m.allPlayers)
        p->SetAI(true);
    // Watch the seat to play at every start of a roll.
    std::vector<int> seats;
    std::vector<double> handOvers;
    // The watcher below reads currentPlayer on its first new roll, so the match must have picked a
    // seat before it starts.
    ASSERT_TRUE(f.RunUntil([&] { return m.currentPlayer != nullptr; }));
    int lastRolls = 0;
    ASSERT_TRUE(f.RunUntil(
        [&] {
            // The condition is tested again and again while the clock runs. Comparing the roll
            // count records each roll once, however often the test happens between two rolls.
            if (m.RollCount() != lastRolls) {
                lastRolls = m.RollCount();
                seats.push_back(m.currentPlayer->PlayerIndex);
            }
            return seats.size() >= 30;
        },
        1200));
    // Seats follow the board's turn order, each keeping the dice only after a six (or a capture or
    // a pawn home); every seat gets the dice.
    int changes = 0;
    // Equal neighbours mean the seat kept the dice and are passed over. For seats 0, 0, 1 only the
    // last step is a change, and it must be (0 + 1) % 4 = 1; after seat 3 the rest wraps to seat
    // 0.
    for (size_t i = 1; i < seats.size(); ++i)
        if (seats[i] != seats[i - 1]) {
            ++changes;
            EXPECT_EQ(seats[i], (seats[i - 1] + 1) % 4) << "roll " << i;
        }
    // Eight hand-overs are two full rounds of four seats, so the order check above cannot pass on
    // a run in which the dice hardly moved.
    EXPECT_GE(changes, 8);
    // turnCount counts hand-overs, not rolls. The two agree because recording stops on a roll,
    // before the dice can pass on again.
    EXPECT_EQ(m.turnCount, changes);
}

TEST(MatchManager, ASeatThatFinishesIsRankedAndLeavesTheTurnOrder) {
    PlayFixture f(Config(PlayerType::COMPUTER, 4));
    ASSERT_TRUE(f.StartMatch());
    GameplayManager& m = f.Manager();
    Player* blue = m.allPlayers[1];
    // Gives BLUE the turn, since the case of interest is a seat that finishes while it is playing.
    m.currentPlayerIndex = 1;
    m.PlayerWinner(blue);
    EXPECT_TRUE(blue->isWinner);
    EXPECT_EQ(blue->winPosition, 1);
    EXPECT_EQ(blue->CompletePercent(), 100);
    EXPECT_EQ(m.activePlayers.size(), 3u);
    // Removing BLUE leaves RED, YELLOW, GREEN, so the index steps back from 1 to 0. NextPlayer
    // then moves it to 1, which is YELLOW. Had it stayed at 1, the next step would land on GREEN
    // and YELLOW would lose a turn.
    EXPECT_EQ(m.currentPlayerIndex, 0); // the seat after the finished one plays next
    m.NextPlayer();
    // currentPlayerIndex is a place in activePlayers, which shrinks as seats finish. Used on
    // allPlayers it would name BLUE here.
    EXPECT_EQ(m.activePlayers[size_t(m.currentPlayerIndex)]->PawnColor(), PawnColor::YELLOW);
    EXPECT_FALSE(m.isGameOver);
    EXPECT_NE(m.winColor, PawnColor::BLUE);
    for (Pawn* p : blue->allPawns)
        EXPECT_EQ(p->transform().localScale().x, 0) << "finished pawns leave the board";
}

TEST(MatchManager, AMatchEndsBySeatsByTeamsAndByTheLocalPlayersFinish) {
    struct Case {
        const char* what;
        std::shared_ptr<SelectionData> config;
        std::vector<int> finishers; // seats in finishing order
        bool over;                  // after the last finisher
        std::vector<PawnColor> ranking;
        bool winner;
    };
    const PawnColor R = PawnColor::RED, B = PawnColor::BLUE, Y = PawnColor::YELLOW, G = PawnColor::GREEN,
                    P = PawnColor::PINK, U = PawnColor::PURPLE;
    // Without teams, finishers come first in finishing order and the rest follow: seats 2 then 0
    // give Y, R, then B, G. With teams the winning team comes first as a whole, so GREEN, third to
    // finish, ranks above RED, who was second. With six seats, 0 and 3 are one team and 1 and 4
    // another; the team still playing takes the last two places.
    const Case cases[] = {
        {"computer: the human first wins", Config(PlayerType::COMPUTER, 4), {0}, true, {R, B, Y, G}, true},
        {"computer: the human after a computer loses",
         Config(PlayerType::COMPUTER, 4),
         {2, 0},
         true,
         {Y, R, B, G},
         false},
        {"computer: a computer seat alone does not end it",
         Config(PlayerType::COMPUTER, 4),
         {1},
         false,
         {},
         false},
        {"pass and play, three seats", Config(PlayerType::PVP, 3), {1, 2}, true, {B, Y, R}, true},
        {"teams of four: the second of a team ends it",
         Config(PlayerType::COMPUTER, 4, GameMode::CLASSIC, true),
         {1, 0, 3},
         true,
         {B, G, R, Y},
         false},
        {"teams of six: two teams home",
         Config(PlayerType::COMPUTER, 6, GameMode::CLASSIC, true),
         {0, 3, 1, 4},
         true,
         {R, Y, G, B, P, U},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayFixture f(c.config);
        ASSERT_TRUE(f.StartMatch());
        GameplayManager& m = f.Manager();
        for (int seat : c.finishers) {
            // Checked before each finisher, so the match has to end exactly at the last one in the
            // list and not earlier.
            ASSERT_FALSE(m.isGameOver);
            m.PlayerWinner(m.GetPlayer(seat));
        }
        EXPECT_EQ(m.isGameOver, c.over);
        // A match that goes on has no final ranking yet, so there is nothing more to compare.
        if (!c.over) continue;
        EXPECT_EQ(Ranking(m.winnerPlayerDatas), c.ranking);
        EXPECT_EQ(m.isPlayerWinner, c.winner);
        // isGameOver is set at once, but the result is shown only after a short delay, so the
        // clock has to run before lastGameOver is filled.
        ASSERT_TRUE(f.RunUntil([&] { return f.gameOverShown > 0; }, 5));
        EXPECT_EQ(Ranking(f.lastGameOver.winnerPlayerDatas), c.ranking);
        EXPECT_EQ(f.lastGameOver.isPlayerWinner, c.winner);
    }
}

TEST(MatchManager, TeamMatesShareTheirTeamsRank) {
    PlayFixture f(Config(PlayerType::COMPUTER, 4, GameMode::CLASSIC, true));
    ASSERT_TRUE(f.StartMatch());
    GameplayManager& m = f.Manager();
    m.PlayerWinner(m.GetPlayer(1)); // BLUE, team B
    m.PlayerWinner(m.GetPlayer(3)); // GREEN, team B: the team is home
    ASSERT_TRUE(m.isGameOver);
    // BLUE finished before GREEN, yet both hold place 1. RED and YELLOW share place 2 although
    // neither of them finished.
    for (int seat : {1, 3})
        EXPECT_EQ(m.GetPlayer(seat)->teamWinPosition, 1);
    for (int seat : {0, 2})
        EXPECT_EQ(m.GetPlayer(seat)->teamWinPosition, 2);
    ASSERT_EQ(m.winPlayerGroupDatas.size(), 2u);
    EXPECT_EQ(m.winPlayerGroupDatas[0].playerGroup, PlayerGroup::TEAM_B);
}

TEST(MatchManager, BattleEndsOnTheClockRankedByCaptures) {
    PlayFixture f(Config(PlayerType::COMPUTER, 4, GameMode::BATTLE));
    ASSERT_TRUE(f.StartMatch());
    GameplayManager& m = f.Manager();
    // Progress order RED, BLUE, YELLOW, GREEN; captures 2, 5, 5, 0.
    const int kills[] = {2, 5, 5, 0};
    // Progress only breaks ties. BLUE and YELLOW both have 5 captures, and 30 against 20 puts BLUE
    // first. RED leads on progress with 40 but has 2 captures and comes third.
    const float progress[] = {40, 30, 20, 10};
    // Stop the turns so that the clock alone ends the match.
    for (Player* p : m.allPlayers)
        p->SetAI(false);
    for (int i = 0; i < 4; ++i) {
        m.GetPlayer(i)->SetPawnKillCount(kills[i]);
        // Progress is written straight into the field, as no pawn has been moved to earn it.
        m.GetPlayer(i)->m_CompletePercent = progress[i];
    }
    m.playTime = float(m.battleMarchTime) - 2;
    m.GameOver();
    EXPECT_EQ(Ranking(m.winnerPlayerDatas),
              (std::vector<PawnColor>{PawnColor::BLUE, PawnColor::YELLOW, PawnColor::RED, PawnColor::GREEN}));
    // The local player is RED, in third place.
    EXPECT_FALSE(m.isPlayerWinner);
}

TEST(MatchManager, TheBattleClockEndsTheMatch) {
    PlayFixture f(Config(PlayerType::COMPUTER, 2, GameMode::BATTLE));
    ASSERT_TRUE(f.StartMatch());
    GameplayManager& m = f.Manager();
    for (Player* p : m.allPlayers)
        p->SetAI(true);
    // Two seats play for 300 seconds, so the limit leaves 30 to spare.
    ASSERT_TRUE(f.RunUntil([&] { return m.isGameOver; }, 5 * 60 + 30));
    // The match ends when the clock has gone past its limit, at second 301, not when it reaches
    // 300.
    EXPECT_EQ(int(m.playTime), 5 * 60 + 1);
    EXPECT_EQ(m.winnerPlayerDatas.size(), 2u);
}

TEST(MatchManager, BattleTeamsAreRankedByTheirCapturesTogether) {
    PlayFixture f(Config(PlayerType::COMPUTER, 4, GameMode::BATTLE, true));
    ASSERT_TRUE(f.StartMatch());
    GameplayManager& m = f.Manager();
    // RED has the most captures of any single seat, so ranking by the best seat would put team A
    // first; only the sum gives team B the win.
    const int kills[] = {3, 2, 0, 2}; // team A (seats 0, 2): 3; team B (1, 3): 4
    for (int i = 0; i < 4; ++i)
        m.GetPlayer(i)->SetPawnKillCount(kills[i]);
    m.GameOver();
    ASSERT_EQ(m.winPlayerGroupDatas.size(), 2u);
    EXPECT_EQ(m.winPlayerGroupDatas[0].playerGroup, PlayerGroup::TEAM_B);
    EXPECT_FALSE(m.isPlayerWinner);
}

TEST(MatchManager, QuickSeatsFinishWithTheirFirstPawnHome) {
    PlayFixture f(Config(PlayerType::COMPUTER, 4, GameMode::QUICK));
    ASSERT_TRUE(f.StartMatch());
    GameplayManager& m = f.Manager();
    Player* you = m.GetPlayer(0);
    EXPECT_FALSE(m.SeatFinished(*you));
    // currentPawns holds the pawns still to be brought home, so taking one out stands for its
    // arrival. allPawns keeps all four, and three left in play are enough for a QUICK seat to be
    // done.
    std::erase(you->currentPawns, you->allPawns[0]);
    EXPECT_TRUE(m.SeatFinished(*you));
}

TEST(MatchManager, CountersAreKeptBetweenMatches) {
    // One fixture serves all three matches, so the counters carry over from each to the next.
    PlayFixture f(Config(PlayerType::COMPUTER, 4));
    EXPECT_EQ(GameplayManager::totalGameOverCount(), 0);
    struct Step {
        std::vector<int> finishers;
        int total, streak;
    };
    // A win, a win, then a loss: the streak grows and falls back; every end counts.
    const Step steps[] = {{{0}, 1, 1}, {{0}, 2, 2}, {{1, 0}, 3, 0}};
    // Starts the losses above zero; otherwise the last check would pass even if nothing had ever
    // cleared them.
    engine::Preferences::SetInt(GameplayManager::kPlayerLossCount, 4);
    for (const Step& s : steps) {
        ASSERT_TRUE(f.StartMatch());
        GameplayManager& m = f.Manager();
        for (int seat : s.finishers)
            m.PlayerWinner(m.GetPlayer(seat));
        ASSERT_TRUE(m.isGameOver);
        EXPECT_EQ(GameplayManager::totalGameOverCount(), s.total);
        EXPECT_EQ(GameplayManager::playerWinCount(), s.streak);
        // isGameOver comes first and GameEnded follows after the end delay. Waiting for it lets
        // each match close before the next one starts.
        ASSERT_TRUE(f.RunUntil([&] { return m.GameEnded(); }, 5));
        EXPECT_EQ(m.GetGameplayInfo(true).playerWinCount, s.streak);
    }
    EXPECT_EQ(GameplayManager::playerLossCount(), 0) << "a win clears the losses";
}

TEST(MatchManager, LeavingGoesToTheLobbyAndReplayingReloadsTheSameMatch) {
    PlayFixture f(Config(PlayerType::COMPUTER, 4, GameMode::QUICK, false, PawnColor::GREEN));
    ASSERT_TRUE(f.StartMatch());
    GameplayManager* first = &f.Manager();
    // The id is kept by value because the reload replaces the manager. Comparing ids also tells
    // the two apart if the new one lands at the old address.
    const engine::ObjectId firstId = first->Id();
    first->PlayerWinner(first->GetPlayer(0));
    ASSERT_TRUE(f.RunUntil([&] { return f.gameOverShown > 0; }, 5));
    f.lastGameOver.onPlayAgain(true);
    EXPECT_EQ(f.reloads, 1);
    // During the reload there may be no manager, then one whose seats are not yet built. The wait
    // ends only when a different manager has its players.
    ASSERT_TRUE(f.RunUntil([&] {
        return GameplayManager::Instance && GameplayManager::Instance->Id() != firstId &&
               !GameplayManager::Instance->allPlayers.empty();
    }));
    GameplayManager& again = f.Manager();
    // Compares pointers: the replay uses the very same selection object, which is how GREEN stays
    // at seat 0.
    EXPECT_EQ(again.selectionData, f.config);
    EXPECT_EQ(again.GetPlayer(0)->PawnColor(), PawnColor::GREEN);
    EXPECT_FALSE(again.isGameOver);
    again.OnPlayAgain(false);
    EXPECT_EQ(f.lobbyOpened, 1);
}

TEST(MatchManager, FollowsTheMatchSettingsAndRollsOnAShake) {
    PlayFixture f(Config(PlayerType::COMPUTER, 4));
    // Both helpers exist before the match starts, and the two Instance checks below make sure the
    // match meets these objects and no others.
    auto* settings = engine::GameObject::Create("Settings")->AddComponent<Common::GameplaySettingHelper>();
    auto* shake = engine::GameObject::Create("Shake")->AddComponent<Common::ShakeDetector>();
    ASSERT_TRUE(f.StartMatch());
    ASSERT_EQ(Common::GameplaySettingHelper::Instance, settings);
    ASSERT_EQ(Common::ShakeDetector::Instance, shake);
    GameplayManager& m = f.Manager();
    PlayerUI* local = m.boardManager->GetPlayerUI(m.GetPlayer(0)->PlayerPosition(), false);
    // A shake can only roll dice that are waiting for the local player, so the test first runs up
    // to that moment.
    ASSERT_TRUE(f.RunUntil([&] { return local->Waiting(); }, 5));
    EXPECT_FALSE(shake->isActive);

    // Switched off, a shake does nothing; switched on, it rolls the waiting dice as a tap would.
    Common::ShakeDetector::OnDeviceShakeEvent.Invoke();
    EXPECT_TRUE(local->Waiting());
    settings->gameplaySettingData.shakeToRoll = true;
    settings->gameplaySettingData.hintActive = true;
    // Writing the data alone tells nobody. The event carries it to the match, which updates its
    // own copy and switches the shake detector.
    settings->OnValueChanged.Invoke(settings->gameplaySettingData);
    EXPECT_TRUE(shake->isActive);
    EXPECT_TRUE(m.gameplaySettingData.hintActive);
    Common::ShakeDetector::OnDeviceShakeEvent.Invoke();
    // No time passes between the shake and this check, so the roll has to start within the event
    // itself.
    EXPECT_FALSE(local->Waiting());

    // The setting must also work in the other direction while a match is running.
    settings->gameplaySettingData.shakeToRoll = false;
    settings->OnValueChanged.Invoke(settings->gameplaySettingData);
    EXPECT_FALSE(shake->isActive);
}
