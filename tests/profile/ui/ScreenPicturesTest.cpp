// Pictures of the profile and inventory screens in their main states, for looking at:
//   LUDO_SCREEN_PICTURES=<folder> ludo_tests --gtest_filter='ScreenPictures.*'
#include "economy/ui/ScreensFixture.h"

#include "profile/ui/ProfileTabMenu.h"
#include "profile/ui/TabBehaviour.h"
#include "profile/ui/TabManager.h"

#include <cstdlib>

using namespace InventorySystem;

namespace {

struct ScreenPictures : testing_support::Screens {
    // GTEST_SKIP returns from here, so without a folder the base fixture is never set up and the
    // test body does not run. An empty variable counts as unset.
    void SetUp() override {
        const char* dir = std::getenv("LUDO_SCREEN_PICTURES");
        if (!dir || !*dir) GTEST_SKIP() << "set LUDO_SCREEN_PICTURES to a folder to write the pictures";
        folder = dir;
        Screens::SetUp();
    }
    // Settles first so that the picture shows a screen at rest. A picture that cannot be written
    // is reported by name, and the remaining ones are still taken.
    void Shot(const std::string& name) {
        Settle();
        EXPECT_TRUE(h.Screenshot(folder + "/" + name + ".png")) << name;
    }
    std::string folder;
};

TEST_F(ScreenPictures, ProfileAndInventory) {
    s.roster->SubCurrency(Kelvane::CurrencyType::COIN, 1800); // short for the Royal set
    Profile::UI::PlayerProfileMenu::Open();
    Shot("profile_statistics");
    // The button is found by its id, so the order of the tabs does not matter here.
    for (auto& ref : profile->tabManager.Get()->buttons)
        if (ref.Get()->id == "AVATAR") h.Tap(ref.Get()->gameObject());
    Shot("profile_avatars");
    h.Tap(profile->closeButton.Get()->gameObject());
    Settle();

    shop->Show();
    Settle();
    TapButtonOf(Card(InventoryType::PAWN, "pawn_crown")); // not enough coins
    Shot("inventory_pawns");
    h.Tap(Card(InventoryType::PAWN, "pawn_crown")->gameObject());
    Shot("inventory_preview_short");
    // The preview is closed before the category changes, so the next picture shows the list
    // without it.
    h.Tap(Preview().closeButton.Get()->gameObject());
    Menu().TabSelected(InventoryType::AVATAR);
    Shot("inventory_avatars");
    h.Tap(Card(InventoryType::AVATAR, "avatar_male_02")->gameObject());
    Shot("inventory_preview");
}

} // namespace
