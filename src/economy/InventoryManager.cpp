/*
 * Holds the catalogue beside the shared saved inventory and answers lookups that join the two by
 * category type and item id. ItemUpgrade and LogEvent just raise events, and the work is left to
 * the listeners. GetDefaultData, MergeWithCatalogue and ApplyPriceOverrides build or change saved
 * records without raising an event. The first two take initial records from the catalogue, so it
 * must be loaded before they run.
 */
#include "economy/InventoryManager.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace InventorySystem {

// A catalogue set through SetCatalogue before this runs is kept, because the file is read only
// when the list is empty.
void InventoryManager::Awake() {
    if (inventoryData.empty()) LoadCatalogue();
}

// The old catalogue is replaced even when the read fails. Pointers from GetInventoryData and
// references from GetItemDataList must not be held across this call; shared pointers to items may
// be.
bool InventoryManager::LoadCatalogue(const std::string& path) {
    inventoryData = InventoryCatalogue::Load(path);
    return !inventoryData.empty();
}

const InventoryData* InventoryManager::GetInventoryData(InventoryType type) const {
    for (const auto& category : inventoryData)
        if (category.type == type) return &category;
    return nullptr;
}

std::shared_ptr<ItemData> InventoryManager::GetItemData(InventoryType type, const std::string& itemId) const {
    const InventoryData* category = GetInventoryData(type);
    return category ? category->Find(itemId) : nullptr;
}

const std::vector<std::shared_ptr<ItemData>>& InventoryManager::GetItemDataList(InventoryType type) const {
    // One static empty list lets a missing category return a reference that stays valid after the
    // call.
    static const std::vector<std::shared_ptr<ItemData>> kNone;
    const InventoryData* category = GetInventoryData(type);
    return category ? category->items : kNone;
}

std::string InventoryManager::GetItemId(InventoryType type, int index) const {
    const auto& items = GetItemDataList(type);
    // Checked before the random draw, since an empty list has no position to draw.
    if (items.empty()) return {};
    if (index < 0) index = engine::Random::Range(0, static_cast<int>(items.size()));
    // With four items, 3 is the last valid position, while 4 is logged and answered with an empty
    // id.
    if (index >= static_cast<int>(items.size())) {
        engine::Log::Warn("inventory: no {} item at position {} (the category has {})", ToString(type), index,
                          items.size());
        return {};
    }
    return items[static_cast<size_t>(index)]->info.itemId;
}

// Goes from the saved record to the catalogue, so the result is also null when the worn record's
// item is no longer in the catalogue.
std::shared_ptr<ItemData> InventoryManager::GetSelectedItem(InventoryType type) const {
    if (!saveData) return nullptr;
    const ItemInfo* worn = saveData->GetCurrentInventoryItem(type, PurchaseType::EQUIPPED);
    return worn ? GetItemData(type, worn->itemId) : nullptr;
}

// A null argument becomes a new empty inventory, so saveData is never null after this call. It is
// set before the event is raised, so a listener that asks this manager for worn items already sees
// the new records.
void InventoryManager::LoadSaveData(SaveDataPtr data) {
    saveData = data ? std::move(data) : std::make_shared<InventorySaveData>();
    OnLoadInventoryData.Invoke(inventoryData, saveData);
}

void InventoryManager::SaveData(SaveDataPtr data) {
    saveData = data ? std::move(data) : std::make_shared<InventorySaveData>();
}

void InventoryManager::ItemUpgrade(InventoryType type, const std::string& itemId) {
    OnItemUpgrade.Invoke(type, itemId);
}

void InventoryManager::LogEvent(InventoryType type, const std::string& itemId, PurchaseType purchaseType,
                                int count) {
    OnLogEvent.Invoke(type, itemId, purchaseType, count);
}

InventoryManager::SaveDataPtr InventoryManager::GetDefaultData() const {
    auto data = std::make_shared<InventorySaveData>();
    for (const auto& category : inventoryData) {
        InventoryItemSaveData group;
        group.type = category.type;
        for (const auto& item : category.items)
            group.items.push_back(item->GetItemInfo());
        data->itemData.push_back(std::move(group));
    }
    return data;
}

