/*
 * Carries out what a player asks of an inventory item: unlocking, buying or wearing it.
 * ItemPurchase sends priced items to BuyItem and passes the rest to the manager's OnItemPurchase
 * listeners, whose positive answer leads to OnItemUpgrade. Item states are read with GetItemInfo
 * as copies, changed, and written back through Store. The saved inventory is held by shared
 * pointer and is replaced when the manager announces a load, so Awake must find the manager for
 * requests and loads to arrive.
 */
#include "economy/InventoryController.h"

#include "economy/InventoryManager.h"
#include "platform/core/Log.h"

namespace InventorySystem {

void InventoryController::Awake() {
    InventoryManager* manager = InventoryManager::Instance;
    if (!manager) {
        engine::Log::Warn("inventory controller: there is no inventory model; requests will do nothing");
        return;
    }
    saveData = manager->saveData;
    manager->OnLoadInventoryData.Subscribe(
        this, [this](const std::vector<InventoryData>& data, std::shared_ptr<InventorySaveData> save) {
            OnInventoryLoad(data, std::move(save));
        });
    manager->OnItemUpgrade.Subscribe(
        this, [this](InventoryType type, std::string itemId) { OnItemUpgrade(type, itemId); });
}

void InventoryController::OnDestroy() {
    // Looked up again because the manager may already be gone; both subscriptions were made under
    // this and are dropped by the same key.
    if (InventoryManager* manager = InventoryManager::Instance) {
        manager->OnLoadInventoryData.Unsubscribe(this);
        manager->OnItemUpgrade.Unsubscribe(this);
    }
}

void InventoryController::OnInventoryLoad(const std::vector<InventoryData>&,
                                          std::shared_ptr<InventorySaveData> data) {
    saveData = std::move(data);
}

std::optional<ItemInfo> InventoryController::GetItemInfo(InventoryType type,
                                                         const std::string& itemId) const {
    // The saved record wins over the item data, which serves an item not saved yet. The result is
    // a copy, so a change to it counts only after Store.
    if (saveData)
        if (const ItemInfo* saved = saveData->GetInventoryItem(type, itemId)) return *saved;
    if (InventoryManager* manager = InventoryManager::Instance)
        if (auto item = manager->GetItemData(type, itemId)) return item->GetItemInfo();
    return std::nullopt;
}

std::optional<ItemInfo> InventoryController::GetCurrentItemInfo(InventoryType type) const {
    if (saveData)
        if (const ItemInfo* worn = saveData->GetCurrentInventoryItem(type, PurchaseType::EQUIPPED))
            return *worn;
    if (InventoryManager* manager = InventoryManager::Instance)
        for (const auto& item : manager->GetItemDataList(type))
            if (item->info.purchaseType == PurchaseType::EQUIPPED) return item->GetItemInfo();
    return std::nullopt;
}

Kelvane::CurrencyType InventoryController::PriceCurrency(PurchaseType purchaseType) {
    switch (purchaseType) {
    case PurchaseType::COIN:
        return Kelvane::CurrencyType::COIN;
    case PurchaseType::GEMS:
        return Kelvane::CurrencyType::GEMS;
    // NONE tells callers that no balance pays for the item. ItemPurchase and BuyItem both choose
    // their path by it.
    default:
        return Kelvane::CurrencyType::NONE;
    }
}

void InventoryController::ItemPurchase(const ItemInfo& itemInfo) {
    if (isPurchasing) return;
    if (itemInfo.purchaseType == PurchaseType::LOCK || itemInfo.purchaseType == PurchaseType::EQUIPPED)
        return;
    if (PriceCurrency(itemInfo.purchaseType) != Kelvane::CurrencyType::NONE) {
        BuyItem(itemInfo);
        return;
    }
    InventoryManager* manager = InventoryManager::Instance;
    if (!manager) {
        engine::Log::Warn("inventory: request on {} ignored: there is no inventory model", itemInfo.itemId);
        return;
    }
    if (manager->OnItemPurchase.Count() == 0) {
        // Nobody could ever answer: waiting would block every later request.
        engine::Log::Warn("inventory: request on {} ignored: nothing answers item requests", itemInfo.itemId);
        return;
    }
    isPurchasing = true;
    // Set together with isPurchasing before Invoke, because a listener may answer during the call.
    // If request 5 is answered and 6 is waiting, a repeated answer to 5 finds the flag set but the
    // ticket different, and is dropped.
    const int ticket = ++requestTicket_;
    engine::Ref<InventoryController> self(this);
    const InventoryType type = itemInfo.type;
    // Copied because the answer may come after the caller's itemInfo has gone.
    const std::string itemId = itemInfo.itemId;
    manager->OnItemPurchase.Invoke(itemInfo.purchaseType, [self, ticket, type, itemId](bool onSuccess) {
        InventoryController* c = self.Get();
        // The screen may be gone by the time an advert closes; a second answer is ignored.
        if (!c || !c->isPurchasing || c->requestTicket_ != ticket) return;
        // Cleared on refusal too, and before the events below, so their listeners can already make
        // the next request.
        c->isPurchasing = false;
        if (!onSuccess) return;
        c->OnItemUpgrade(type, itemId);
        // Read again because OnItemUpgrade has just changed the stored record; listeners get the
        // new state.
        if (auto record = c->GetItemInfo(type, itemId)) c->OnPurchaseGranted.Invoke(*record);
    });
}

// Moves an item one step on. An ADS item at 2 of 3 is counted to 3 and becomes EQUIPE; a further
// call makes it EQUIPPED and puts the item worn before back to EQUIPE.
void InventoryController::OnItemUpgrade(InventoryType type, const std::string& itemId) {
    std::optional<ItemInfo> record = GetItemInfo(type, itemId);
    if (!record) return;
    if (record->purchaseType == PurchaseType::ADS || record->purchaseType == PurchaseType::TASK)
        if (record->currentAmount < ItemInfo::kMaxCount) ++record->currentAmount;
    // Must be read before the new record is stored, while the old item is still the one marked
    // EQUIPPED.
    std::optional<ItemInfo> previous = GetCurrentItemInfo(record->type);
    // With -1 the LOCK case cannot pass its test, so a locked item stays locked here.
    UpgradeItemInfo(*record, -1);
    // Choosing the item that is already worn must not take it off.
    if (previous && previous->itemId == record->itemId) previous.reset();
    // Both records go into the saved inventory before it is announced, so wearing an item saves
    // the player document once.
    if (record->purchaseType == PurchaseType::EQUIPPED && previous) {
        previous->purchaseType = PurchaseType::EQUIPE;
        Store(*previous);
    } else {
        // Nothing was taken off, so the worn item must not be announced as changed below.
        previous.reset();
    }
    SaveData(*record);
    OnItemViewChanged.Invoke(*record);
    if (previous) OnItemViewChanged.Invoke(*previous);
    if (InventoryManager* manager = InventoryManager::Instance)
        manager->LogEvent(record->type, record->itemId, record->purchaseType, record->currentAmount);
}

ItemInfo& InventoryController::UpgradeItemInfo(ItemInfo& record, int amount) {
    switch (record.purchaseType) {
    case PurchaseType::ADS:
    case PurchaseType::TASK:
        if (record.currentAmount >= record.targetAmount) record.purchaseType = PurchaseType::EQUIPE;
        break;
    case PurchaseType::LOCK:
        // Here amount is the threshold to reach: a locked item with currentAmount 5 opens at 5 but
        // not at 6.
        if (amount >= 0 && record.currentAmount >= amount) record.purchaseType = PurchaseType::EQUIPE;
        break;
    case PurchaseType::EQUIPE:
        record.purchaseType = PurchaseType::EQUIPPED;
        break;
    default:
        break;
    }
    return record;
}

void InventoryController::BuyItem(const ItemInfo& itemInfo) {
    // The price and state come from the saved record, not from whatever card asked.
    std::optional<ItemInfo> record = GetItemInfo(itemInfo.type, itemInfo.itemId);
    if (!record) return;
    const Kelvane::CurrencyType currency = PriceCurrency(record->purchaseType);
    // Passing the fresh record on cannot loop back here, since its state has no currency and
    // ItemPurchase then takes the other path.
    if (currency == Kelvane::CurrencyType::NONE) {
        // The card was out of date (the item is already owned, say): treat it as that request.
        if (record->purchaseType != itemInfo.purchaseType) ItemPurchase(*record);
        return;
    }
    if (!ChargeForItem) {
        engine::Log::Warn("inventory: {} not bought: nothing takes payments", record->itemId);
        OnPurchaseDeclined.Invoke(*record);
        return;
    }
    // For an item sold for currency, currentAmount holds the price. A negative one is charged as
    // 0, so it can never add to the balance.
    const int price = record->currentAmount < 0 ? 0 : record->currentAmount;
    ItemInfo owned = *record;
    owned.purchaseType = PurchaseType::EQUIPE;
    // A full copy, taken before the payment step can store anything, to undo it if the payment
    // fails.
    const InventorySaveData before = saveData ? *saveData : InventorySaveData{};
    // The callback refers to the local owned, so ChargeForItem has to run it before returning and
    // must not keep it. It uses Store and not SaveData, so OnInventoryChanged is not raised from
    // here.
    const bool paid = ChargeForItem(currency, price, [this, &owned] { Store(owned); });
    if (!paid) {
        // Restores the contents inside the same object, so others holding the shared pointer see
        // the undo as well.
        if (saveData) *saveData = before;
        engine::Log::Info("inventory: {} not bought for {} {}", record->itemId, price,
                          Kelvane::CurrencyTypeName(currency));
        OnPurchaseDeclined.Invoke(*record);
        return;
    }
    engine::Log::Info("inventory: bought {} for {} {}", owned.itemId, price,
                      Kelvane::CurrencyTypeName(currency));
    OnItemViewChanged.Invoke(owned);
    OnPurchaseGranted.Invoke(owned);
    if (InventoryManager* manager = InventoryManager::Instance)
        manager->LogEvent(owned.type, owned.itemId, owned.purchaseType, owned.currentAmount);
}

// Stores first, so listeners to OnInventoryChanged receive an inventory that already holds the
// record.
void InventoryController::SaveData(const ItemInfo& record) {
    Store(record);
    if (InventoryManager* manager = InventoryManager::Instance) manager->OnInventoryChanged.Invoke(saveData);
}

void InventoryController::Store(const ItemInfo& record) {
    if (!saveData) saveData = std::make_shared<InventorySaveData>();
    // The whole record is replaced, not merged, so callers pass a complete one, usually a changed
    // copy from GetItemInfo.
    if (ItemInfo* saved = saveData->GetInventoryItem(record.type, record.itemId)) {
        *saved = record;
    } else {
        // An item the saved inventory had no record of yet: keep its progress.
        InventoryItemSaveData* group = saveData->GetGroup(record.type);
        if (!group) {
            saveData->itemData.push_back(InventoryItemSaveData{record.type, {}});
            // Taken after push_back, since growing the list may move the groups and leave an older
            // pointer invalid.
            group = &saveData->itemData.back();
        }
        group->items.push_back(record);
    }
}

} // namespace InventorySystem
