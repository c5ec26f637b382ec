#include "economy/ui/ScreensFixture.h"

#include "economy/ui/InventoryButton.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "shell/AdsSystem.h"
#include "shell/AdvertStandIn.h"
#include "shell/ShellScreens.h"

using namespace InventorySystem;
using Kelvane::CurrencyType;

namespace {

using InventoryScreenTest = testing_support::Screens;

// Reduces cards to their ids, so that an order mismatch prints as readable names and not as
// pointers.
std::vector<std::string> Ids(const std::vector<InventoryItemUI*>& cards) {
    std::vector<std::string> ids;
    for (auto* c : cards)
        ids.push_back(c->itemId);
    return ids;
}

// Buttons and tabs are matched to inventoryData by index, so all three must keep the same order.
// The tap on index 2 below relies on DICE being third.
TEST_F(InventoryScreenTest, OneButtonAndOneTabPerActiveCategoryAndTheButtonsSwitchTabs) {
    shop->Show();
    Settle();
    ASSERT_EQ(Menu().buttons.size(), s.inventory->inventoryData.size());
    for (size_t i = 0; i < Menu().buttons.size(); ++i) {
        const std::string name = ToString(s.inventory->inventoryData[i].type);
        EXPECT_EQ(Menu().buttons[i].Get()->gameObject().name(), name + " InventoryButton");
        EXPECT_EQ(Menu().tabs[i].Get()->gameObject().name(), name + " InventoryTab");
        EXPECT_EQ(Menu().buttons[i].Get()->nameText.Get()->text(), name);
    }
    EXPECT_EQ(Menu().currentInventoryType, InventoryType::PAWN) << "the pawn sets open first";

    ASSERT_TRUE(h.Tap(Menu().buttons[2].Get()->gameObject())); // DICE
    h.Step();
    EXPECT_EQ(Menu().currentInventoryType, InventoryType::DICE);
    // Checks all tabs and not only the new one, since a switch must also hide the tab that was
    // open before.
    for (auto& tab : Menu().tabs)
        EXPECT_EQ(tab.Get()->gameObject().activeSelf(), tab.Get()->type == InventoryType::DICE);
    for (auto& button : Menu().buttons)
        EXPECT_EQ(button.Get()->selectedImage.Get()->activeSelf(), button.Get()->type == InventoryType::DICE);
}

TEST_F(InventoryScreenTest, EveryCategoryShowsEachStateAndSortsWornOwnedOffersLocked) {
    // In every category: the first item worn (the catalogue's), the third owned, the second locked,
    // the rest as the catalogue offers them.
    for (auto& group : s.inventory->saveData->itemData) {
        // Indexes 1 and 2 are overwritten below, so each category needs at least three items. The
        // first stays as the catalogue's worn one.
        ASSERT_GE(group.items.size(), 3u) << ToString(group.type);
        group.items[1].purchaseType = PurchaseType::LOCK;
        group.items[2].purchaseType = PurchaseType::EQUIPE;
    }
    // The records were edited in place, so the menu is handed the inventory again before it opens.
    Menu().SetupSaveData(s.inventory->saveData);
    shop->Show();
    Settle();

    // ADS and COIN share one look because both are offers. A state missing from this table still
    // has its button checked below, but not its card look.
    const std::pair<PurchaseType, State> looks[] = {
        {PurchaseType::EQUIPPED, State::SELECTED}, {PurchaseType::EQUIPE, State::UNSELECTED},
        {PurchaseType::LOCK, State::LOCK},         {PurchaseType::ADS, State::UNLOCK},
        {PurchaseType::COIN, State::UNLOCK},
    };
    for (const auto& group : s.inventory->saveData->itemData) {
        InventoryTab* tab = Menu().GetInventoryTab(group.type);
        ASSERT_TRUE(tab) << ToString(group.type);
        for (const ItemInfo& record : group.items) {
            InventoryItemUI* card = tab->GetItem(record.itemId);
            ASSERT_TRUE(card) << record.itemId;
            EXPECT_EQ(card->purchaseType, record.purchaseType) << record.itemId;
            ASSERT_TRUE(card->purchaseButton.Get()) << record.itemId;
            // A card carries several button variants. The one for the record's state must be the
            // current one, and it alone may be active.
            EXPECT_EQ(card->purchaseButton.Get()->purchaseType, record.purchaseType) << record.itemId;
            for (auto& variant : card->purchaseButtons)
                EXPECT_EQ(variant.Get()->gameObject().activeSelf(),
                          variant.Get() == card->purchaseButton.Get());
            for (const auto& [state, look] : looks)
                if (record.purchaseType == state) {
                    EXPECT_EQ(card->resourceState, look) << record.itemId;
                    EXPECT_FALSE(card->background.Get()->sprite().empty());
                }
        }
        // Worn first, then owned, then the offers in catalogue order, locked last.
        auto rank = [](PurchaseType p) {
            // Any state other than worn, owned or locked ranks as an offer, so adverts, tasks and
            // prices mix in catalogue order.
            return p == PurchaseType::EQUIPPED ? 0
                   : p == PurchaseType::EQUIPE ? 1
                   : p == PurchaseType::LOCK   ? 3
                                               : 2;
        };
        // One pass per rank keeps catalogue order within a rank. For records that are worn,
        // locked, owned and on offer, the expected order is first, third, fourth, second.
        std::vector<std::string> expected;
        for (int r = 0; r < 4; ++r)
            for (const ItemInfo& record : group.items)
                if (rank(record.purchaseType) == r) expected.push_back(record.itemId);
        EXPECT_EQ(expected[0], group.items[0].itemId);
        EXPECT_EQ(Saved(group.type, expected.back()), PurchaseType::LOCK);
        EXPECT_EQ(Ids(tab->ShownOrder()), expected) << ToString(group.type);
        // ShownOrder is the tab's own account of the order. The sibling index confirms that the
        // objects in the scene really stand in those places.
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(tab->GetItem(expected[i])->transform().GetSiblingIndex(), static_cast<int>(i));
    }
}

// Advert and task progress reads as count over target, and a price is shortened: 1,500 coins
// appear as "1.5K".
TEST_F(InventoryScreenTest, ButtonTextsFollowTheState) {
    shop->Show();
    Settle();
    EXPECT_EQ(ButtonText(Card(InventoryType::PAWN, "pawn_classic")), "Equipped");
    EXPECT_EQ(ButtonText(Card(InventoryType::PAWN, "pawn_gem")), "0/2");
    EXPECT_EQ(ButtonText(Card(InventoryType::PAWN, "pawn_crown")), "1.5K");
    EXPECT_EQ(ButtonText(Card(InventoryType::PAWN, "pawn_orb")), "Locked");
    EXPECT_EQ(ButtonText(Card(InventoryType::AVATAR, "avatar_male_02")), "Equip");
    EXPECT_EQ(ButtonText(Card(InventoryType::BOARD, "board_night")), "0/5");
}

TEST_F(InventoryScreenTest, ACardBodyOpensThePreviewWithoutOwningAnything) {
    shop->Show();
    Settle();
    // Copies the whole inventory, not the shared pointer, which would go on to compare equal to
    // itself after any change.
    const auto before = *s.inventory->saveData;
    ASSERT_TRUE(h.Tap(Card(InventoryType::PAWN, "pawn_crown")->gameObject()));
    Settle();
    ASSERT_TRUE(Preview().isOpen());
    // The popup has its own card object, separate from the one in the grid, so it is this one
    // whose text and button are checked after buying.
    InventoryItemUI* big = Preview().inventoryItemUI.Get();
    EXPECT_EQ(big->itemId, "pawn_crown");
    EXPECT_EQ(big->titleText.Get()->text(), "Royal Pawns");
    EXPECT_EQ(*s.inventory->saveData, before);
    EXPECT_EQ(s.roster->GetCurrency(CurrencyType::COIN), 2500);

    // In the popup the body does nothing; the button buys, and the popup stays open on the new state.
    h.Tap(big->gameObject());
    h.Step();
    EXPECT_TRUE(Preview().isOpen());
    EXPECT_EQ(*s.inventory->saveData, before);
    ASSERT_TRUE(TapButtonOf(big));
    h.Step();
    EXPECT_EQ(Saved(InventoryType::PAWN, "pawn_crown"), PurchaseType::EQUIPE);
    EXPECT_TRUE(Preview().isOpen());
    EXPECT_EQ(ButtonText(big), "Equip");
    ASSERT_TRUE(h.Tap(Preview().closeButton.Get()->gameObject()));
    Settle();
    EXPECT_FALSE(Preview().gameObject().activeSelf());
}

// The same button does two jobs. The first tap pays 1,500 of the 2,500 coins and leaves the set
// owned; the second finds it owned and wears it, so the balance stays at 1,000.
TEST_F(InventoryScreenTest, BuyingWithEnoughCoinsThenWearingFromTheGrid) {
    shop->Show();
    Settle();
    InventoryItemUI* crown = Card(InventoryType::PAWN, "pawn_crown");
    ASSERT_TRUE(TapButtonOf(crown));
    h.Step();
    EXPECT_EQ(s.roster->GetCurrency(CurrencyType::COIN), 1000);
    EXPECT_EQ(ButtonText(crown), "Equip");
    EXPECT_EQ(crown->resourceState, State::UNSELECTED);

    ASSERT_TRUE(TapButtonOf(crown));
    h.Step();
    EXPECT_EQ(ButtonText(crown), "Equipped");
    EXPECT_EQ(ButtonText(Card(InventoryType::PAWN, "pawn_classic")), "Equip")
        << "taken off at the same moment";
    // The choice must also reach the object that hands out the current pawn set, not just the
    // labels on the screen.
    EXPECT_EQ(s.assets->PawnItemData()->itemId(), "pawn_crown");
    EXPECT_EQ(s.roster->GetCurrency(CurrencyType::COIN), 1000);
}

TEST_F(InventoryScreenTest, TooFewCoinsSaySoAndChangeNothing) {
    s.roster->SubCurrency(CurrencyType::COIN, 1400); // 1,100 left for a 1,500 set
    shop->Show();
    Settle();
    InventoryItemUI* crown = Card(InventoryType::PAWN, "pawn_crown");
    // The button knows the price is out of reach before it is tapped. The tap itself still lands
    // and only changes the text.
    EXPECT_FALSE(crown->purchaseButton.Get()->affordable);
    const auto before = *s.inventory->saveData;
    ASSERT_TRUE(TapButtonOf(crown));
    h.Step();
    EXPECT_EQ(ButtonText(crown), "Not Enough Coins");
    EXPECT_EQ(*s.inventory->saveData, before);
    EXPECT_EQ(s.roster->GetCurrency(CurrencyType::COIN), 1100);

    // Coins come in: the price shows again and can be paid.
    s.roster->AddCurrency(CurrencyType::COIN, 400);
    // The button must pick up the new balance by itself, without the shop being reopened. 1,100 +
    // 400 is exactly the price, so the purchase ends at 0.
    h.Step();
    EXPECT_TRUE(crown->purchaseButton.Get()->affordable);
    ASSERT_TRUE(TapButtonOf(crown));
    h.Step();
    EXPECT_EQ(Saved(InventoryType::PAWN, "pawn_crown"), PurchaseType::EQUIPE);
    EXPECT_EQ(s.roster->GetCurrency(CurrencyType::COIN), 0);
}

// The hook answers at once with the current value of watched, so flipping that flag between taps
// decides whether the next advert counts.
TEST_F(InventoryScreenTest, AdvertItemsCountWatchedAdvertsAndADeclinedOneCountsNothing) {
    shop->Show();
    Settle();
    bool watched = false;
    std::vector<std::string> placements;
    Kelvane::PlayerDataManager::ShowRewardedAd = [&](const std::string& p, std::function<void(bool)> done) {
        placements.push_back(p);
        done(watched);
    };
    InventoryItemUI* gem = Card(InventoryType::PAWN, "pawn_gem");
    ASSERT_TRUE(TapButtonOf(gem));
    h.Step();
    EXPECT_EQ(ButtonText(gem), "0/2");
    watched = true;
    ASSERT_TRUE(TapButtonOf(gem));
    h.Step();
    EXPECT_EQ(ButtonText(gem), "1/2");
    ASSERT_TRUE(TapButtonOf(gem));
    h.Step();
    EXPECT_EQ(ButtonText(gem), "Equip");
    // Three requests were made for two counted adverts, since the declined one was asked for as
    // well.
    EXPECT_EQ(placements, std::vector<std::string>(3, "InventoryPurchase"));
}

} // namespace

