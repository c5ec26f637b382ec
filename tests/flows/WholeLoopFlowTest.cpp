// The whole loop as a player lives it, on the real scenes, by taps: the game starts behind the
// loading screen into the lobby, "VS COMPUTER" opens the set-up, four seats and a colour are
// chosen, Play loads the four-seat board, the player rolls and moves by tapping the dice and a
// pawn while three computer seats play, the match ends on the game-over screen, and "LOBBY" brings
// the lobby back, with the coins as they were (a match against the computer costs and pays none),
// the statistics counting the match and no saved match left to resume.
//
// With LUDO_SCREENSHOTS set to a folder, the match, the game-over screen and the lobby after it
// are saved there as PNG files.
#include "app/GameStartup.h"
#include "app/SystemScene.h"
#include "lobby/PlayerDataManager.h"
#include "lobby/ui/MainMenu.h"
#include "lobby/ui/SelectionMenu.h"
#include "match/Pawn.h"
#include "match/Player.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/testing/Harness.h"
#include "platform/testing/HarnessPresentation.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "play/BoardManager.h"
#include "play/GameplayManager.h"
#include "play/MatchRunner.h"
#include "play/PlayerUI.h"
#include "profile/Player.h"
#include "results/GameOverMenu.h"
#include "results/GameplaySaveManager.h"
#include "rewards/DailyBonusManager.h"
#include "rewards/DailyBonusSystem.h"
#include "shell/LoadingMenu.h"
#include "shell/SceneController.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace Kelvane;
using Kelvane::GamePlay::GameOverMenu;
using Kelvane::GamePlay::GameplayManager;
using Kelvane::GamePlay::GameplaySaveManager;

