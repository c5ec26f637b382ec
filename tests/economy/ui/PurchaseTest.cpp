// Buying priced items through the roster: the balance check, the charge and the ownership saved
// together, and what a failed write leaves behind.
#include "lobby/PlayerDataSetup.h"

#include "economy/InventoryController.h"
#include "platform/storage/AtomicFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace InventorySystem;
using Kelvane::CurrencyType;

namespace {

// The player document, counting its saves.
class CountingContext : public Persistence::Data::JsonDataContext {
public:
    // Counts the attempt before the write is made, so a save that fails is counted too.
    bool Save() override {
        ++saves;
        return JsonDataContext::Save();
    }
    int saves = 0;
};

// Joins a real controller and roster to a document on disk, so a test can compare the records in
// memory with what was actually written.
class Purchase : public ::testing::Test {
protected:
    void SetUp() override {
        counting = s.root->AddComponent<CountingContext>();
        documentPath = counting->FilePath();
        // The counting context has to replace the original in both the repository and the context
        // manager, or saves going through the other one would be missed. This is done before the
        // inventory is loaded.
        s.repository->context = counting;
        Persistence::Data::ContextManager::Instance->dataContext = counting;
        h.Step();
        s.roster->LoadInventory();
        controller = s.root->AddComponent<InventoryController>();
        controller->OnPurchaseDeclined.Subscribe(s.root,
                                                 [this](const ItemInfo& i) { declined.push_back(i.itemId); });
    }
    // The fail point is static and outlives the fixture. Resetting it here keeps a test that stops
    // early from breaking the writes of the next one.
    void TearDown() override { engine::AtomicFile::SetFailPoint(engine::AtomicFile::FailPoint::None); }

    // Returns the live record for changing as well as reading, and the price test edits it
    // directly. The id must exist.
    ItemInfo& Saved(InventoryType type, const std::string& id) {
        return *s.inventory->saveData->GetInventoryItem(type, id);
    }
    void Buy(InventoryType type, const std::string& id) { controller->ItemPurchase(Saved(type, id)); }
    // Reads the file afresh on each call and takes its first player. This shows what a restart
    // would find, whatever the objects in memory say.
    nlohmann::json Stored() {
        return nlohmann::json::parse(*engine::AtomicFile::Read(documentPath))["players"][0];
    }
    // An id that is not stored gives an empty string, which matches no state name, so a wrong id
    // fails the comparison.
    static std::string StoredState(const nlohmann::json& player, const std::string& id) {
        for (const auto& group : player["playerInventory"]["itemData"])
            for (const auto& item : group["items"])
                if (item["itemId"] == id) return item["purchaseType"];
        return "";
    }

