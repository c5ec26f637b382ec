/*
 * Checks how item records move between purchase states when requests, price overrides and
 * catalogue merges act on them. A hand-built catalogue yields a default saved inventory, the
 * controller turns a request into a question on OnItemPurchase, and the fixture answers that
 * question itself. The result is then read from the manager's saved records, the logged events and
 * the count of change notifications. The listeners are attached after the first load, so those
 * counts start at zero with each test's own actions. The state rule is a static function and is
 * tested as a plain table, without the fixture.
 */
#include "economy/InventoryController.h"
#include "economy/InventoryManager.h"

#include "platform/core/GameObject.h"
#include "platform/testing/Harness.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

using namespace InventorySystem;

namespace {

// Builds one catalogue entry whose info serves as the item's starting record. What current means
// depends on the state: for ADS and TASK it is progress towards target, while for COIN it is the
// price.
std::shared_ptr<ItemData> Item(InventoryType type, const std::string& id, PurchaseType state, int current = 0,
                               int target = 0) {
    std::shared_ptr<ItemData> item;
    // Avatars need the derived type because avatarType exists only there. It is set through the
    // typed pointer before the entry is handed on as a plain ItemData.
    if (type == InventoryType::AVATAR) {
        auto avatar = std::make_shared<AvatarItemData>();
        avatar->avatarType = AvatarType::Male;
        item = avatar;
    } else {
        item = std::make_shared<ItemData>();
    }
    item->info = ItemInfo(id, type, state, current, target);
    item->preview = "art/" + id + ".svg";
    return item;
}

// The pawns hold one item for each state used here, named after it; GEMS appears only in the rule
// table. Order matters: "ads" must stay second, because the default inventory test reads index 1
// and another test erases it by that position. The frames are both inactive and empty, which gives
// the lookup tests a category that exists but has nothing in it.
std::vector<InventoryData> SmallCatalogue() {
    InventoryData pawns{InventoryType::PAWN, true, {}, {}};
    pawns.items = {Item(InventoryType::PAWN, "worn", PurchaseType::EQUIPPED),
                   Item(InventoryType::PAWN, "ads", PurchaseType::ADS, 0, 3),
                   Item(InventoryType::PAWN, "task", PurchaseType::TASK, 0, 2),
                   Item(InventoryType::PAWN, "lock", PurchaseType::LOCK, 5),
                   Item(InventoryType::PAWN, "coin", PurchaseType::COIN, 100),
                   Item(InventoryType::PAWN, "owned", PurchaseType::EQUIPE),
                   Item(InventoryType::PAWN, "event", PurchaseType::EVENT, 4),
                   Item(InventoryType::PAWN, "none", PurchaseType::NONE, 7)};
    InventoryData avatars{
        InventoryType::AVATAR, true, {}, {Item(InventoryType::AVATAR, "face", PurchaseType::EQUIPPED)}};
    InventoryData frames{InventoryType::FRAME, false, {}, {}};
    return {pawns, avatars, frames};
}

// An inventory model with the small catalogue and its default saved inventory loaded, a controller,
// and a stand-in for the roster that answers requests as told and records what it was asked.
class Inventory : public ::testing::Test {
protected:
    // The catalogue has to be set before GetDefaultData is called, since the default inventory is
    // derived from it. Subscribing comes last so that loading the defaults does not count as a
    // change or a log entry.
    void SetUp() override {
        auto* root = engine::GameObject::Create("Inventory");
        manager = root->AddComponent<InventoryManager>();
        manager->SetCatalogue(SmallCatalogue());
        controller = root->AddComponent<InventoryController>();
        manager->LoadSaveData(manager->GetDefaultData());
        manager->OnItemPurchase.Subscribe(root, [this](PurchaseType type, std::function<void(bool)> done) {
            asked.push_back(type);
            // With holdAnswer set the callback is stored and the request stays open until the test
            // calls it. Otherwise the answer is given inside the request itself, so its effects
            // can be checked on the next line.
            if (holdAnswer)
                pending = done;
            else
                done(grant);
        });
        manager->OnLogEvent.Subscribe(root, [this](InventoryType, std::string id, PurchaseType state,
                                                   int count) { logged.emplace_back(id, state, count); });
        manager->OnInventoryChanged.Subscribe(root,
                                              [this](std::shared_ptr<InventorySaveData>) { ++changes; });
    }
    // Returns a reference into the live saved data, so the record must exist and a later change
    // shows through it. Copy the result to compare before and after.
    const ItemInfo& Saved(const std::string& id) {
        return *manager->saveData->GetInventoryItem(InventoryType::PAWN, id);
    }
    // Goes through GetItemInfo rather than the saved data, so it also works for a catalogue item
    // that has no saved record. An unknown id would dereference an empty result.
    void Request(const std::string& id) {
        controller->ItemPurchase(*controller->GetItemInfo(InventoryType::PAWN, id));
    }

