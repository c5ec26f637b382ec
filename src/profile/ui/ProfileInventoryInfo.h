#pragma once
// What the profile screen shows of one saved item, and of one category.
#include "economy/InventoryTypes.h"
#include "platform/core/Sprite.h"

#include <string>
#include <vector>

namespace Profile::UI {

struct ProfileInventoryInfo {
    InventorySystem::InventoryType type = InventorySystem::InventoryType::NONE;
    std::string id;
    engine::Sprite icon;
    InventorySystem::PurchaseType purchaseType = InventorySystem::PurchaseType::NONE;
};

struct ProfileInventoryData {
    InventorySystem::InventoryType type = InventorySystem::InventoryType::NONE;
    std::vector<ProfileInventoryInfo> infos;
};

} // namespace Profile::UI
