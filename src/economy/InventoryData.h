#pragma once
// One category of the item catalogue, and the catalogue read from its content file.
//
// The catalogue file (assets/content/inventory_catalogue.json) is an object with "categories", in
// display order; each category has "type", "isActive" (default true), "icon" and "items"; each item
// has "itemName", "typeName", "preview", "info" (its initial saved record) and the pictures of its
// kind: "pawnInfos" [{"color","icon"}], "boardInfos" [{"boardType","normalBoard","battleBoard"}],
// "idleSprite" and "baseMap" for dice, "avatarType" for avatars. Picture paths are relative to the
// asset folder. Reading is forgiving: a category of an unknown type, an item without an id and a
// second item with the same id are left out, and each problem is logged.
#include "economy/ItemData.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

namespace InventorySystem {

class InventoryData {
public:
    InventoryType type = InventoryType::NONE;
    bool isActive = true; // an inactive category gets no tab but is still saved and looked up
    engine::Sprite icon;
    std::vector<std::shared_ptr<ItemData>> items; // the order of saved records and cards

    // The first item with that id, or null.
    std::shared_ptr<ItemData> Find(const std::string& itemId) const;
};

class InventoryCatalogue {
public:
    static std::vector<InventoryData> FromJson(const nlohmann::json& j);
    // An empty catalogue (logged) when the file cannot be read or is not JSON.
    static std::vector<InventoryData> Load(const std::string& path = DefaultPath());
    static std::string DefaultPath();
};

} // namespace InventorySystem
