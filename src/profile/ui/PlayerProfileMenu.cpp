/*
 * Runs the profile screen: Create builds the panel, header, name editor and tabs, then Wire
 * connects them to the inventory, the roster and the back key. A Setup call fills the screen, and
 * Show and Hide switch it. The saved inventory becomes cards on one page per item type, brought up
 * to date when the inventory or the profile changes while `isActive` is set. Card presses and
 * finished name edits leave as events for others to handle.
 */
#include "profile/ui/PlayerProfileMenu.h"

#include "economy/InventoryManager.h"
#include "economy/ui/ItemPreviewMenu.h"
#include "economy/ui/ShopStyle.h"
#include "lobby/PlayerDataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "profile/PlayerRepository.h"
#include "profile/ui/PlayerProfile.h"
#include "profile/ui/ProfileInventoryItem.h"
#include "profile/ui/ProfileNameEditor.h"
#include "profile/ui/ProfileStatesInfo.h"
#include "profile/ui/ProfileTabButton.h"
#include "profile/ui/ProfileTabMenu.h"
#include "profile/ui/TabManager.h"
#include "shell/AdsSystem.h"
#include "shell/PopupMenu.h"
#include "shell/SettingManager.h"

namespace Profile::UI {

namespace ui = engine::ui;
using InventorySystem::InventoryManager;
using InventorySystem::InventoryType;
using InventorySystem::PurchaseType;
using Kelvane::Common::AudioType;
using Kelvane::Common::SettingManager;

// Needs the widget references to be set first, since an empty one is skipped and `wired_` stops a
// second attempt. The same holds for the inventory and the roster: if they do not exist yet, the
// screen does not follow them later.
void PlayerProfileMenu::Wire() {
    if (wired_) return;
    wired_ = true;
    Instance = this;
    isActive = false;
    // The lambdas hold a reference they can test, not `this`, so a call after the screen is
    // destroyed does nothing.
    engine::Ref<PlayerProfileMenu> self(this);
    if (TabMenuSystem::TabManager* tabs = tabManager.Get()) {
        tabs->Setup();
        tabs->OnTabSelectedEvent.Subscribe(this, [self](std::string id) {
            if (PlayerProfileMenu* me = self.Get()) me->SelectTab(id);
        });
    }
    if (ProfileNameEditor* editor = nameEditor.Get())
        editor->OnNameEditMode.Subscribe(this, [self](bool active, std::string name) {
            if (PlayerProfileMenu* me = self.Get()) me->OnNameEditMode(active, name);
        });
    if (InventoryManager* inventory = InventoryManager::Instance)
        inventory->OnInventoryChanged.Subscribe(
            this, [self](std::shared_ptr<InventorySystem::InventorySaveData> d) {
                if (PlayerProfileMenu* me = self.Get()) me->SetupProfileInventory(d);
            });
    // A purchase saves the player without announcing the inventory: follow the profile too.
    if (Kelvane::PlayerDataManager* roster = Kelvane::PlayerDataManager::Instance) {
        // This event carries no inventory, so the manager is looked up and its saveData read at
        // the moment the event arrives.
        roster->OnProfileUpdate.Subscribe(this, [self] {
            PlayerProfileMenu* me = self.Get();
            InventoryManager* inventory = InventoryManager::Instance;
            if (me && inventory) me->SetupProfileInventory(inventory->saveData);
        });
        roster->BindProfileMenu(*this);
    }
    // The back key closes the screen, unless it closes the item preview over it.
    engine::input::Input::OnBack.Subscribe(this, [self] {
        PlayerProfileMenu* me = self.Get();
        // The key event also arrives while the screen is hidden; a closed screen must not act on
        // it.
        if (!me || !me->open_) return;
        if (auto* preview = InventorySystem::ItemPreviewMenu::Instance; preview && preview->TakesBack())
            return;
        me->Hide();
    });
    if (ui::Button* close = closeButton.Get())
        close->onClick.AddListener([self] {
            PlayerProfileMenu* me = self.Get();
            if (!me) return;
            SettingManager::Play(AudioType::BUTTON_CLICK);
            me->Hide();
        });
}

// Leaves the events whose owners can outlive the screen. The tab manager and the name editor are
// part of the screen Create builds and go with it.
void PlayerProfileMenu::OnDestroy() {
    engine::input::Input::OnBack.Unsubscribe(this);
    if (InventoryManager* inventory = InventoryManager::Instance)
        inventory->OnInventoryChanged.Unsubscribe(this);
    if (Kelvane::PlayerDataManager* roster = Kelvane::PlayerDataManager::Instance)
        roster->OnProfileUpdate.Unsubscribe(this);
    // A newer screen may have put itself here already, and its entry must stay.
    if (Instance == this) Instance = nullptr;
}

// Hands the stored player id to the roster instead of showing `Instance` itself; without a roster
// nothing opens.
void PlayerProfileMenu::Open() {
    if (Kelvane::PlayerDataManager* roster = Kelvane::PlayerDataManager::Instance)
        roster->PlayerProfileView(Kelvane::PlayerProfile::PlayerRepository::PlayerId(), true);
}

void PlayerProfileMenu::SelectTab(const std::string& id) {
    if (TabMenuSystem::TabManager* tabs = tabManager.Get()) tabs->SelectTab(id);
}

void PlayerProfileMenu::Show() {
    isActive = true;
    SettingManager::Play(AudioType::POPUP_MENU);
    // Each opening starts on the statistics page, whichever tab was used last.
    SelectTab("NONE");
    open_ = true;
    if (Kelvane::Common::PopupMenu* p = popup.Get()) p->SetActive(true);
    if (ProfileNameEditor* editor = nameEditor.Get()) editor->EditModeActive(false);
    // An interstitial may come up over the screen; nothing waits for it.
    if (Ads::AdsSystem* ads = Ads::AdsSystem::Instance)
        ads->ShowInterstitialAd(Ads::AdPlacementType::None, 0, {});
}

void PlayerProfileMenu::Hide() {
    // With this off, inventory and profile events no longer update the cards of a hidden screen.
    // The next Setup with statistics catches up from the manager's saveData.
    isActive = false;
    if (ProfileNameEditor* editor = nameEditor.Get()) editor->EditModeActive(false);
    open_ = false;
    if (Kelvane::Common::PopupMenu* p = popup.Get()) p->SetActive(false);
}

bool PlayerProfileMenu::isShown() const {
    return open_;
}

// The form without statistics: the NONE button is the one left visible, and neither the rows nor
// the cards are refreshed.
void PlayerProfileMenu::Setup(const ProfileViewInfo& viewInfo) {
    isActive = true;
    currentProfileViewInfo = viewInfo;
    if (PlayerProfile* header = profile.Get()) header->Setup(viewInfo);
    if (TabMenuSystem::TabManager* tabs = tabManager.Get())
        for (auto& ref : tabs->buttons)
            if (TabMenuSystem::TabBehaviour* b = ref.Get()) b->gameObject().SetActive(b->id == "NONE");
}

void PlayerProfileMenu::Setup(const ProfileViewInfo& viewInfo, const GameplayInfo::Rows& playerStats) {
    // Has to be set before the SetupProfileInventory call below, which returns at once while it is
    // false.
    isActive = true;
    currentProfileViewInfo = viewInfo;
    if (PlayerProfile* header = profile.Get()) header->Setup(viewInfo);
    if (ProfileTabMenu* stats = GetTabMenu("NONE")) {
        // The page has a fixed set of rows. With 8 rows and 5 statistics, rows 0 to 4 are filled
        // and rows 5 to 7 hidden; statistics beyond the last row are not shown.
        for (size_t i = 0; i < stats->stateInfos.size(); ++i) {
            ProfileStatesInfo* row = stats->stateInfos[i].Get();
            if (!row) continue;
            const bool shown = i < playerStats.size();
            row->gameObject().SetActive(shown);
            if (shown) {
                row->SetKey(playerStats[i].first);
                row->SetValue(playerStats[i].second);
            }
        }
    }
    if (InventoryManager* inventory = InventoryManager::Instance) SetupProfileInventory(inventory->saveData);
    // Brings back the tab buttons that the other Setup hides.
    if (TabMenuSystem::TabManager* tabs = tabManager.Get())
        for (auto& ref : tabs->buttons)
            if (TabMenuSystem::TabBehaviour* b = ref.Get()) b->gameObject().SetActive(true);
}

ProfileTabMenu* PlayerProfileMenu::GetTabMenu(const std::string& id) const {
    TabMenuSystem::TabManager* tabs = tabManager.Get();
    if (!tabs) return nullptr;
    // A page of another class fails the cast and is passed over, so null means that no profile
    // page has this id.
    for (auto& ref : tabs->menus)
        if (auto* menu = dynamic_cast<ProfileTabMenu*>(ref.Get()); menu && menu->id == id) return menu;
    return nullptr;
}

// Works in two passes: first a plain list per category is copied from the save, then each
// category's page is matched to its list. Cards are kept between calls and found again by item id,
// so an item that already has a card does not get a second one.
void PlayerProfileMenu::SetupProfileInventory(
    const std::shared_ptr<InventorySystem::InventorySaveData>& inventorySaveData) {
    if (!isActive || !inventorySaveData) return;
    InventoryManager* inventory = InventoryManager::Instance;
    std::vector<ProfileInventoryData> categories;
    for (const auto& group : inventorySaveData->itemData) {
        ProfileInventoryData data;
        data.type = group.type;
        for (const auto& record : group.items) {
            ProfileInventoryInfo info;
            info.type = group.type;
            info.id = record.itemId;
            info.purchaseType = record.purchaseType;
            // An item the catalogue does not know still gets its entry, only without an icon.
            if (auto item = inventory ? inventory->GetItemData(group.type, record.itemId) : nullptr)
                info.icon = item->preview;
            data.infos.push_back(std::move(info));
        }
        categories.push_back(std::move(data));
    }

    engine::Ref<PlayerProfileMenu> self(this);
    for (const ProfileInventoryData& category : categories) {
        // Pages are found by the text of the type, so a page's id must equal ToString of its type.
        // A category without a page is skipped.
        ProfileTabMenu* tab = GetTabMenu(InventorySystem::ToString(category.type));
        if (!tab) continue;
        // The cards are switched off first and those still in the save are switched on again
        // below, so an item that has left the inventory disappears from the page.
        tab->DeactivateItems();
        if (tab->InfoTab()) continue;
        for (const ProfileInventoryInfo& info : category.infos) {
            ProfileInventoryItem* card = nullptr;
            if (!info.id.empty())
                for (auto& ref : tab->inventoryItems)
                    if (ProfileInventoryItem* c = ref.Get(); c && c->inventoryInfo.id == info.id) card = c;
            if (card) {
                // A reused card keeps its click subscription from when it was made; subscribing it
                // again here would handle each press twice.
                card->SetSelected(info.purchaseType);
                card->gameObject().SetActive(true);
                continue;
            }
            // Without a template no new cards can be made, but existing ones are still updated by
            // the branch above.
            if (!cardTemplate) continue;
            engine::GameObject* content = tab->Content();
            card = cardTemplate(content ? content : &tab->gameObject(), info.id);
            tab->inventoryItems.push_back(card);
            card->Setup(info);
            card->gameObject().SetActive(true);
            card->OnButtonClicked.Subscribe(this, [self](const ProfileInventoryInfo& clicked) {
                if (PlayerProfileMenu* me = self.Get()) me->OnButtonClicked(clicked);
            });
        }
    }
}

void PlayerProfileMenu::OnButtonClicked(const ProfileInventoryInfo& info) {
    SettingManager::Play(AudioType::BUTTON_CLICK);
    // A DICE card marked EQUIPE raises OnItemSelected with DICE and its id. A card with another
    // purchase type asks for the item's preview instead.
    if (info.purchaseType == PurchaseType::EQUIPE) {
        OnItemSelected.Invoke(info.type, info.id);
        return;
    }
    if (InventoryManager* inventory = InventoryManager::Instance)
        inventory->OnItemPreviewEvent.Invoke(info.type, info.id, true);
}

void PlayerProfileMenu::OnNameEditMode(bool active, const std::string& name) {
    ProfileNameEditor* editor = nameEditor.Get();
    // Entering edit mode, or leaving it with an empty name, puts the current name back as the
    // placeholder, so an empty name is never announced. Leaving it with "Fox" goes on to raise
    // OnNameChanged("Fox").
    if (active || name.empty()) {
        if (editor) editor->SetNamePlaceholder(currentProfileViewInfo.playerName);
        return;
    }
    // The stored view info is not changed here; the header takes the new name when Setup is next
    // called with it.
    OnNameChanged.Invoke(name);
}

PlayerProfileMenu* PlayerProfileMenu::Create(engine::GameObject* parent) {
    using namespace InventorySystem::ShopStyle;
    // Without a parent the screen gets a canvas of its own.
    if (!parent) parent = &ui::CreateCanvas("ProfileCanvas", 10)->gameObject();
    ui::RectTransform* root = ui::CreateRect("PlayerProfileMenu", parent, {1080, 1920});
    root->SetStretch();
    engine::GameObject* g = &root->gameObject();
    auto* group = g->AddComponent<ui::CanvasGroup>();
    // The screen starts invisible and lets input through to what lies behind it; the group is
    // handed to the popup below.
    group->alpha = 0;
    group->blocksRaycasts = false;
    ui::Image* backdrop = ui::CreatePanel("Background", g, {0.03f, 0.02f, 0.15f, 1}, {1080, 1920});
    ui::RectTransform::Of(backdrop->gameObject())->SetStretch();
    backdrop->SetAlpha(0.8f);

    // The panel: indigo frame, light content, the title ribbon over its top edge.
    const engine::Vec2 panelSize{1000, 1640};
    ui::Image* frame = ui::CreatePanel("Panel", g, kIndigo, panelSize, {0, -30}, 56);
    frame->outlineWidth = 8;
    frame->outlineColor = kIndigoDark;
    engine::GameObject* panel = &frame->gameObject();
    ui::Image* content = ui::CreatePanel("Content", panel, engine::Color::Hex(0xF4F6FF),
                                         {panelSize.x - 64, panelSize.y - 64}, {0, -4}, 38);
    content->outlineWidth = 4;
    content->outlineColor = engine::Color::Hex(0xC8D0F2);
    content->raycastTarget = false;
    ui::Image* ribbon =
        Picture(panel, "Ribbon", "art/popup_header.svg", {640, 128}, {0, panelSize.y * 0.5f + 20});
    Caption(&ribbon->gameObject(), "Title", "Profile", 56, engine::Color::Hex(0x9C430A), {440, 80}, {0, 14});
    ui::Button* close = RoundButton(panel, "CloseButton", "art/round_close.svg", 110,
                                    {panelSize.x * 0.5f - 40, panelSize.y * 0.5f - 30});

    PlayerProfile* header = PlayerProfile::Create(panel, {0, 560}, 920);
    // The header is already on the profile screen, so a press on it has nothing to open.
    header->button.Get()->SetInteractable(false);
    // The height 622 is the header's 560 plus the 62 of its name label, which puts the editor
    // level with the name. A change to either has to be followed here.
    ProfileNameEditor* editor = ProfileNameEditor::Create(panel, {420, 84}, {40, 622}, {410, 622});

    // The tab buttons: statistics first, then each item category of the catalogue that has a page.
    ui::RectTransform* row = ui::CreateRect("TabButtons", panel, {920, 150}, {0, 330});
    auto* rowLayout = row->gameObject().AddComponent<ui::HorizontalLayoutGroup>();
    rowLayout->spacing = 14;
    rowLayout->childAlignment = ui::TextAnchor::MiddleCenter;
    ui::RectTransform* pages = ui::CreateRect("TabMenus", panel, {900, 1000}, {0, -270});

    auto* tabs = g->AddComponent<TabMenuSystem::TabManager>();
    // The statistics tab does not come from the catalogue, so it is there even when no item
    // category is.
    std::vector<std::pair<InventoryType, engine::Sprite>> kinds = {{InventoryType::NONE, "art/trophy_1.svg"}};
    const InventoryType itemKinds[] = {InventoryType::BOARD, InventoryType::PAWN, InventoryType::DICE,
                                       InventoryType::FRAME, InventoryType::AVATAR};
    InventoryManager* inventory = InventoryManager::Instance;
    for (InventoryType type : itemKinds) {
        const auto* category = inventory ? inventory->GetInventoryData(type) : nullptr;
        // Without an inventory manager all five item pages are made, with no icons. With one, a
        // type it lacks gets no page: a catalogue of BOARD and DICE gives three tabs, NONE, BOARD
        // and DICE.
        if (!inventory || category) kinds.push_back({type, category ? category->icon : engine::Sprite{}});
    }
    for (const auto& [type, icon] : kinds) {
        // A button and its page are added in the same pass, so both lists keep the same order.
        tabs->buttons.push_back(ProfileTabButton::Create(&row->gameObject(), type, icon, 136));
        tabs->menus.push_back(ProfileTabMenu::Create(&pages->gameObject(), type, {900, 1000}, 4, 196));
    }

    PlayerProfileMenu* menu = g->AddComponent<PlayerProfileMenu>();
    auto* popup = g->AddComponent<Kelvane::Common::PopupMenu>();
    popup->canvasGroup = group;
    popup->backgroundImage = backdrop;
    popup->popupPanel = panel;
    menu->popup = popup;
    menu->closeButton = close;
    menu->profile = header;
    menu->tabManager = tabs;
    menu->nameEditor = editor;
    // Uses the same 196 that was passed to the pages above; the two should be changed together.
    menu->cardTemplate = [](engine::GameObject* parent, const std::string& name) {
        return ProfileInventoryItem::Create(parent, name, 196);
    };
    // Comes after the references are filled in, because Wire reads them once and does not come
    // back for one that was empty.
    menu->Wire();
    g->SetActive(false);
    return menu;
}

} // namespace Profile::UI
