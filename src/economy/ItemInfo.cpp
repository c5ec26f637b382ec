/*
 * Turns an item's saved record into JSON and back. Writing stores the two enums as text; reading
 * starts from defaults, rejects only a value that is not an object or has no item id, and repairs
 * the rest field by field. One FieldReader collects the problems of a record, and each way out of
 * the read adds its total to the caller's count.
 */
#include "economy/ItemInfo.h"

#include "economy/FieldReader.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace InventorySystem {

void to_json(nlohmann::json& j, const ItemInfo& info) {
    j = nlohmann::json{{"itemId", info.itemId},
                       {"type", ToString(info.type)},
                       {"purchaseType", ToString(info.purchaseType)},
                       {"currentAmount", info.currentAmount},
                       {"targetAmount", info.targetAmount}};
}

bool ReadItemInfo(const nlohmann::json& j, ItemInfo& info, int& problems) {
    // Also drops the caller's old values, so a rejected record leaves a default one behind.
    info = ItemInfo{};
    Kelvane::FieldReader r(j, "inventory item");
    if (!r.IsObject()) {
        r.Problem(fmt::format("skipped {}: not an object", j.dump()));
        problems += r.Problems();
        return false;
    }
    info.itemId = r.String("itemId", "");
    if (info.itemId.empty()) {
        r.Problem(fmt::format("skipped {}: no item id", j.dump()));
        problems += r.Problems();
        return false;
    }
    bool known = true;
    if (const nlohmann::json* t = r.Find("type")) {
        info.type = InventoryTypeFromJson(*t, known);
        if (!known)
            r.Problem(fmt::format("{}: unknown type {}; reading it as NONE", info.itemId, t->dump()));
    } else {
        r.Problem(fmt::format("{}: no type; reading it as NONE", info.itemId));
    }
    if (const nlohmann::json* p = r.Find("purchaseType")) {
        info.purchaseType = PurchaseTypeFromJson(*p, known);
        if (!known)
            r.Problem(fmt::format("{}: unknown state {}; reading it as NONE", info.itemId, p->dump()));
    } else {
        r.Problem(fmt::format("{}: no state; reading it as NONE", info.itemId));
    }
    info.currentAmount = r.Int("currentAmount", 0, 0, ItemInfo::kMaxCount);
    // Unlike the current count, the target may be negative: -5 is kept here but would become 0
    // above.
    info.targetAmount = r.Int("targetAmount", 0, -ItemInfo::kMaxCount, ItemInfo::kMaxCount);
    problems += r.Problems();
    return true;
}

} // namespace InventorySystem
