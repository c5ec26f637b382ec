// A player opens the profile, renames himself, opens the inventory, buys a pawn set with coins and
// wears it; the next run of the game on the same data folder has all of it, and the next match's
// seat gets the new pawns.
#include "economy/ui/ScreensFixture.h"

#include "platform/ui/TextField.h"
#include "profile/ui/PlayerProfile.h"
#include "profile/ui/ProfileNameEditor.h"

#include <filesystem>

using namespace InventorySystem;
using Kelvane::CurrencyType;

namespace {

// One start of the game on a given data folder, with both screens built. Unlike the Screens
// fixture it takes the folder from the caller, so two of these in turn act as a quit and a
// restart.
struct GameRun {
    explicit GameRun(const std::string& dir) : h(Options(dir)), s(h) {
        engine::harness::AttachPresentation(h);
        s.roster->LoadInventory();
        profile = Profile::UI::PlayerProfileMenu::Create(nullptr);
        shop = InventoryScreen::Create(nullptr);
        h.Step();
    }
    static engine::harness::Harness::Options Options(const std::string& dir) {
        engine::harness::Harness::Options o;
        o.dataDir = dir;
        return o;
    }
    // Declared before s because members are built in this order and s is constructed from h;
    // destruction runs the other way, so s goes while h still exists.
    engine::harness::Harness h;
    testing_support::PlayerDataSystem s;
    Profile::UI::PlayerProfileMenu* profile = nullptr;
    InventoryScreen* shop = nullptr;
};

TEST(ProfileShopFlow, RenameBuyAndWearAPawnSetThenRestart) {
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("ludo-profile-flow-" + std::to_string(::getpid())))
            .string();
    // A folder left under the same process id would bring its own name, coins and items, and the
    // sums below rely on a first start.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        // The block ends this run before the next one opens the folder, so the second run can get
        // the name and items only from what was stored there.
        GameRun run(dir);
        auto& h = run.h;
        Profile::UI::PlayerProfileMenu::Open();
        h.RunFor(0.6);
        ASSERT_TRUE(run.profile->isShown());
        auto* editor = run.profile->nameEditor.Get();
        ASSERT_TRUE(h.Tap(editor->editButton.Get()->gameObject()));
        h.Step();
        ASSERT_TRUE(h.TypeText("Zanele"));
        ASSERT_TRUE(h.Tap(editor->doneButton.Get()->gameObject()));
        h.Step();
        // The exact match also shows that the typed text replaced the old name instead of being
        // added to it.
        EXPECT_EQ(run.profile->profile.Get()->playerNameText.Get()->text(), "Zanele");
        ASSERT_TRUE(h.Tap(run.profile->closeButton.Get()->gameObject()));
        h.RunFor(0.6);

        run.shop->Show();
        h.RunFor(0.6);
        InventoryItemUI* crown = run.shop->inventoryMenu.Get()->GetItem(InventoryType::PAWN, "pawn_crown");
        ASSERT_TRUE(crown);
        ASSERT_TRUE(h.Tap(crown->bottomButton.Get()->gameObject())); // buy for 1,500
        h.Step();
        ASSERT_TRUE(h.Tap(crown->bottomButton.Get()->gameObject())); // wear
        h.Step();
        // A first start gives 2,500 coins, and 2,500 - 1,500 = 1,000. Wearing is free: a second
        // charge for the other tap would show here.
        EXPECT_EQ(run.s.roster->GetCurrency(CurrencyType::COIN), 1000);
        EXPECT_EQ(run.s.roster->GetRealPlayerInfo().pawnId, "pawn_crown");
    }
    {
        GameRun run(dir);
        EXPECT_EQ(run.s.Player()->name, "Zanele");
        EXPECT_EQ(run.s.roster->GetCurrency(CurrencyType::COIN), 1000);
        auto* saved = run.s.inventory->saveData.get();
        EXPECT_EQ(saved->GetInventoryItem(InventoryType::PAWN, "pawn_crown")->purchaseType,
                  PurchaseType::EQUIPPED);
        // EQUIPE is owned but not worn. Putting on the crown set must take off the default one, as
        // a single pawn set is worn at a time.
        EXPECT_EQ(saved->GetInventoryItem(InventoryType::PAWN, "pawn_classic")->purchaseType,
                  PurchaseType::EQUIPE);
        // What the next match's seats read: the seat's pawn set id and its pictures.
        const Kelvane::PlayerInfo human = run.s.roster->GetRealPlayerInfo();
        EXPECT_EQ(human.pawnId, "pawn_crown");
        EXPECT_EQ(run.s.assets->GetPawnIcon(human.pawnId, Kelvane::PawnColor::BLUE).path,
                  "art/items/pawn_crown_blue.svg");
        EXPECT_EQ(run.s.assets->PawnItemData()->itemId(), "pawn_crown");

        run.shop->Show();
        run.h.RunFor(0.6);
        InventoryItemUI* crown = run.shop->inventoryMenu.Get()->GetItem(InventoryType::PAWN, "pawn_crown");
        // The checks above read the stored data; these read the rebuilt screen, where the worn
        // set's card comes first in its tab.
        EXPECT_EQ(crown->purchaseType, PurchaseType::EQUIPPED);
        EXPECT_EQ(run.shop->inventoryMenu.Get()->GetInventoryTab(InventoryType::PAWN)->ShownOrder()[0],
                  crown);
    }
    std::filesystem::remove_all(dir);
}

} // namespace
