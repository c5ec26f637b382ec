#pragma once
// The inventory model: the item catalogue and the player's saved inventory, for as long as the
// game runs. Every screen and the match ask it for the worn items and for catalogue items by id.
//
// The catalogue is read from the content file when the component is created (SetCatalogue replaces
// it). The saved inventory is an empty one until the roster loads the player's (LoadSaveData).
#include "economy/InventoryData.h"
#include "economy/InventorySaveData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace InventorySystem {

class InventoryManager : public engine::Service<InventoryManager> {
public:
    using SaveDataPtr = std::shared_ptr<InventorySaveData>;

    std::vector<InventoryData> inventoryData; // the catalogue, in display order
    SaveDataPtr saveData = std::make_shared<InventorySaveData>();

    // The whole saved inventory changed (the roster stores and saves it).
    engine::Event<SaveDataPtr> OnInventoryChanged;
    // A saved inventory was loaded; the inventory screen builds itself.
    engine::Event<const std::vector<InventoryData>&, SaveDataPtr> OnLoadInventoryData;
    // A request on an item: the roster shows an advert for ADS and answers through the callback.
    engine::Event<PurchaseType, std::function<void(bool)>> OnItemPurchase;
    // Wear or advance an item (the profile screen uses this; the inventory controller applies it).
    engine::Event<InventoryType, std::string> OnItemUpgrade;
    // An applied request, for analytics: type, id, state afterwards, count.
    engine::Event<InventoryType, std::string, PurchaseType, int> OnLogEvent;
    // Show an item in the preview popup.
    engine::Event<InventoryType, std::string, bool> OnItemPreviewEvent;

    void SetCatalogue(std::vector<InventoryData> catalogue) { inventoryData = std::move(catalogue); }
    // Reads the catalogue file; false (and an empty catalogue, logged) when it cannot be used.
    bool LoadCatalogue(const std::string& path = InventoryCatalogue::DefaultPath());

    // The first category with the type, or null.
    const InventoryData* GetInventoryData(InventoryType type) const;
    // The category's item with that id, or null.
    std::shared_ptr<ItemData> GetItemData(InventoryType type, const std::string& itemId) const;
    // The category's items; an empty list when the category is missing.
    const std::vector<std::shared_ptr<ItemData>>& GetItemDataList(InventoryType type) const;
    // The id of the category's item at `index`, or of a uniformly random one when `index` is
    // negative. Empty when the category is missing or empty, or `index` is past its end.
    std::string GetItemId(InventoryType type, int index) const;
    // The catalogue item worn in that category (the saved record in state EQUIPPED); null when
    // nothing is loaded or worn.
    std::shared_ptr<ItemData> GetSelectedItem(InventoryType type) const;

    // Makes `data` the current saved inventory and raises OnLoadInventoryData.
    void LoadSaveData(SaveDataPtr data);
    // Makes `data` the current saved inventory without an event.
    void SaveData(SaveDataPtr data);
    void ItemUpgrade(InventoryType type, const std::string& itemId);
    void LogEvent(InventoryType type, const std::string& itemId, PurchaseType purchaseType, int count);

    // A new saved inventory from the catalogue: one group per category in catalogue order, each
    // item in its initial state.
    SaveDataPtr GetDefaultData() const;

    // Brings a saved inventory made with an older catalogue up to date: a category it lacks is
    // added whole; an item it lacks is added in its initial state (a new default item comes in
    // owned but not worn when something else is already worn). It also makes sure exactly one
    // catalogue item is worn per category: a second worn record is taken off, a worn record whose
    // item left the catalogue is taken off, and a category with nothing worn wears its default
    // item again. Records of items no longer in the catalogue are kept. Returns the number of
    // changes (each is logged).
    int MergeWithCatalogue(InventorySaveData& data) const;

    // The price override table: when `overrides` has groups, every saved record that is not NONE
    // and not owned, and for which the table has a record of the same type and id, takes that
    // record's targetAmount and purchaseType; its own count stays. A table record that says owned
    // or worn is ignored (logged): the table prices items, it never hands them out.
    static void ApplyPriceOverrides(InventorySaveData& data, const InventorySaveData& overrides);

protected:
    void Awake() override;
};

} // namespace InventorySystem
