/*
 * Finds records in the saved inventory and converts the whole of it to and from JSON. Lookups pick
 * the group by type and then a record by id or state. They return pointers straight into the
 * vectors, so callers change records in place, and such a pointer must not be kept once its vector
 * grows. Reading repairs or skips bad parts one at a time, so one broken record does not cost the
 * player the others.
 */
#include "economy/InventorySaveData.h"

#include "platform/core/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace InventorySystem {

ItemInfo* InventoryItemSaveData::Find(const std::string& itemId) {
    for (auto& item : items)
        if (item.itemId == itemId) return &item;
    return nullptr;
}

// Shares the non-const search so that the two cannot drift apart. The search writes nothing, and
// the result goes out as const again; the other const overloads below work the same way.
const ItemInfo* InventoryItemSaveData::Find(const std::string& itemId) const {
    return const_cast<InventoryItemSaveData*>(this)->Find(itemId);
}

InventoryItemSaveData* InventorySaveData::GetGroup(InventoryType type) {
    for (auto& group : itemData)
        if (group.type == type) return &group;
    return nullptr;
}

const InventoryItemSaveData* InventorySaveData::GetGroup(InventoryType type) const {
    return const_cast<InventorySaveData*>(this)->GetGroup(type);
}

ItemInfo* InventorySaveData::GetInventoryItem(InventoryType type, const std::string& itemId) {
    InventoryItemSaveData* group = GetGroup(type);
    return group ? group->Find(itemId) : nullptr;
}

const ItemInfo* InventorySaveData::GetInventoryItem(InventoryType type, const std::string& itemId) const {
    return const_cast<InventorySaveData*>(this)->GetInventoryItem(type, itemId);
}

// Several records can share a state such as ADS; the caller then gets just the first in saved
// order.
ItemInfo* InventorySaveData::GetCurrentInventoryItem(InventoryType type, PurchaseType purchaseType) {
    InventoryItemSaveData* group = GetGroup(type);
    if (!group) return nullptr;
    for (auto& item : group->items)
        if (item.purchaseType == purchaseType) return &item;
    return nullptr;
}

const ItemInfo* InventorySaveData::GetCurrentInventoryItem(InventoryType type,
                                                           PurchaseType purchaseType) const {
    return const_cast<InventorySaveData*>(this)->GetCurrentInventoryItem(type, purchaseType);
}

// The JSON library finds these overloads by argument type, which is why records and groups can be
// pushed directly. Starting from json::array() makes an empty group save as [] and not as null.
void to_json(nlohmann::json& j, const InventoryItemSaveData& group) {
    nlohmann::json items = nlohmann::json::array();
    for (const auto& item : group.items)
        items.push_back(item);
    // The type is stored by name, so a saved file does not depend on the numeric values of the
    // enum.
    j = nlohmann::json{{"type", ToString(group.type)}, {"items", std::move(items)}};
}

void to_json(nlohmann::json& j, const InventorySaveData& data) {
    nlohmann::json groups = nlohmann::json::array();
    for (const auto& group : data.itemData)
        groups.push_back(group);
    j = nlohmann::json{{"itemData", std::move(groups)}};
}

// data is cleared first, so an early return leaves it empty and not with its earlier contents.
// problems is added to and not reset, so the caller sets its starting value.
void ReadInventorySaveData(const nlohmann::json& j, InventorySaveData& data, int& problems) {
    data = InventorySaveData{};
    // Null, like an absent list further down, is an ordinary empty inventory and adds no problem;
    // a value of the wrong type does.
    if (j.is_null()) return;
    auto problem = [&](const std::string& message) {
        ++problems;
        engine::Log::Warn("saved inventory: {}", message);
    };
    if (!j.is_object()) {
        problem("not an object; starting with an empty inventory");
        return;
    }
    auto list = j.find("itemData");
    if (list == j.end() || list->is_null()) return;
    if (!list->is_array()) {
        problem("itemData is not a list; starting with an empty inventory");
        return;
    }
    for (const auto& g : *list) {
        if (!g.is_object()) {
            problem(fmt::format("skipped a group that is not an object: {}", g.dump()));
            continue;
        }
        InventoryItemSaveData group;
        bool known = false;
        auto t = g.find("type");
        if (t != g.end()) group.type = InventoryTypeFromJson(*t, known);
        // A missing type leaves known false and is treated like an unknown one, while a stored
        // NONE is recognised and adds no problem.
        if (!known)
            problem(fmt::format("a group has an unknown type {}; keeping it as NONE",
                                   t != g.end() ? t->dump() : std::string("(none)")));
        auto items = g.find("items");
        if (items != g.end() && items->is_array()) {
            for (const auto& i : *items) {
                ItemInfo info;
                // The same counter is passed on, so repairs inside a record are counted too. A
                // false result drops this record alone.
                if (ReadItemInfo(i, info, problems)) group.items.push_back(std::move(info));
            }
        } else if (items != g.end() && !items->is_null()) {
            problem(fmt::format("the {} group's items are not a list", ToString(group.type)));
        }
        data.itemData.push_back(std::move(group));
    }
}

} // namespace InventorySystem
