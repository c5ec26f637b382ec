/*
 * Runs the top bar of the game screen: it fades the bar in and out, answers its two buttons and
 * writes the captions for player type and game mode. It also finds the scene's board for callers
 * and remembers it. The bar, buttons and texts are optional, and a missing one is skipped.
 */
#include "play/GameplayController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "play/IBoardManager.h"
#include "shell/AnalyticsManager.h"
#include "shell/SettingManager.h"

namespace Kelvane::GamePlay {

namespace tw = engine::tween;
using Common::AudioType;
using Common::SettingManager;

void GameplayController::Start() {
    if (topMenu) {
        // Takes presses from the start, while the fade is still running.
        topMenu->interactable = true;
        topMenu->blocksRaycasts = true;
        tw::Fade(*topMenu, 1.0f, kFadeSeconds);
    }
    if (LobbyButton)
        LobbyButton->onClick.AddListener([this] {
            OnLobbyMenu.Invoke();
            Analytics::AnalyticsManager::ButtonLogEvent("game_play_lobby");
        });
    if (gameplaySettingButton)
        gameplaySettingButton->onClick.AddListener([] {
            SettingManager::Play(AudioType::BUTTON_CLICK, 1.0f);
            // The hook may be unset; then a press only plays the click.
            if (ShowSettingMenu) ShowSettingMenu(true);
        });
}

IBoardManager* GameplayController::GetBoardManager() {
    // Only a found board is remembered. After a search without result the next call searches
    // again, and the caller gets null until a board exists.
    if (boardManager) return boardManager;
    // Roots are searched in scene order and the first board found wins.
    if (engine::Scene* scene = gameObject().scene())
        for (engine::GameObject* root : scene->RootObjects())
            if (auto* found = root->GetComponentInChildren<IBoardManager>(true)) {
                boardManager = found;
                break;
            }
    return boardManager;
}

// Each type's words end in a space and the team suffix brings its own, so ONLINE with teams reads
// "ONLINE   (Team)". A type outside the switch gives an empty caption, or the suffix alone for
// teams.
std::string GameplayController::PlayerTypeCaption(PlayerType playerType, bool isTeam) {
    std::string caption;
    switch (playerType) {
    case PlayerType::COMPUTER:
        caption = "COMPUTER ";
        break;
    case PlayerType::PVP:
        caption = "PLAYER VS PLAYER ";
        break;
    case PlayerType::ONLINE:
        caption = "ONLINE ";
        break;
    case PlayerType::FRIENDS:
        caption = "FRIENDS  ";
        break;
    default:
        break;
    }
    if (isTeam) caption += "  (Team)";
    return caption;
}

std::string GameplayController::GameModeCaption(GameMode gameMode) {
    switch (gameMode) {
    case GameMode::CLASSIC:
        return "CLASSIC MODE";
    case GameMode::BATTLE:
        return "BATTLE MODE";
    case GameMode::QUICK:
        return "QUICK MODE";
    case GameMode::MINI:
        return "MINI MODE";
    // Any other mode gives an empty string, which SetGameplayInfo still writes, so no caption of
    // an earlier mode stays behind.
    default:
        return {};
    }
}

void GameplayController::SetGameplayInfo(const SelectionData& selectionData) {
    if (playerTypeText)
        playerTypeText->SetText(PlayerTypeCaption(selectionData.playerType, selectionData.isTeam));
    if (gameModeText) gameModeText->SetText(GameModeCaption(selectionData.gameMode));
}

void GameplayController::HideTopMenu() {
    if (!topMenu) return;
    // Input is cut off at once, before the fade, so a bar that is on its way out takes no more
    // presses. The object itself stays active at alpha 0.
    topMenu->interactable = false;
    topMenu->blocksRaycasts = false;
    tw::Fade(*topMenu, 0.0f, kFadeSeconds);
}

} // namespace Kelvane::GamePlay
