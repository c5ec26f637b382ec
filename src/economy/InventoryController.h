#pragma once
// The rules of the inventory: a request on an item (an advert, a counted step, a price in coins or
// gems, or wearing an owned item), the state rule that turns counts into ownership, and writing
// records back to the shared saved inventory. This is the model side; the inventory screen builds on
// it and refreshes its cards from OnItemViewChanged and its preview popup from OnPurchaseGranted.
//
// A priced item (COIN or GEMS; its currentAmount is the price) is bought through ChargeForItem, which
// the roster binds: it takes the price from the balance and saves the player document once with the
// lower balance and the item owned, so a purchase cut short by a crash or a failed write never
// charges without owning. A short balance or a failed write changes nothing.
#include "economy/CurrencyType.h"
#include "economy/InventoryData.h"
#include "economy/InventorySaveData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace InventorySystem {

class InventoryController : public engine::Component {
public:
    std::shared_ptr<InventorySaveData> saveData; // the shared saved inventory
    bool isPurchasing = false;                   // a request awaits its answer

    // A record changed state or count: refresh its card.
    engine::Event<const ItemInfo&> OnItemViewChanged;
    // A request was granted and applied: refresh the preview popup's card from this record.
    engine::Event<const ItemInfo&> OnPurchaseGranted;
    // A priced item could not be bought (the balance was short, or the player document could not
    // be saved); nothing changed.
    engine::Event<const ItemInfo&> OnPurchaseDeclined;

    // Takes `price` of `currency`, runs `grant` (which owns the item in the shared saved inventory)
    // and saves the player document once with both. False when the balance is short or the save
    // failed; the payer then restores the balance, and the controller the saved inventory.
    using PaymentHandler =
        std::function<bool(Kelvane::CurrencyType currency, int price, const std::function<void()>& grant)>;
    static inline PaymentHandler ChargeForItem;
    // The currency an item is priced in: COIN or GEMS; NONE for any other state.
    static Kelvane::CurrencyType PriceCurrency(PurchaseType purchaseType);

    // The saved record; when there is none, a copy of the catalogue item's initial record; nothing
    // when the item is in neither.
    std::optional<ItemInfo> GetItemInfo(InventoryType type, const std::string& itemId) const;
    // The category's worn saved record; when there is none, the initial record of the first
    // catalogue item that starts worn; nothing when neither exists.
    std::optional<ItemInfo> GetCurrentItemInfo(InventoryType type) const;

    // Starts a request on an item. Ignored while another request waits, and for locked and worn
    // items. A priced item is bought at once (see ChargeForItem); any other request is answered
    // through InventoryManager::OnItemPurchase and charges nothing.
    void ItemPurchase(const ItemInfo& itemInfo);
    // Applies a granted request: counts an advert or step, applies the state rule, takes the
    // previously worn item off when this one is now worn, saves both and logs the request.
    void OnItemUpgrade(InventoryType type, const std::string& itemId);
    // The state rule: ADS/TASK at or past their target become owned (EQUIPE); LOCK opens only for
    // a non-negative `amount` the count has reached; an owned item becomes worn. Others stay.
    static ItemInfo& UpgradeItemInfo(ItemInfo& record, int amount);
    // Writes a record back into the saved inventory (adding it when its item had no record yet)
    // and announces the whole saved inventory through InventoryManager::OnInventoryChanged.
    void SaveData(const ItemInfo& record);

protected:
    void Awake() override;
    void OnDestroy() override;
    virtual void OnInventoryLoad(const std::vector<InventoryData>& inventoryData,
                                 std::shared_ptr<InventorySaveData> inventorySaveData);

private:
    // Writes a record back without announcing it.
    void Store(const ItemInfo& record);
    void BuyItem(const ItemInfo& itemInfo);
    int requestTicket_ = 0;
};

} // namespace InventorySystem