    // Declared ahead of the other fields, so it is constructed before them and destroyed after
    // them.
    engine::harness::Harness h;
    InventoryManager* manager = nullptr;
    InventoryController* controller = nullptr;
    bool grant = true, holdAnswer = false;
    std::function<void(bool)> pending;
    std::vector<PurchaseType> asked;
    // One entry per log event: item id, the state it was logged in, and its count.
    std::vector<std::tuple<std::string, PurchaseType, int>> logged;
    int changes = 0;
};

// Feeds single records through UpgradeItemInfo, with no manager or roster, so a failure here
// points at the rule and not at the request flow around it.
TEST(InventoryRules, StateRuleTable) {
    using P = PurchaseType;
    struct Case {
        P before;
        int current, target, amount;
        P after;
    };
    // ADS and TASK become owned once current reaches target: 3 of 3 passes, 2 of 3 does not, and 5
    // of 2 or 1 of 0 also pass. LOCK compares current with the amount argument instead: 5 against
    // 5 opens, 4 against 5 stays shut, and -1 leaves it locked. Owned turns into worn, worn stays
    // worn, and NONE, COIN, GEMS and EVENT are left alone whatever the numbers are.
    const Case cases[] = {
        {P::ADS, 3, 3, -1, P::EQUIPE},      {P::ADS, 2, 3, -1, P::ADS},
        {P::ADS, 1, 0, -1, P::EQUIPE},      {P::TASK, 5, 2, -1, P::EQUIPE},
        {P::TASK, 0, 2, -1, P::TASK},       {P::LOCK, 5, 0, -1, P::LOCK},
        {P::LOCK, 5, 0, 5, P::EQUIPE},      {P::LOCK, 4, 0, 5, P::LOCK},
        {P::EQUIPE, 0, 0, -1, P::EQUIPPED}, {P::EQUIPPED, 0, 0, -1, P::EQUIPPED},
        {P::NONE, 9, 1, 1, P::NONE},        {P::COIN, 9, 1, 1, P::COIN},
        {P::GEMS, 9, 1, 1, P::GEMS},        {P::EVENT, 9, 1, 1, P::EVENT},
    };
    for (const Case& c : cases) {
        ItemInfo record("x", InventoryType::PAWN, c.before, c.current, c.target);
        EXPECT_EQ(InventoryController::UpgradeItemInfo(record, c.amount).purchaseType, c.after)
            << ToString(c.before) << " " << c.current << "/" << c.target << " amount " << c.amount;
    }
}

// The target is 3, so the count goes 1, 2, 3 and the third grant turns ADS into EQUIPE. Owning
// does not wear: "worn" keeps its place until a fourth request.
TEST_F(Inventory, ThreeAdvertsOwnAnItemAndOneMoreRequestWearsIt) {
    Request("ads");
    Request("ads");
    EXPECT_EQ(Saved("ads").currentAmount, 2);
    EXPECT_EQ(Saved("ads").purchaseType, PurchaseType::ADS);
    Request("ads");
    EXPECT_EQ(Saved("ads").purchaseType, PurchaseType::EQUIPE);
    EXPECT_EQ(Saved("worn").purchaseType, PurchaseType::EQUIPPED);

    Request("ads");
    // The fourth entry is EQUIPE because putting on an owned item is asked for in the same way as
    // an advert.
    EXPECT_EQ(asked, (std::vector<PurchaseType>{PurchaseType::ADS, PurchaseType::ADS, PurchaseType::ADS,
                                                PurchaseType::EQUIPE}));
    EXPECT_EQ(Saved("ads").purchaseType, PurchaseType::EQUIPPED);
    EXPECT_EQ(Saved("worn").purchaseType, PurchaseType::EQUIPE);
    EXPECT_EQ(manager->GetSelectedItem(InventoryType::PAWN)->itemId(), "ads");
    ASSERT_EQ(logged.size(), 4u);
    // Wearing keeps the advert count at 3, so the log shows the final progress and not a reset
    // value.
    EXPECT_EQ(logged.back(), std::make_tuple(std::string("ads"), PurchaseType::EQUIPPED, 3));
    EXPECT_EQ(changes, 4); // one save per request: wearing writes the old and the new item together
}

// The target is 2: the first request leaves 1 of 2, and the second reaches it and makes the item
// owned.
TEST_F(Inventory, TaskItemsCountOneStepPerRequest) {
    Request("task");
    EXPECT_EQ(Saved("task").currentAmount, 1);
    Request("task");
    EXPECT_EQ(Saved("task").purchaseType, PurchaseType::EQUIPE);
}

// Separates two kinds of request without effect. EVENT and NONE are asked, granted and logged
// while their records stay the same; locked and worn items are stopped before anyone is asked.
TEST_F(Inventory, RequestsThatChangeNothing) {
    for (const char* id : {"event", "none"}) {
        // Must be a copy. Saved returns a reference, and holding that would compare the record
        // with itself.
        const ItemInfo before = Saved(id);
        Request(id);
        EXPECT_EQ(Saved(id), before) << id;
    }
    EXPECT_EQ(logged.size(), 2u); // granted and logged with their counts
    EXPECT_EQ(std::get<2>(logged[0]), 4);
    for (const char* id : {"lock", "worn"})
        Request(id);
    EXPECT_EQ(asked.size(), 2u) << "locked and worn items are never requested";
    EXPECT_EQ(logged.size(), 2u);
    // A priced item is bought, not requested: with nothing to take the payment it stays on offer.
    Request("coin");
    EXPECT_EQ(Saved("coin").purchaseType, PurchaseType::COIN);
    EXPECT_EQ(asked.size(), 2u);
}

// A refusal must also clear isPurchasing, or the retry below would be ignored as a request made
// while another one waits.
TEST_F(Inventory, ADeclinedAdvertChangesNothingAndTheNextRequestGoesThrough) {
    grant = false;
    Request("ads");
    EXPECT_EQ(Saved("ads").currentAmount, 0);
    EXPECT_FALSE(controller->isPurchasing);
    EXPECT_TRUE(logged.empty());
    grant = true;
    Request("ads");
    EXPECT_EQ(Saved("ads").currentAmount, 1);
}

// Only one request may be open at a time. The "task" request is dropped and not queued, so it
// still has no progress after the first one is answered.
TEST_F(Inventory, ARequestWhileOneWaitsIsIgnoredAndALateSecondAnswerToo) {
    holdAnswer = true;
    Request("ads");
    Request("task");
    EXPECT_EQ(asked.size(), 1u);
    // Copied out so that both calls reach the same callback. The first counts the advert and the
    // second must do nothing, which leaves the amount at 1 and not 2.
    auto answer = pending;
    answer(true);
    answer(true);
    EXPECT_EQ(Saved("ads").currentAmount, 1);
    EXPECT_EQ(Saved("task").currentAmount, 0);
}

// Wearing an item takes off the one worn before it. When both are the same item, it must not end
// up taken off by its own request.
TEST_F(Inventory, ChoosingTheWornItemAgainKeepsItWorn) {
    manager->ItemUpgrade(InventoryType::PAWN, "worn");
    EXPECT_EQ(Saved("worn").purchaseType, PurchaseType::EQUIPPED);
    manager->ItemUpgrade(InventoryType::PAWN, "owned");
    EXPECT_EQ(Saved("owned").purchaseType, PurchaseType::EQUIPPED);
    EXPECT_EQ(Saved("worn").purchaseType, PurchaseType::EQUIPE);
}

// Covers the ways a lookup can fail: an empty category, a category absent from the catalogue, an
// index past the end and an unknown id. Ids come back as an empty string, items as null and lists
// as empty.
TEST_F(Inventory, LookupsThatMiss) {
    // An index of -1 yields a default item where there is one. "face" is both the first and the
    // worn avatar, so this does not tell which of the two is picked.
    EXPECT_EQ(manager->GetItemId(InventoryType::AVATAR, -1), "face");
    EXPECT_EQ(manager->GetItemId(InventoryType::FRAME, -1), "");
    EXPECT_EQ(manager->GetItemId(InventoryType::DICE, 0), "");
    EXPECT_EQ(manager->GetItemId(InventoryType::AVATAR, 1), "");
    EXPECT_EQ(manager->GetItemData(InventoryType::PAWN, "missing"), nullptr);
    EXPECT_EQ(manager->GetSelectedItem(InventoryType::FRAME), nullptr);
    EXPECT_TRUE(manager->GetItemDataList(InventoryType::BOARD).empty());
    EXPECT_FALSE(controller->GetItemInfo(InventoryType::PAWN, "missing"));
    manager->ItemUpgrade(InventoryType::PAWN, "missing");
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(logged.empty());

    // Nothing loaded yet: no worn item, and the controller falls back to the catalogue.
    manager->SaveData(std::make_shared<InventorySaveData>());
    // The controller holds its own saveData pointer, so it is pointed at the same empty inventory
    // before its fallback is checked.
    controller->saveData = manager->saveData;
    EXPECT_EQ(manager->GetSelectedItem(InventoryType::PAWN), nullptr);
    EXPECT_EQ(controller->GetCurrentItemInfo(InventoryType::PAWN)->itemId, "worn");
    EXPECT_FALSE(controller->GetCurrentItemInfo(InventoryType::FRAME));
}

TEST_F(Inventory, DefaultInventoryHasOneGroupPerCategoryInCatalogueOrder) {
    auto data = manager->GetDefaultData();
    ASSERT_EQ(data->itemData.size(), 3u);
    EXPECT_EQ(data->itemData[0].type, InventoryType::PAWN);
    EXPECT_EQ(data->itemData[1].type, InventoryType::AVATAR);
    EXPECT_EQ(data->itemData[2].type, InventoryType::FRAME); // inactive categories are saved too
    ASSERT_EQ(data->itemData[0].items.size(), 8u);
    EXPECT_EQ(data->itemData[0].items[1], ItemInfo("ads", InventoryType::PAWN, PurchaseType::ADS, 0, 3));
}

// An override replaces the state and target of an offer but keeps the player's progress: ADS at 2
// of 3 with a TASK 0 of 5 entry becomes TASK at 2 of 5. An owned record ignores its entry
// completely.
TEST_F(Inventory, PriceOverridesChangeOffersButNeverOwnedItems) {
    InventorySaveData saved;
    saved.itemData.push_back({InventoryType::PAWN,
                              {ItemInfo("ads", InventoryType::PAWN, PurchaseType::ADS, 2, 3),
                               ItemInfo("owned", InventoryType::PAWN, PurchaseType::EQUIPE, 0, 0)}});
    InventorySaveData table;
    table.itemData.push_back({InventoryType::PAWN,
                              {ItemInfo("ads", InventoryType::PAWN, PurchaseType::TASK, 0, 5),
                               ItemInfo("owned", InventoryType::PAWN, PurchaseType::ADS, 0, 9)}});
    InventoryManager::ApplyPriceOverrides(saved, table);
    EXPECT_EQ(saved.itemData[0].items[0], ItemInfo("ads", InventoryType::PAWN, PurchaseType::TASK, 2, 5));
    EXPECT_EQ(saved.itemData[0].items[1], ItemInfo("owned", InventoryType::PAWN, PurchaseType::EQUIPE, 0, 0));
    // The table never hands an item out, nor puts one on.
    table.itemData[0].items[0].purchaseType = PurchaseType::EQUIPPED;
    table.itemData[0].items.push_back(ItemInfo("coin", InventoryType::PAWN, PurchaseType::EQUIPE, 0, 0));
    saved.itemData[0].items.push_back(ItemInfo("coin", InventoryType::PAWN, PurchaseType::COIN, 300, 0));
    InventoryManager::ApplyPriceOverrides(saved, table);
    // The record still holds TASK from the first call, since the same inventory is reused. An
    // entry that says EQUIPPED or EQUIPE is not applied.
    EXPECT_EQ(saved.itemData[0].items[0].purchaseType, PurchaseType::TASK);
    EXPECT_EQ(saved.itemData[0].items[2].purchaseType, PurchaseType::COIN);
    InventoryManager::ApplyPriceOverrides(saved, InventorySaveData{}); // an empty table changes nothing
    EXPECT_EQ(saved.itemData[0].items[0].purchaseType, PurchaseType::TASK);
}

TEST_F(Inventory, AnOldSavedInventoryTakesInNewCatalogueItemsAndKeepsItsProgress) {
    InventorySaveData old;
    old.itemData.push_back({InventoryType::PAWN,
                            {ItemInfo("owned", InventoryType::PAWN, PurchaseType::EQUIPPED),
                             ItemInfo("ads", InventoryType::PAWN, PurchaseType::ADS, 2, 3),
                             ItemInfo("retired", InventoryType::PAWN, PurchaseType::EQUIPE)}});
    // The return value tells whether anything had to change: above zero for this old inventory,
    // and zero when the merged one is passed in again.
    EXPECT_GT(manager->MergeWithCatalogue(old), 0);
    const auto* pawns = old.GetGroup(InventoryType::PAWN);
    // The save brings three records and lacks six of the eight catalogue items, so 3 + 6 makes 9.
    ASSERT_EQ(pawns->items.size(), 9u); // 8 catalogue items, the retired record kept
    EXPECT_EQ(pawns->Find("ads")->currentAmount, 2);
    EXPECT_EQ(pawns->Find("owned")->purchaseType, PurchaseType::EQUIPPED);
    EXPECT_EQ(pawns->Find("worn")->purchaseType, PurchaseType::EQUIPE)
        << "a new default item comes in owned, not worn";
    EXPECT_EQ(pawns->Find("task")->purchaseType, PurchaseType::TASK);
    // The old save has no avatar group at all. The merge creates one, and with nothing else worn
    // there the catalogue's default is put on.
    ASSERT_TRUE(old.GetGroup(InventoryType::AVATAR));
    EXPECT_EQ(old.GetCurrentInventoryItem(InventoryType::AVATAR, PurchaseType::EQUIPPED)->itemId, "face");
    EXPECT_EQ(manager->MergeWithCatalogue(old), 0) << "a merged inventory is up to date";
}

TEST_F(Inventory, MergeWearsExactlyOneCatalogueItemPerCategory) {
    struct Case {
        const char* what;
        std::vector<ItemInfo> pawns;
        const char* worn;
    };
    // With nothing worn, the catalogue's default is put on. With two worn, the earlier saved
    // record wins, here "owned". A worn item that is no longer in the catalogue gives way to the
    // default, even though its record is kept.
    const Case cases[] = {
        {"nothing worn", {ItemInfo("worn", InventoryType::PAWN, PurchaseType::NONE)}, "worn"},
        {"two worn",
         {ItemInfo("owned", InventoryType::PAWN, PurchaseType::EQUIPPED),
          ItemInfo("worn", InventoryType::PAWN, PurchaseType::EQUIPPED)},
         "owned"},
        {"worn item left the catalogue",
         {ItemInfo("gone", InventoryType::PAWN, PurchaseType::EQUIPPED),
          ItemInfo("worn", InventoryType::PAWN, PurchaseType::EQUIPE)},
         "worn"},
    };
    for (const Case& c : cases) {
        InventorySaveData saved;
        saved.itemData.push_back({InventoryType::PAWN, c.pawns});
        manager->MergeWithCatalogue(saved);
        // Counts over the whole group, retired records included, so "gone" has to lose its
        // EQUIPPED state and not merely be outnumbered.
        int wornCount = 0;
        for (const auto& r : saved.GetGroup(InventoryType::PAWN)->items)
            wornCount += r.purchaseType == PurchaseType::EQUIPPED;
        EXPECT_EQ(wornCount, 1) << c.what;
        EXPECT_EQ(saved.GetCurrentInventoryItem(InventoryType::PAWN, PurchaseType::EQUIPPED)->itemId, c.worn)
            << c.what;
    }
}

// Removes the second record, which is "ads" in catalogue order. The request then has to create a
// record in the saved data, or the granted advert would be lost.
TEST_F(Inventory, ARequestOnAnItemWithoutASavedRecordIsKept) {
    manager->saveData->GetGroup(InventoryType::PAWN)
        ->items.erase(manager->saveData->GetGroup(InventoryType::PAWN)->items.begin() + 1);
    Request("ads");
    ASSERT_TRUE(manager->saveData->GetInventoryItem(InventoryType::PAWN, "ads"));
    EXPECT_EQ(Saved("ads").currentAmount, 1);
}

} // namespace
