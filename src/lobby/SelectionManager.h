#pragma once
// Hands the configuration of the match about to start from the lobby to the board scene. It lives
// in the system scene, so the record survives the change of scene.
#include "match/SelectionData.h"
#include "platform/core/Component.h"

#include <memory>

namespace Kelvane::Lobby {

class SelectionManager : public engine::Service<SelectionManager> {
public:
    std::shared_ptr<SelectionData> selectionData;

    // Stores the record of the match about to start (nothing happens without a manager; logged).
    static void SetSelectionData(std::shared_ptr<SelectionData> data);
    // The record stored last, or null.
    static std::shared_ptr<SelectionData> GetSelectionData();
};

} // namespace Kelvane::Lobby
