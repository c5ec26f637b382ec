#pragma once
// The rules of the inventory: a request on an item (an advert, a counted step, or wearing an owned
// item), the state rule that turns counts into ownership, and writing records back to the shared
// saved inventory. This is the model side; the inventory screen builds on it and refreshes its
// cards from OnItemViewChanged and its preview popup from OnPurchaseGranted.
#include "economy/InventoryData.h"
#include "economy/InventorySaveData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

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

    // The saved record; when there is none, a copy of the catalogue item's initial record; nothing
    // when the item is in neither.
    std::optional<ItemInfo> GetItemInfo(InventoryType type, const std::string& itemId) const;
    // The category's worn saved record; when there is none, the initial record of the first
    // catalogue item that starts worn; nothing when neither exists.
    std::optional<ItemInfo> GetCurrentItemInfo(InventoryType type) const;

    // Starts a request on an item. Ignored while another request waits, and for locked and worn
    // items. The answer comes through InventoryManager::OnItemPurchase; nothing is charged.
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
    int requestTicket_ = 0;
};

} // namespace InventorySystem
