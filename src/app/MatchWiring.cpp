/*
 * Fills the match manager's seams with functions that reach the selection, the save store, the
 * loading screen and the scene changes, so the match calls them without knowing those parts.
 * Connect sets the static seams. Saving and restoring both go through LinkFor, which gives the
 * store one function to read the running match and one to write it back.
 */
#include "app/MatchWiring.h"

#include "lobby/SelectionManager.h"
#include "match/GameUtility.h"
#include "play/GameplayManager.h"
#include "results/GameplaySaveManager.h"
#include "shell/LoadingMenu.h"
#include "shell/SceneController.h"

namespace Kelvane {

namespace {

using GamePlay::GameplayManager;
using GamePlay::GameplaySaveManager;
using GamePlay::GameplayState;

// The store's view of a running match: its fields read for a save and written back by a resume.
GameplaySaveManager::MatchLink LinkFor(GameplayManager& manager) {
    // The functions below may be called after the board has gone, so they hold a checked
    // reference, not the bare pointer. Reading then gives a default state and writing does
    // nothing.
    engine::Ref<GameplayManager> ref = &manager;
    GameplaySaveManager::MatchLink link;
    // Taken once, when the link is made; a match without a selection counts as NONE.
    link.playerType = manager.selectionData ? manager.selectionData->playerType : PlayerType::NONE;
    link.read = [ref] {
        GameplayState s;
        if (GameplayManager* m = ref.Get()) {
            s.selectionData = m->selectionData;
            s.battleMarchTime = m->battleMarchTime;
            s.playTime = m->playTime;
            s.turnRound = m->turnRound;
            s.winColor = m->winColor;
            s.currentPlayerIndex = m->currentPlayerIndex;
            s.allPlayers = m->allPlayers;
            s.activePlayers = m->activePlayers;
            s.playerWinners = m->playerWinners;
            s.groupWinners = m->groupWinners;
            s.playerGroups = m->playerGroups;
            s.diceRecord = m->diceRecord;
        }
        return s;
    };
    link.write = [ref](const GameplayState& s) {
        GameplayManager* m = ref.Get();
        if (!m) return;
        // Copies the contents into the match's existing selection object, so whoever shares that
        // object sees the restored values. It needs both sides to be present.
        if (s.selectionData && m->selectionData) *m->selectionData = *s.selectionData;
        m->battleMarchTime = s.battleMarchTime;
        m->playTime = s.playTime;
        m->turnRound = s.turnRound;
        m->winColor = s.winColor;
        m->currentPlayerIndex = s.currentPlayerIndex;
        m->activePlayers = s.activePlayers;
        m->playerWinners = s.playerWinners;
        m->groupWinners = s.groupWinners;
        m->playerGroups = s.playerGroups;
        m->diceRecord = s.diceRecord;
    };
    return link;
}

void WithLoadingScreen(Common::SceneType scene) {
    Common::LoadingMenu::Show();
    // The loading screen is hidden by the completion callback, so it covers the whole change of
    // scene.
    Common::SceneController::LoadScene(scene, [] { Common::LoadingMenu::Hide(); });
}

} // namespace

Common::SceneType MatchWiring::SceneFor(const SelectionData& data) {
    switch (GamePlay::GameUtility::GetBoardType(data)) {
    case BoardType::FOUR_PLAYER:
        return Common::SceneType::FOUR_BOARD;
    case BoardType::FIVE_PLAYER:
        return Common::SceneType::FIVE_BOARD;
    case BoardType::SIX_PLAYER:
        return Common::SceneType::SIX_BOARD;
    case BoardType::MINI:
        return Common::SceneType::MINI_BOARD;
    default:
        return Common::SceneType::LOBBY;
    }
}

void MatchWiring::Connect() {
    GameplayManager::Seams& seams = GameplayManager::seams;
    seams.selectionData = [] { return Lobby::SelectionManager::GetSelectionData(); };
    // This only hands the store a link to the match; nothing is written into the match here.
    seams.restoreSavedMatch = [](GameplayManager& m) {
        if (GameplaySaveManager* saves = GameplaySaveManager::Instance) saves->SetGameplayManager(LinkFor(m));
    };
    seams.saveMatch = [](GameplayManager& m) {
        GameplaySaveManager* saves = GameplaySaveManager::Instance;
        if (!saves) return;
        // The link is renewed before saving, so the store reads this match and not an earlier one.
        saves->SetGameplayManager(LinkFor(m));
        saves->SaveData();
    };
    seams.deleteSavedMatch = [](PlayerType type) {
        if (GameplaySaveManager* saves = GameplaySaveManager::Instance) saves->DeleteData(type);
    };
    seams.loadingScreen = [](bool show) {
        if (show)
            Common::LoadingMenu::Show();
        else
            Common::LoadingMenu::Hide();
    };
    seams.reloadMatchScene = [] {
        Common::LoadingMenu::Show();
        Common::SceneController::ReloadScene([] { Common::LoadingMenu::Hide(); });
    };
    seams.openLobby = [] { WithLoadingScreen(Common::SceneType::LOBBY); };
}

} // namespace Kelvane
