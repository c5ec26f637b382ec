#pragma once
// The saved inventory inside the player document: one group of item records per category.
//
// One saved inventory is shared: the player record owns it (std::shared_ptr), and the inventory
// model and the inventory controller hold the same object and change its records in place.
#include "economy/ItemInfo.h"

#include <nlohmann/json_fwd.hpp>

#include <vector>

namespace InventorySystem {

class InventoryItemSaveData {
public:
    InventoryType type = InventoryType::NONE;
    std::vector<ItemInfo> items;

    ItemInfo* Find(const std::string& itemId);
    const ItemInfo* Find(const std::string& itemId) const;
    bool operator==(const InventoryItemSaveData&) const = default;
};

class InventorySaveData {
public:
    std::vector<InventoryItemSaveData> itemData;

    // In the first group with the type, the first record with the id; null when either is missing.
    ItemInfo* GetInventoryItem(InventoryType type, const std::string& itemId);
    const ItemInfo* GetInventoryItem(InventoryType type, const std::string& itemId) const;
    // In the first group with the type, the first record in that state; null when missing.
    ItemInfo* GetCurrentInventoryItem(InventoryType type, PurchaseType purchaseType);
    const ItemInfo* GetCurrentInventoryItem(InventoryType type, PurchaseType purchaseType) const;
    // The first group with the type, or null.
    InventoryItemSaveData* GetGroup(InventoryType type);
    const InventoryItemSaveData* GetGroup(InventoryType type) const;

    bool operator==(const InventorySaveData&) const = default;
};

// File form: {"itemData":[{"type":"PAWN","items":[ItemInfo...]}]}.
void to_json(nlohmann::json& j, const InventoryItemSaveData& group);
void to_json(nlohmann::json& j, const InventorySaveData& data);
// Reads a saved inventory; never throws. Records without an id, and groups that are not objects,
// are skipped; a group of an unknown type is kept as NONE (its records are kept too). Null or a
// missing list gives an empty inventory. `problems` counts what was repaired (each one is logged).
void ReadInventorySaveData(const nlohmann::json& j, InventorySaveData& data, int& problems);

} // namespace InventorySystem