namespace {

void Shot(engine::harness::Harness& h, const char* name) {
    const char* dir = std::getenv("LUDO_SCREENSHOTS");
    if (!dir || !*dir) return;
    EXPECT_TRUE(h.Screenshot(std::string(dir) + "/" + name + ".png"));
}

bool LobbyShown() {
    auto* cover = Common::LoadingMenu::Instance ? Common::LoadingMenu::Instance->canvasGroup.Get() : nullptr;
    return engine::SceneManager::GetSceneByName("Lobby") && cover && cover->alpha == 0;
}

class WholeLoopFlow : public ::testing::Test {
protected:
    void TearDown() override { GameplayManager::seams = {}; }
};

TEST_F(WholeLoopFlow, LobbySetUpMatchGameOverAndBackToTheLobby) {
    Common::SceneController::ResetServicesForTests();
    engine::harness::Harness h;
    engine::harness::AttachPresentation(h);
    GameStartup::RegisterBoardScenes();
    SystemScene::Register();
    SystemScene::shellOptions.ads = Ads::AdBehaviour::None;
    SystemScene::shellOptions.connectivity = false;
    SystemScene::shellOptions.music = false;
    ASSERT_TRUE(engine::SceneManager::LoadScene("SystemScene"));
    h.Step();
    ASSERT_TRUE(Common::LoadingMenu::isActive) << "the loading screen covers the start";
    ASSERT_TRUE(h.RunUntil(LobbyShown, 10, "the lobby shows"));

    PlayerDataManager* roster = PlayerDataManager::Instance;
    ASSERT_TRUE(roster);
    const int coins = roster->GetCurrency(CurrencyType::COIN);
    const Profile::GameplayInfo before = roster->GetPlayer("")->gameplayInfo;

    // The set-up: four seats, blue, Play.
    ASSERT_TRUE(h.Tap("Lobby/MainMenu/Play/Computer"));
    h.RunFor(0.5);
    ASSERT_TRUE(Lobby::SelectionMenu::Instance && Lobby::SelectionMenu::Instance->IsOpen());
    ASSERT_TRUE(h.Tap("Lobby/SelectionMenu/Popup/Content/Players/Row/Count4"));
    ASSERT_TRUE(h.Tap("Lobby/SelectionMenu/Popup/Content/Colors/Row/ColorBLUE"));
    h.RunFor(0.3);
    ASSERT_TRUE(h.Tap("Lobby/SelectionMenu/Popup/Content/Actions/Play"));

    // The board comes in behind the loading screen and the lobby goes.
    ASSERT_TRUE(h.RunUntil(
        [] {
            GameplayManager* m = GameplayManager::Instance;
            return m && m->allPlayers.size() == 4 && !engine::SceneManager::GetSceneByName("Lobby");
        },
        20, "the four-seat board replaces the lobby"));
    ASSERT_TRUE(h.RunUntil([] { return !Common::LoadingMenu::isActive; }, 10, "the loading screen goes"));
    GameplayManager& match = *GameplayManager::Instance;
    const engine::ObjectId matchId = match.Id();
    ASSERT_TRUE(match.selectionData);
    EXPECT_EQ(match.selectionData->playerType, PlayerType::COMPUTER);
    GamePlay::Player* me = match.allPlayers[0];
    EXPECT_FALSE(me->AI());
    EXPECT_EQ(me->PawnColor(), PawnColor::BLUE);
    for (size_t i = 1; i < match.allPlayers.size(); ++i)
        EXPECT_TRUE(match.allPlayers[i]->AI()) << "seat " << i;
    auto* board = dynamic_cast<GamePlay::BoardManager*>(match.boardManager);
    ASSERT_TRUE(board);

    // Played to its end: the player taps the dice when the panel waits, then a pawn it may move.
    int rolls = 0, moves = 0;
    bool shotTaken = false;
    const double end = engine::Time::timeAsDouble() + 4 * 3600;
    while (engine::Object::Alive(matchId) && !match.GameEnded() && engine::Time::timeAsDouble() < end) {
        for (GamePlay::PlayerUI* panel : board->PlayerUIList)
            if (panel && panel->Waiting() && panel->inputActive && h.Tap(panel->gameObject())) ++rolls;
        for (GamePlay::Pawn* pawn : me->allPawns)
            if (pawn->AcceptsTaps()) {
                if (!shotTaken && rolls > 3) {
                    h.Step(30); // let the pictures settle (the clock jumps while the match runs)
                    Shot(h, "loop_match");
                    shotTaken = true;
                }
                h.Tap(pawn->gameObject());
                if (!pawn->AcceptsTaps()) ++moves;
                break;
            }
        GamePlay::MatchRunner::Advance(h, 0.25);
    }
    ASSERT_TRUE(engine::Object::Alive(matchId));
    ASSERT_TRUE(match.GameEnded()) << "the match reaches its end";
    EXPECT_GT(rolls, 5) << "the player's dice were rolled by taps";
    EXPECT_GT(moves, 0) << "the player's pawns were moved by taps";
    EXPECT_EQ(match.playerWinners.size(), 4u) << "every seat is ranked";

    // The game-over screen, with the ranking and its buttons.
    ASSERT_TRUE(h.RunUntil([] { return GameOverMenu::Instance && GameOverMenu::Instance->isShow; }, 30,
                           "the game-over screen shows"));
    h.RunFor(3);
    Shot(h, "loop_game_over");
    const bool won = GameOverMenu::Instance->m_IsWin;
    EXPECT_EQ(won, me->winPosition == 1);
    EXPECT_FALSE(GameplaySaveManager::Instance->LoadActive(PlayerType::COMPUTER))
        << "an ended match is not offered";

    // The statistics count the match; the coins are as they were.
    const Profile::GameplayInfo& after = roster->GetPlayer("")->gameplayInfo;
    EXPECT_EQ(after.totalPlayedMatch, before.totalPlayedMatch + 1);
    EXPECT_EQ(after.fourPlayerPlayedMatch, before.fourPlayerPlayedMatch + 1);
    EXPECT_EQ(after.totalWinMatch, before.totalWinMatch + (won ? 1 : 0));
    EXPECT_EQ(after.fourPlayerWin, before.fourPlayerWin + (won ? 1 : 0));
    EXPECT_EQ(roster->GetCurrency(CurrencyType::COIN), coins);

    // "LOBBY": the board goes and the lobby shows again, ready for the next match.
    ASSERT_TRUE(h.Tap(GameOverMenu::Instance->m_LobbyButton.Get()->gameObject()));
    ASSERT_TRUE(
        h.RunUntil([] { return LobbyShown() && !GameplayManager::Instance; }, 20, "the lobby comes back"));
    // Back from a match, the day's bonus may be offered first; the player closes it.
    h.RunFor(1.5);
    if (DailyBonusManager* bonus = DailyBonusManager::Instance)
        if (DailyBonusSystem* popup = bonus->dailyBonusSystem.Get(); popup && popup->IsOpen()) {
            Shot(h, "loop_lobby_daily_bonus");
            ASSERT_TRUE(h.Tap(popup->closeButton.Get()->gameObject()));
            ASSERT_TRUE(h.RunUntil([popup] { return !popup->IsOpen(); }, 5, "the bonus popup closes"));
            h.RunFor(0.5);
        }
    Shot(h, "loop_lobby_again");
    EXPECT_EQ(roster->GetCurrency(CurrencyType::COIN), coins);
    EXPECT_FALSE(h.Find("Lobby/MainMenu/Play/Computer/ResumeTag")->activeInHierarchy())
        << "nothing to resume";
    ASSERT_TRUE(h.Tap("Lobby/MainMenu/Play/Computer")) << "the play buttons answer again";
    h.RunFor(0.5);
    EXPECT_TRUE(Lobby::SelectionMenu::Instance->IsOpen());
}

} // namespace
