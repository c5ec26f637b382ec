// The whole loop as a player lives it, on the real scenes, by taps: the game starts behind the
// loading screen into the lobby, "VS COMPUTER" opens the set-up, four seats and a colour are
// chosen, Play loads the four-seat board, the player rolls and moves by tapping the dice and a
// pawn while three computer seats play, the match ends on the game-over screen, and "LOBBY" brings
// the lobby back, with the coins as they were (a match against the computer costs and pays none),
// the statistics counting the match and no saved match left to resume.
//
// The same loop online: the entry fee is charged when the match starts and the prize of the place
// reached is paid on the game-over screen.
//
// With LUDO_SCREENSHOTS set to a folder, the match, the game-over screen and the lobby after it
// are saved there as PNG files.
#include "app/GameStartup.h"
#include "app/SystemScene.h"
#include "lobby/PlayerDataManager.h"
#include "lobby/PrizeTable.h"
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

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace Kelvane;
using Kelvane::GamePlay::GameOverMenu;
using Kelvane::GamePlay::GameplayManager;
using Kelvane::GamePlay::GameplaySaveManager;

namespace {

void LoopShot(engine::harness::Harness& h, const char* name) {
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
    void SetUp() override {
        Common::SceneController::ResetServicesForTests();
        h = std::make_unique<engine::harness::Harness>();
        engine::harness::AttachPresentation(*h);
        GameStartup::RegisterBoardScenes();
        SystemScene::Register();
        // No advert plays over the taps, and no request leaves the machine.
        SystemScene::shellOptions.ads = Ads::AdBehaviour::None;
        SystemScene::shellOptions.connectivity = false;
        SystemScene::shellOptions.music = false;
    }
    void TearDown() override {
        h.reset();
        GameplayManager::seams = {};
    }

    // Start-up into the lobby, behind the loading screen.
    void StartGame() {
        ASSERT_TRUE(engine::SceneManager::LoadScene("SystemScene"));
        h->Step();
        ASSERT_TRUE(Common::LoadingMenu::isActive) << "the loading screen covers the start";
        ASSERT_TRUE(h->RunUntil(LobbyShown, 10, "the lobby shows"));
        roster = PlayerDataManager::Instance;
        ASSERT_TRUE(roster);
    }

    // After Play (or play again): a new board comes in behind the loading screen, the lobby gone.
    void WaitForTheBoard(size_t seats, engine::ObjectId previous = {}) {
        ASSERT_TRUE(h->RunUntil(
            [seats, previous] {
                GameplayManager* m = GameplayManager::Instance;
                return m && m->Id() != previous && m->allPlayers.size() == seats &&
                       !engine::SceneManager::GetSceneByName("Lobby");
            },
            30, "the board replaces the lobby"));
        ASSERT_TRUE(
            h->RunUntil([] { return !Common::LoadingMenu::isActive; }, 10, "the loading screen goes"));
    }

    // Played to its end: the player taps the dice when the panel waits, then a pawn it may move.
    // With `autoPlay` the player hands its seat to the hard computer level once the match runs (taps
    // still answer whatever waits before that).
    void PlayByTaps(const char* shot, bool autoPlay = false) {
        GameplayManager& match = *GameplayManager::Instance;
        const engine::ObjectId matchId = match.Id();
        GamePlay::Player* me = match.allPlayers[0];
        if (autoPlay) {
            me->computerLevel = GamePlay::ComputerLevel::HARD;
            me->SetAI(true);
        }
        auto* board = dynamic_cast<GamePlay::BoardManager*>(match.boardManager);
        ASSERT_TRUE(board);
        int rolls = 0, moves = 0;
        bool shotTaken = false;
        const double end = engine::Time::timeAsDouble() + 4 * 3600;
        while (engine::Object::Alive(matchId) && !match.GameEnded() && engine::Time::timeAsDouble() < end) {
            for (GamePlay::PlayerUI* panel : board->PlayerUIList)
                if (panel && panel->Waiting() && panel->inputActive && h->Tap(panel->gameObject())) ++rolls;
            // The player races: of the pawns it may move, it taps the one furthest along.
            GamePlay::Pawn* pick = nullptr;
            for (GamePlay::Pawn* pawn : me->allPawns)
                if (pawn->AcceptsTaps() && (!pick || pawn->PointIndex > pick->PointIndex)) pick = pawn;
            if (pick) {
                if (!shotTaken && rolls > 3) {
                    h->Step(30); // let the pictures settle (the clock jumps while the match runs)
                    LoopShot(*h, shot);
                    shotTaken = true;
                }
                h->Tap(pick->gameObject());
                if (!pick->AcceptsTaps()) ++moves;
            }
            GamePlay::MatchRunner::Advance(*h, 0.25);
        }
        ASSERT_TRUE(engine::Object::Alive(matchId));
        ASSERT_TRUE(match.GameEnded())
            << "the match reaches its end; " << rolls << " rolls, " << moves << " moves, " << match.turnCount
            << " turns, at " << engine::Time::timeAsDouble() << " s";
        if (!autoPlay) {
            EXPECT_GT(rolls, 5) << "the player's dice were rolled by taps";
            EXPECT_GT(moves, 0) << "the player's pawns were moved by taps";
        }
        EXPECT_EQ(match.playerWinners.size(), match.allPlayers.size()) << "every seat is ranked";
        myPlace = me->winPosition;
        ASSERT_TRUE(h->RunUntil([] { return GameOverMenu::Instance && GameOverMenu::Instance->isShow; }, 30,
                                "the game-over screen shows"));
    }

    // "LOBBY": the board goes and the lobby shows again (after the day's bonus, which the player
    // closes when it is offered).
    void BackToTheLobby(const char* shot) {
        ASSERT_TRUE(h->Tap(GameOverMenu::Instance->m_LobbyButton.Get()->gameObject()));
        ASSERT_TRUE(h->RunUntil([] { return LobbyShown() && !GameplayManager::Instance; }, 20,
                                "the lobby comes back"));
        h->RunFor(1.5);
        if (DailyBonusManager* bonus = DailyBonusManager::Instance)
            if (DailyBonusSystem* popup = bonus->dailyBonusSystem.Get(); popup && popup->IsOpen()) {
                ASSERT_TRUE(h->Tap(popup->closeButton.Get()->gameObject()));
                ASSERT_TRUE(h->RunUntil([popup] { return !popup->IsOpen(); }, 5, "the bonus popup closes"));
                h->RunFor(0.5);
            }
        LoopShot(*h, shot);
    }

    std::unique_ptr<engine::harness::Harness> h;
    PlayerDataManager* roster = nullptr;
    int myPlace = -1;
};

TEST_F(WholeLoopFlow, LobbySetUpMatchGameOverAndBackToTheLobby) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    const int coins = roster->GetCurrency(CurrencyType::COIN);
    const Profile::GameplayInfo before = roster->GetPlayer("")->gameplayInfo;