namespace {

// With the system scene's advert front and its stand-in network, an advert item counts a watched
// advert and nothing for one closed early.
TEST_F(InventoryScreenTest, AdvertItemsAskTheShellsAdvertFront) {
    // The network is built first and then given to the advert system, which has to exist before
    // the shop's button asks for an advert.
    Ads::AdvertStandIn* network = Kelvane::Common::BuildAdvertStandIn(nullptr, Ads::AdBehaviour::Always);
    auto* ads = engine::GameObject::Create("Ads")->AddComponent<Ads::AdsSystem>();
    ads->network = network;
    shop->Show();
    Settle();
    InventoryItemUI* gem = Card(InventoryType::PAWN, "pawn_gem");
    ASSERT_TRUE(TapButtonOf(gem));
    // Runs one second past the rewarded length, so the reward is already earned when the advert is
    // closed. The result is read only after the close and a further half second.
    h.RunFor(Ads::AdvertStandIn::kRewardedSeconds + 1);
    ASSERT_TRUE(h.Tap(network->closeButton.Get()->gameObject()));
    h.RunFor(0.5);
    EXPECT_EQ(ButtonText(gem), "1/2");
    EXPECT_FALSE(shop->controller.Get()->isPurchasing);

    ASSERT_TRUE(TapButtonOf(gem));
    h.RunFor(1); // closed long before the reward
    ASSERT_TRUE(h.Tap(network->closeButton.Get()->gameObject()));
    h.RunFor(0.5);
    EXPECT_EQ(ButtonText(gem), "1/2");
    EXPECT_FALSE(shop->controller.Get()->isPurchasing) << "the player can try again";
}

} // namespace
