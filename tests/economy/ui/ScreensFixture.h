#pragma once
// The player data of the system scene, both screens the lobby shows (inventory and profile), and the
// presentation layer so that taps go through the real hit test. The inventory is loaded as the
// lobby loads it.
#include "lobby/PlayerDataSetup.h"

#include "economy/InventoryController.h"
#include "economy/ui/InventoryItemUI.h"
#include "economy/ui/InventoryMenu.h"
#include "economy/ui/InventoryScreen.h"
#include "economy/ui/InventoryTab.h"
#include "economy/ui/ItemPreviewMenu.h"
#include "economy/ui/PurchaseButton.h"
#include "platform/testing/HarnessPresentation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/ui/PlayerProfileMenu.h"

#include <gtest/gtest.h>

namespace testing_support {

struct Screens : ::testing::Test {
    engine::harness::Harness h;
    PlayerDataSystem s{h};
    InventorySystem::InventoryScreen* shop = nullptr;
    Profile::UI::PlayerProfileMenu* profile = nullptr;

    void SetUp() override {
        engine::harness::AttachPresentation(h);
        s.roster->LoadInventory();
        profile = Profile::UI::PlayerProfileMenu::Create(nullptr);
        shop = InventorySystem::InventoryScreen::Create(nullptr);
        h.Step();
    }
    void TearDown() override { Kelvane::PlayerDataManager::ShowRewardedAd = nullptr; }

    void Settle() { h.RunFor(0.6); }
    InventorySystem::InventoryMenu& Menu() { return *shop->inventoryMenu.Get(); }
    InventorySystem::InventoryItemUI* Card(InventorySystem::InventoryType type, const std::string& id) {
        return Menu().GetItem(type, id);
    }
    InventorySystem::ItemPreviewMenu& Preview() { return *shop->previewMenu.Get(); }
    // The text on a card's button as the player reads it.
    static std::string ButtonText(InventorySystem::InventoryItemUI* card) {
        auto* b = card ? card->purchaseButton.Get() : nullptr;
        return b && b->valueText.Get() ? b->valueText.Get()->text() : "";
    }
    InventorySystem::PurchaseType Saved(InventorySystem::InventoryType type, const std::string& id) {
        return s.inventory->saveData->GetInventoryItem(type, id)->purchaseType;
    }
    bool TapButtonOf(InventorySystem::InventoryItemUI* card) {
        return card && h.Tap(card->bottomButton.Get()->gameObject());
    }
};

} // namespace testing_support
