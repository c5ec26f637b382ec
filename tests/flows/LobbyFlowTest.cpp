// From start-up to the lobby and into a match set-up, as a player does it: the system scene covers
// the screen, the lobby loads behind the loading screen, a tap on a play button opens the set-up,
// taps choose the seats, and Play hands the match to the board scene.
//
// With LUDO_SCREENSHOTS set to a folder, the loading screen, the lobby and the set-up popup are
// saved there as PNG files.
#include "app/SystemScene.h"
#include "lobby/SelectionManager.h"
#include "lobby/ui/SelectionMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/testing/Harness.h"
#include "platform/testing/HarnessPresentation.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiMath.h"
#include "shell/LoadingMenu.h"
#include "shell/SceneController.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace Kelvane;

namespace {

void Shot(engine::harness::Harness& h, const char* name) {
    const char* dir = std::getenv("LUDO_SCREENSHOTS");
    if (!dir || !*dir) return;
    EXPECT_TRUE(h.Screenshot(std::string(dir) + "/" + name + ".png"));
}

TEST(LobbyFlow, StartUpIntoTheLobbyAndSetUpAMatchByTapping) {
    Common::SceneController::ResetServicesForTests();
    engine::harness::Harness h;
    engine::harness::AttachPresentation(h);
    SystemScene::Register();
    // No advert plays over the taps, and no request leaves the machine.
    SystemScene::shellOptions.ads = Ads::AdBehaviour::None;
    SystemScene::shellOptions.connectivity = false;
    SystemScene::shellOptions.music = false;
    ASSERT_TRUE(engine::SceneManager::LoadScene("SystemScene"));
    h.Step();
    ASSERT_TRUE(Common::LoadingMenu::isActive) << "the loading screen covers the start";
    Shot(h, "loading");

    ASSERT_TRUE(h.RunUntil([] { return engine::SceneManager::GetSceneByName("Lobby") != nullptr; }, 5,
                           "the lobby loads"));
    auto* cover = Common::LoadingMenu::Instance->canvasGroup.Get();
    ASSERT_TRUE(h.RunUntil([cover] { return cover->alpha == 0; }, 5, "the loading screen goes"));
    Shot(h, "lobby");

    ASSERT_TRUE(h.Tap("Lobby/MainMenu/Play/Computer"));
    h.RunFor(0.5);
    Lobby::SelectionMenu* menu = Lobby::SelectionMenu::Instance;
    ASSERT_TRUE(menu && menu->IsOpen());
    EXPECT_FALSE(h.Tap("Lobby/MainMenu/Play/Online")) << "the popup covers the lobby";
    ASSERT_TRUE(h.Tap("Lobby/SelectionMenu/Popup/Content/Players/Row/Count4"));
    ASSERT_TRUE(h.Tap("Lobby/SelectionMenu/Popup/Content/Colors/Row/ColorBLUE"));
    h.RunFor(0.5);
    Shot(h, "setup_computer");

    ASSERT_TRUE(h.Tap("Lobby/SelectionMenu/Popup/Content/Actions/Play"));
    h.RunFor(0.5);
    auto chosen = Lobby::SelectionManager::GetSelectionData();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->playerCount, 4);
    EXPECT_EQ(chosen->pawnColor, PawnColor::BLUE);
    EXPECT_EQ(chosen->playerType, PlayerType::COMPUTER);

    // With no board scene in this build the lobby stays; the set-up closes and pass-and-play opens.
    h.RunFor(2);
    ASSERT_TRUE(h.Tap("Lobby/SelectionMenu/Popup/Close"));
    h.RunFor(0.5);
    EXPECT_FALSE(menu->IsOpen());
    ASSERT_TRUE(h.Tap("Lobby/MainMenu/Play/PassAndPlay"));
    h.RunFor(0.5);
    ASSERT_TRUE(h.Tap("Lobby/SelectionMenu/Popup/Content/Players/Row/Count4"));
    ASSERT_TRUE(h.Tap("Lobby/SelectionMenu/Popup/Content/Names/Row0/NameRED/Field"));
    ASSERT_TRUE(h.TypeText("Asha\n"));
    h.RunFor(0.5);
    Shot(h, "setup_pvp");
    EXPECT_EQ(menu->selectionData->selectionPlayers[0].name, "Asha");
    // The tallest set-up: six seats, then teams with their names.
    ASSERT_TRUE(h.Tap("Lobby/SelectionMenu/Popup/Content/Players/Row/Count6"));
    h.RunFor(0.5);
    Shot(h, "setup_pvp_six");
    EXPECT_TRUE(h.Find("Lobby/SelectionMenu/Popup/Content/Names/Row2")->activeInHierarchy());
    ASSERT_TRUE(h.Tap("Lobby/SelectionMenu/Popup/Content/Team/Toggle"));
    h.RunFor(0.5);
    Shot(h, "setup_pvp_six_teams");
    EXPECT_TRUE(menu->selectionData->isTeam);
    EXPECT_TRUE(h.Find("Lobby/SelectionMenu/Popup/Content/TeamNames")->activeInHierarchy());
    EXPECT_FALSE(h.Find("Lobby/SelectionMenu/Popup/Content/Names")->activeInHierarchy());
    engine::Vec2 play;
    ASSERT_TRUE(
        engine::harness::ScreenPointOf(*h.Find("Lobby/SelectionMenu/Popup/Content/Actions/Play"), play));
    EXPECT_TRUE(engine::ui::kCanvasRect.Contains(play)) << "Play stays on the screen";

    // The online set-up carries the entry fee.
    ASSERT_TRUE(h.Tap("Lobby/SelectionMenu/Popup/Close"));
    h.RunFor(0.5);
    ASSERT_TRUE(h.Tap("Lobby/MainMenu/Play/Online"));
    h.RunFor(0.5);
    ASSERT_TRUE(h.Tap("Lobby/SelectionMenu/Popup/Content/EntryFee/Plus"));
    h.RunFor(0.5);
    EXPECT_EQ(menu->selectionData->entryFeeAmount, 1000);
    Shot(h, "setup_online");
}

} // namespace