    // The set-up: four seats, blue, Play.
    ASSERT_TRUE(h->Tap("Lobby/MainMenu/Play/Computer"));
    h->RunFor(0.5);
    ASSERT_TRUE(Lobby::SelectionMenu::Instance && Lobby::SelectionMenu::Instance->IsOpen());
    ASSERT_TRUE(h->Tap("Lobby/SelectionMenu/Popup/Content/Players/Row/Count4"));
    ASSERT_TRUE(h->Tap("Lobby/SelectionMenu/Popup/Content/Colors/Row/ColorBLUE"));
    h->RunFor(0.3);
    ASSERT_TRUE(h->Tap("Lobby/SelectionMenu/Popup/Content/Actions/Play"));
    ASSERT_NO_FATAL_FAILURE(WaitForTheBoard(4));
    GameplayManager& match = *GameplayManager::Instance;
    ASSERT_TRUE(match.selectionData);
    EXPECT_EQ(match.selectionData->playerType, PlayerType::COMPUTER);
    EXPECT_FALSE(match.allPlayers[0]->AI());
    EXPECT_EQ(match.allPlayers[0]->PawnColor(), PawnColor::BLUE);
    for (size_t i = 1; i < match.allPlayers.size(); ++i)
        EXPECT_TRUE(match.allPlayers[i]->AI()) << "seat " << i;

    ASSERT_NO_FATAL_FAILURE(PlayByTaps("loop_match"));
    h->RunFor(3);
    LoopShot(*h, "loop_game_over");
    const bool won = GameOverMenu::Instance->m_IsWin;
    EXPECT_EQ(won, myPlace == 1);
    EXPECT_FALSE(GameplaySaveManager::Instance->LoadActive(PlayerType::COMPUTER))
        << "an ended match is not offered";

