/*
 * Flips the edit mode of the seat panels and hands them the callback for their edit buttons.
 */
#include "play/PlayerModifyManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "play/BoardManager.h"
#include "play/PlayerUI.h"

namespace Kelvane::GamePlay {

void PlayerModifyManager::ModifyButtonLicked() {
    isModifyActive = !isModifyActive;
    // The flag has already flipped here, so it changes even when there is no board to tell.
    auto* board = dynamic_cast<BoardManager*>(boardManager);
    if (!board) return;
    for (PlayerUI* ui : board->PlayerUIList)
        if (ui) ui->SetActiveModifyMode(isModifyActive, [this](PlayerUI* p) { OnPlayerModifyAction(p); });
}

void PlayerModifyManager::OnPlayerModifyAction(PlayerUI* playerUI) {
    engine::Log::Info("OnPlayerModifyAction : {}", playerUI ? playerUI->gameObject().name() : std::string());
}

} // namespace Kelvane::GamePlay
