#include "app/GameStartup.h"

#include "app/SystemScene.h"
#include "app/TitleScene.h"
#include "platform/app/Application.h"
#include "platform/core/AppInfo.h"
#include "play/widgets/WidgetScenes.h"
#include "profile/ui/ProfileDevScenes.h"
#include "results/GameOverScenes.h"
#include "rewards/RewardsDevScene.h"
#include "shell/GameSounds.h"
#include "shell/LoadingMenu.h"

#ifndef LUDO_VERSION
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
}

std::string GameStartup::FirstScene() {
    return "SystemScene";
}

} // namespace Kelvane
