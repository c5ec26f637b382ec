#pragma once
// The saved progress of one cosmetic item: its id, category, state and counts.
#include "economy/InventoryTypes.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace InventorySystem {

class ItemInfo {
public:
    std::string itemId; // unique within its category
    InventoryType type = InventoryType::NONE;
    PurchaseType purchaseType = PurchaseType::NONE; // the item's state
    int currentAmount = 0; // ADS / TASK: the count so far; COIN, GEMS, LOCK: the number on the button
    int targetAmount = 0;  // ADS / TASK: the count at which the item becomes owned

    ItemInfo() = default;
    ItemInfo(std::string _itemId, InventoryType _type, PurchaseType _purchaseType, int _currentAmount = 0,
             int _targetAmount = 0)
        : itemId(std::move(_itemId)), type(_type), purchaseType(_purchaseType), currentAmount(_currentAmount),
          targetAmount(_targetAmount) {}
    bool operator==(const ItemInfo&) const = default;

    // Stored counts are held to these ranges when read.
    static constexpr int kMaxCount = 1'000'000;
};

// File form: {"itemId":"pawn_gem","type":"PAWN","purchaseType":"ADS","currentAmount":1,"targetAmount":3}.
void to_json(nlohmann::json& j, const ItemInfo& info);
// Reads a record; returns false (logged) when it has no usable itemId. Other problems are repaired
// and logged: an unknown type or state reads as NONE, a count that is not a whole number reads as 0
// and one out of range is clamped. `problems` counts them.
bool ReadItemInfo(const nlohmann::json& j, ItemInfo& info, int& problems);

} // namespace InventorySystem