    // The statistics count the match; the coins are as they were.
    const Profile::GameplayInfo& after = roster->GetPlayer("")->gameplayInfo;
    EXPECT_EQ(after.totalPlayedMatch, before.totalPlayedMatch + 1);
    EXPECT_EQ(after.fourPlayerPlayedMatch, before.fourPlayerPlayedMatch + 1);
    EXPECT_EQ(after.totalWinMatch, before.totalWinMatch + (won ? 1 : 0));
    EXPECT_EQ(after.fourPlayerWin, before.fourPlayerWin + (won ? 1 : 0));
    EXPECT_EQ(roster->GetCurrency(CurrencyType::COIN), coins);

    ASSERT_NO_FATAL_FAILURE(BackToTheLobby("loop_lobby_again"));
    EXPECT_EQ(roster->GetCurrency(CurrencyType::COIN), coins);
    EXPECT_FALSE(h->Find("Lobby/MainMenu/Play/Computer/ResumeTag")->activeInHierarchy())
        << "nothing to resume";
    ASSERT_TRUE(h->Tap("Lobby/MainMenu/Play/Computer")) << "the play buttons answer again";
    h->RunFor(0.5);
    EXPECT_TRUE(Lobby::SelectionMenu::Instance->IsOpen());
}

TEST_F(WholeLoopFlow, OnlineTheFeeIsChargedAndThePrizeOfThePlaceIsPaid) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    int coins = roster->GetCurrency(CurrencyType::COIN);

    // Four seats at the first fee; three of the four places are paid.
    ASSERT_TRUE(h->Tap("Lobby/MainMenu/Play/Online"));
    h->RunFor(0.5);
    ASSERT_TRUE(h->Tap("Lobby/SelectionMenu/Popup/Content/Players/Row/Count4"));
    h->RunFor(0.3);
    const auto chosen = Lobby::SelectionMenu::Instance->selectionData;
    ASSERT_TRUE(chosen);
    const int fee = chosen->entryFeeAmount;
    ASSERT_GT(fee, 0);
    ASSERT_TRUE(h->Tap("Lobby/SelectionMenu/Popup/Content/Actions/Play"));

    // Played until a place that pays, again and again with "PLAY AGAIN" (each match charges anew);
    // the player lets the hard computer level play its seat, which keeps the matches few.
    bool paid = false;
    engine::ObjectId previous;
    for (int round = 0; round < 5 && !paid; ++round) {
        SCOPED_TRACE(::testing::Message() << "match " << round + 1);
        ASSERT_GE(coins, fee);
        ASSERT_NO_FATAL_FAILURE(WaitForTheBoard(4, previous));
        previous = GameplayManager::Instance->Id();
        EXPECT_EQ(GameplayManager::Instance->selectionData->playerType, PlayerType::ONLINE);
        coins -= fee;
        ASSERT_TRUE(h->RunUntil([&] { return roster->GetCurrency(CurrencyType::COIN) == coins; }, 30,
                                "the fee is charged"));

        ASSERT_NO_FATAL_FAILURE(
            PlayByTaps(round == 0 ? "loop_online_match" : "loop_online_match_again", true));
        const int prize =
            std::max(0, PrizeTable::PrizeOf(*GameplayManager::Instance->selectionData, myPlace - 1));
        coins += prize;
        // The prize lands with the coin fly on the game-over screen.
        ASSERT_TRUE(h->RunUntil([&] { return roster->GetCurrency(CurrencyType::COIN) == coins; }, 30,
                                "the prize of the place is paid"));
        h->RunFor(3);
        EXPECT_EQ(roster->GetCurrency(CurrencyType::COIN), coins) << "paid once";
        EXPECT_FALSE(GameplaySaveManager::Instance->LoadActive(PlayerType::ONLINE))
            << "online is never saved";
        paid = prize > 0;
        if (paid) {
            LoopShot(*h, "loop_online_game_over");
        } else {
            ASSERT_TRUE(h->Tap(GameOverMenu::Instance->m_PlayAgainButton.Get()->gameObject()));
        }
    }
    ASSERT_TRUE(paid) << "a paid place within five matches";

    ASSERT_NO_FATAL_FAILURE(BackToTheLobby("loop_online_lobby_again"));
    EXPECT_EQ(roster->GetCurrency(CurrencyType::COIN), coins);
}

} // namespace
