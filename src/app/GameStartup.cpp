/*
 * Introduces the game to the engine, registers its sounds and scenes, and turns start-up options
 * into the scene to open. ApplyIdentity fills in the application record and the splash; Register
 * adds the scenes, the board scenes last. StartScene and ApplyResumeOption open nothing
 * themselves: they leave a player type in static fields of LobbyManager, so they have to run
 * before the lobby comes up.
 */
#include "app/GameStartup.h"

#include "app/SystemScene.h"
#include "app/TitleScene.h"
#include "lobby/ui/LobbyManager.h"
#include "match/MatchTypes.h"
#include "platform/app/Application.h"
#include "platform/core/AppInfo.h"
#include "play/GameplayManager.h"
#include "play/MatchScene.h"
#include "play/widgets/WidgetScenes.h"
#include "profile/ui/ProfileDevScenes.h"
#include "results/GameOverMenu.h"
#include "results/GameOverScenes.h"
#include "rewards/RewardsDevScene.h"
#include "shell/GameSounds.h"
#include "shell/LoadingMenu.h"

#include <fmt/format.h>

#ifndef LUDO_VERSION
// Used when the build does not define a version, so the file still compiles; the asset folder
// below has the same kind of fallback.
#define LUDO_VERSION "0.0.0"
#endif
#ifndef LUDO_SOURCE_ASSETS
#define LUDO_SOURCE_ASSETS "assets"
#endif

namespace Kelvane {

void GameStartup::ApplyIdentity() {
    engine::AppInfo info;
    info.organisation = "Kelvane";
    info.name = "Ludo";
    info.title = "Ludo";
    info.command = "ludo";
    info.version = LUDO_VERSION;
    info.envPrefix = "LUDO";
    info.sourceAssets = LUDO_SOURCE_ASSETS;
    info.logFile = "ludo.log";
    engine::AppInfo::Set(std::move(info));

    // The window opens on the loading screen's colour and logo, where the loading screen puts them.
    engine::app::Splash splash;
    splash.background = engine::Color::Hex(Common::LoadingMenu::kBaseColour);
    splash.picture = Common::LoadingMenu::kLogoPicture;
    // The two sides measure height from opposite edges, so the anchor's y is turned over: 0.7
    // becomes 0.3.
    splash.centre = {Common::LoadingMenu::kLogoAnchor.x, 1 - Common::LoadingMenu::kLogoAnchor.y};
    splash.size = Common::LoadingMenu::kLogoSize;
    engine::app::SetSplash(std::move(splash));
}

void GameStartup::Register() {
    Common::RegisterGameSounds();
    TitleScene::Register();
    // Development scenes, started with --scene NAME.
    GamePlay::RegisterGameOverScenes();
    GamePlay::RegisterWidgetScenes();
    RegisterRewardsDevScenes();
    Profile::UI::RegisterProfileDevScenes();
    SystemScene::Register();
    RegisterBoardScenes();
}

void GameStartup::RegisterBoardScenes() {
    using GamePlay::GameOverMenu;
    using GamePlay::GameplayManager;
    GamePlay::MatchScene::buildGameOver = [](engine::GameObject* canvas) { GameOverMenu::Create(canvas); };
    // The menu is looked up when a match ends, not when this is set, because it is created later,
    // with the board's canvas. Without a menu the call does nothing.
    GameplayManager::seams.showGameOver = [](const GameplayManager::GameOverData& d) {
        if (GameOverMenu* menu = GameOverMenu::Instance)
            menu->Show(d.winnerPlayerDatas, d.onPlayAgain, d.isPlayerWinner, d.selectionData, d.diceRecord);
    };
    GameplayManager::seams.hideGameOver = [] {
        if (GameOverMenu* menu = GameOverMenu::Instance) menu->Hide();
    };
    GamePlay::MatchScene::Register();
}

std::string GameStartup::FirstScene() {
    return "SystemScene";
}

std::string GameStartup::StartScene(const std::string& name) {
    const std::pair<const char*, PlayerType> setUps[] = {
        {"Setup.Computer", PlayerType::COMPUTER},
        {"Setup.PassAndPlay", PlayerType::PVP},
        {"Setup.Online", PlayerType::ONLINE},
    };
    for (const auto& [scene, type] : setUps)
        if (name == scene) {
            // The set-up names are not scenes. The choice is noted for the lobby, and the game
            // starts at its usual first scene.
            Lobby::LobbyManager::setUpOnStart = type;
            return FirstScene();
        }
    return name;
}

std::optional<std::string> GameStartup::ApplyResumeOption(const std::string& value) {
    // NONE stands for a value that was not recognised. The comparison is exact, so "PVP" is
    // refused with a message and resumeOnStart stays as it was.
    PlayerType type = PlayerType::NONE;
    if (value == "computer") type = PlayerType::COMPUTER;
    if (value == "pvp") type = PlayerType::PVP;
    if (type == PlayerType::NONE) return fmt::format("--resume '{}': expected computer or pvp", value);
    Lobby::LobbyManager::resumeOnStart = type;
    return std::nullopt;
}

std::string GameStartup::HelpLines() {
    return "  --resume computer|pvp  open the lobby and resume the saved match of that kind at once\n"
           "                         (without one, the lobby stays)\n";
}

} // namespace Kelvane