// Handles each category in two steps: add the missing records, then settle which one is worn. The
// order matters, because the second step must also see the records just added.
int InventoryManager::MergeWithCatalogue(InventorySaveData& data) const {
    int changes = 0;
    for (const auto& category : inventoryData) {
        const std::string typeName = ToString(category.type);
        // Looked up afresh for each category, because adding a group to data.itemData can move the
        // others and leave older pointers dangling.
        InventoryItemSaveData* group = data.GetGroup(category.type);
        if (!group) {
            InventoryItemSaveData added;
            added.type = category.type;
            for (const auto& item : category.items)
                added.items.push_back(item->GetItemInfo());
            data.itemData.push_back(std::move(added));
            engine::Log::Info("inventory: added the new {} category to the saved inventory", typeName);
            // A whole new category counts as one change, however many items it brings. Its records
            // keep their initial states, as the steps below are skipped for it.
            ++changes;
            continue;
        }
        for (const auto& item : category.items) {
            if (group->Find(item->itemId())) continue;
            ItemInfo record = item->GetItemInfo();
            // Asked again for each item, so with two new default items and nothing worn, the first
            // comes in worn and the second then comes in as EQUIPE.
            const bool worn = data.GetCurrentInventoryItem(category.type, PurchaseType::EQUIPPED) != nullptr;
            if (record.purchaseType == PurchaseType::EQUIPPED && worn)
                record.purchaseType = PurchaseType::EQUIPE;
            engine::Log::Info("inventory: added the new {} item {} as {}", typeName, record.itemId,
                              ToString(record.purchaseType));
            group->items.push_back(std::move(record));
            ++changes;
        }

        // Exactly one worn catalogue item per category.
        ItemInfo* worn = nullptr;
        for (auto& record : group->items) {
            if (record.purchaseType != PurchaseType::EQUIPPED) continue;
            if (!category.Find(record.itemId)) {
                engine::Log::Warn(
                    "inventory: the worn {} item {} is no longer in the catalogue; taking it off", typeName,
                    record.itemId);
                // EQUIPE keeps the item owned; only the wearing ends.
                record.purchaseType = PurchaseType::EQUIPE;
                ++changes;
            } else if (worn) {
                engine::Log::Warn("inventory: {} and {} were both worn; keeping {}", worn->itemId,
                                  record.itemId, worn->itemId);
                record.purchaseType = PurchaseType::EQUIPE;
                ++changes;
            } else {
                // The first worn catalogue item in saved order is kept. The loop edits records but
                // adds none, so this pointer into group->items stays valid.
                worn = &record;
            }
        }
        // Example: worn item A has left the catalogue and B is its new default. B is added as
        // EQUIPE because A is still worn, the loop takes A off, and B is put on here, which makes
        // three changes.
        if (!worn) {
            for (const auto& item : category.items) {
                // item->info is the catalogue's initial record, not the player's, so this finds
                // the first default item. A category without a default stays with nothing worn.
                if (item->info.purchaseType != PurchaseType::EQUIPPED) continue;
                if (ItemInfo* record = group->Find(item->itemId())) {
                    engine::Log::Warn("inventory: nothing {} was worn; wearing the default {} again",
                                      typeName, record->itemId);
                    record->purchaseType = PurchaseType::EQUIPPED;
                    ++changes;
                }
                break;
            }
        }
    }
    return changes;
}

void InventoryManager::ApplyPriceOverrides(InventorySaveData& data, const InventorySaveData& overrides) {
    if (overrides.itemData.empty()) return;
    for (auto& group : data.itemData)
        for (auto& record : group.items) {
            if (record.purchaseType == PurchaseType::NONE || IsOwned(record.purchaseType)) continue;
            const ItemInfo* price = overrides.GetInventoryItem(record.type, record.itemId);
            if (!price) continue;
            // The table sets how an item is obtained, never whether it is owned or worn.
            if (IsOwned(price->purchaseType)) {
                engine::Log::Warn("inventory: the price table would give {} away as {}; ignored",
                                  record.itemId, ToString(price->purchaseType));
                continue;
            }
            // The count is left alone and the state rule is not applied here: a TASK record at 5
            // of 10 whose table record has a target of 5 becomes 5 of 5 and is still TASK.
            record.targetAmount = price->targetAmount;
            record.purchaseType = price->purchaseType;
        }
}

} // namespace InventorySystem
