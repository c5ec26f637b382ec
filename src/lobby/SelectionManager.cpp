/*
 * Keeps one match record reachable through static calls; the pointer is shared, not copied, so a
 * change to the record shows for every holder.
 */
#include "lobby/SelectionManager.h"

#include "platform/core/Log.h"

namespace Kelvane::Lobby {

void SelectionManager::SetSelectionData(std::shared_ptr<SelectionData> data) {
    if (!Instance) {
        engine::Log::Error("a match configuration was handed over with no selection manager to keep it");
        return;
    }
    Instance->selectionData = std::move(data);
}

std::shared_ptr<SelectionData> SelectionManager::GetSelectionData() {
    return Instance ? Instance->selectionData : nullptr;
}

} // namespace Kelvane::Lobby
