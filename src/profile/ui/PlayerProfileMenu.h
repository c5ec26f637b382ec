#pragma once
// The profile screen: a popup with the profile header, the name editor, a statistics tab and one
// tab per item category in which the player wears an owned item or previews any other. The roster
// fills it (PlayerDataManager::PlayerProfileView) and carries its two requests, rename and wear,
// back to the player store.
//
//   auto* profile = Profile::UI::PlayerProfileMenu::Create(lobbyCanvas); // built closed
//   lobbyHeader->OnButtonClicked.Subscribe(lobby, [] { Profile::UI::PlayerProfileMenu::Open(); });
//
// Wearing goes through the inventory rules, which the inventory screen carries: build that one too
// (InventorySystem::InventoryScreen::Create), before or after this one.
#include "economy/InventorySaveData.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "profile/GameplayInfo.h"
#include "profile/IPlayerProfileMenu.h"
#include "profile/ProfileViewInfo.h"
#include "profile/ui/ProfileInventoryInfo.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
}
namespace TabMenuSystem {
class TabManager;
}
namespace Kelvane::Common {
class PopupMenu;
}

namespace Profile::UI {

class PlayerProfile;
class ProfileInventoryItem;
class ProfileNameEditor;
class ProfileTabMenu;

class PlayerProfileMenu : public engine::Component, public IPlayerProfileMenu {
public:
    engine::Ref<engine::ui::Button> closeButton;
    engine::Ref<PlayerProfile> profile;
    engine::Ref<TabMenuSystem::TabManager> tabManager;
    std::function<ProfileInventoryItem*(engine::GameObject*, const std::string&)> cardTemplate;
    engine::Ref<ProfileNameEditor> nameEditor;
    engine::Ref<Kelvane::Common::PopupMenu> popup; // opens and closes it
    ProfileViewInfo currentProfileViewInfo;
    bool isActive = false;

    void Setup(const ProfileViewInfo& viewInfo, const GameplayInfo::Rows& playerStats) override;
    void Setup(const ProfileViewInfo& viewInfo);
    void Show() override;
    void Hide();
    void SetupProfileInventory(const std::shared_ptr<InventorySystem::InventorySaveData>& inventorySaveData);

    // The tab page of that id ("NONE", "PAWN"...), or null.
    ProfileTabMenu* GetTabMenu(const std::string& id) const;
    bool isShown() const;

    // Fills and opens the profile screen of the local player through the roster.
    static void Open();
    // Builds the screen, closed, over the whole of `parent` (a canvas of its own when null).
    static PlayerProfileMenu* Create(engine::GameObject* parent = nullptr);

protected:
    void OnDestroy() override;

private:
    void Wire();
    void SelectTab(const std::string& id);
    void OnButtonClicked(const ProfileInventoryInfo& info);
    void OnNameEditMode(bool active, const std::string& name);
    bool wired_ = false;
    bool open_ = false;
};

} // namespace Profile::UI