    engine::harness::Harness h;
    // Built from h, so h has to stay declared above it.
    testing_support::PlayerDataSystem s{h, false};
    CountingContext* counting = nullptr; // this run's only
    std::string documentPath;
    InventoryController* controller = nullptr;
    std::vector<std::string> declined;
};

// The charge and the ownership must share one save. With two, a stop in between could leave the
// coins gone and the set not owned.
TEST_F(Purchase, APawnSetBoughtWithCoinsIsChargedAndOwnedInOneWriteThenWornInOne) {
    ASSERT_EQ(Saved(InventoryType::PAWN, "pawn_crown").purchaseType, PurchaseType::COIN);
    ASSERT_EQ(s.roster->GetCurrency(CurrencyType::COIN), 2500);
    int balances = 0;
    auto sub = s.roster->OnCurrencyUpdate.Subscribe([&](const Kelvane::CurrencyData&) { ++balances; });
    const int saves = counting->saves;

    Buy(InventoryType::PAWN, "pawn_crown");
    EXPECT_EQ(counting->saves, saves + 1);
    EXPECT_EQ(balances, 1);
    EXPECT_EQ(s.roster->GetCurrency(CurrencyType::COIN), 1000);
    EXPECT_EQ(Saved(InventoryType::PAWN, "pawn_crown").purchaseType, PurchaseType::EQUIPE);
    EXPECT_EQ(Saved(InventoryType::PAWN, "pawn_classic").purchaseType, PurchaseType::EQUIPPED)
        << "bought, not yet worn";
    const auto stored = Stored();
    EXPECT_EQ(stored["currency"]["currencyInfos"][0]["amount"], 1000);
    EXPECT_EQ(StoredState(stored, "pawn_crown"), "EQUIPE");
    EXPECT_FALSE(controller->isPurchasing);

    // Wearing it: one more write with the new set on and the old one off.
    Buy(InventoryType::PAWN, "pawn_crown");
    EXPECT_EQ(counting->saves, saves + 2);
    EXPECT_EQ(s.roster->GetCurrency(CurrencyType::COIN), 1000) << "an owned item is never charged again";
    EXPECT_EQ(StoredState(Stored(), "pawn_crown"), "EQUIPPED");
    EXPECT_EQ(StoredState(Stored(), "pawn_classic"), "EQUIPE");
    ASSERT_TRUE(s.assets->PawnItemData());
    EXPECT_EQ(s.assets->PawnItemData()->itemId(), "pawn_crown");
    EXPECT_TRUE(declined.empty());
}

// A balance equal to the price is enough: 800 pays 800, while 799 does not. A declined purchase
// keeps both the state and the balance, writes nothing and is reported once.
TEST_F(Purchase, ThePriceIsChargedOnlyWhenTheBalanceCoversIt) {
    struct Case {
        PurchaseType priced;
        int balance, price;
        bool bought;
    };
    const Case cases[] = {
        {PurchaseType::COIN, 800, 800, true}, {PurchaseType::COIN, 799, 800, false},
        {PurchaseType::GEMS, 50, 20, true},   {PurchaseType::GEMS, 19, 20, false},
        {PurchaseType::GEMS, 0, 0, true}, // free is free
    };
    // A different item for each case, since one bought earlier would already be owned. The first
    // three are dice and the last two frames, which is what n < 3 selects.
    const char* ids[] = {"dice_gold", "dice_ruby", "dice_galaxy", "frame_silver", "frame_leaf"};
    int n = 0;
    for (const Case& c : cases) {
        const InventoryType type = n < 3 ? InventoryType::DICE : InventoryType::FRAME;
        ItemInfo& record = Saved(type, ids[n++]);
        record.purchaseType = c.priced;
        // For a priced item currentAmount holds the price and not progress.
        record.currentAmount = c.price;
        const CurrencyType currency = InventoryController::PriceCurrency(c.priced);
        // Sets the balance directly on the player, and the save count is read afterwards, so only
        // the purchase itself can raise it.
        s.Player()->currency.SetAmount(currency, c.balance);
        const int saves = counting->saves;
        declined.clear();

        controller->ItemPurchase(record);
        const std::string what =
            ToString(c.priced) + " " + std::to_string(c.balance) + " for " + std::to_string(c.price);
        EXPECT_EQ(Saved(type, record.itemId).purchaseType, c.bought ? PurchaseType::EQUIPE : c.priced)
            << what;
        EXPECT_EQ(s.roster->GetCurrency(currency), c.bought ? c.balance - c.price : c.balance) << what;
        EXPECT_EQ(counting->saves, saves + (c.bought ? 1 : 0)) << what << ": a short balance writes nothing";
        EXPECT_EQ(declined.size(), c.bought ? 0u : 1u) << what;
    }
}

// The failure must leave memory and file agreeing: the coins and the COIN state are unchanged, the
// stored player is the same as before, and the attempt is reported as declined.
TEST_F(Purchase, AWriteThatFailsChargesNothingAndOwnsNothing) {
    const auto before = Stored();
    engine::AtomicFile::SetFailPoint(engine::AtomicFile::FailPoint::BeforeRename);
    Buy(InventoryType::PAWN, "pawn_crown");
    // Cleared straight after the one purchase, so that the later purchase in this test can be
    // written.
    engine::AtomicFile::SetFailPoint(engine::AtomicFile::FailPoint::None);

    EXPECT_EQ(declined, (std::vector<std::string>{"pawn_crown"}));
    EXPECT_EQ(s.roster->GetCurrency(CurrencyType::COIN), 2500);
    EXPECT_EQ(Saved(InventoryType::PAWN, "pawn_crown").purchaseType, PurchaseType::COIN);
    EXPECT_EQ(Stored(), before);
    EXPECT_FALSE(controller->isPurchasing) << "the player can try again";

    // A new run on the same files: still not bought, still the full balance.
    s.Restart(false);
    h.Step();
    s.roster->LoadInventory();
    EXPECT_EQ(s.roster->GetCurrency(CurrencyType::COIN), 2500);
    EXPECT_EQ(Saved(InventoryType::PAWN, "pawn_crown").purchaseType, PurchaseType::COIN);

    // The restart replaced the root, so the new run needs a controller of its own. This one is not
    // subscribed to declined; the balance and the stored state show that the purchase went
    // through.
    controller = s.root->AddComponent<InventoryController>();
    Buy(InventoryType::PAWN, "pawn_crown");
    EXPECT_EQ(s.roster->GetCurrency(CurrencyType::COIN), 1000);
    EXPECT_EQ(StoredState(Stored(), "pawn_crown"), "EQUIPE");
}

} // namespace
