/*
 * Joins the inventory menu, preview popup, rules and currency data into one screen, which Create
 * builds closed and Start wires up through their events. Presses and preview requests both reach
 * OnItemClicked, which runs a purchase request at once or hands it to the popup's button. The
 * request compares balance with price, then passes the item's record to the controller, whose
 * events redraw the cards or bring up the shortage message. Balance is the shared test behind the
 * request, the affordable look of the cards and the message, so they agree on what can be paid.
 */
#include "economy/ui/InventoryScreen.h"

#include "economy/CurrencyUI.h"
#include "economy/InventoryController.h"
#include "economy/InventoryManager.h"
#include "economy/ui/InventoryButton.h"
#include "economy/ui/InventoryItemUI.h"
#include "economy/ui/InventoryMenu.h"
#include "economy/ui/InventoryTab.h"
#include "economy/ui/ItemPreviewMenu.h"
#include "economy/ui/PurchaseButton.h"
#include "economy/ui/ShopStyle.h"
#include "lobby/PlayerDataManager.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "shell/SettingManager.h"
#include "shell/ToastMessage.h"

namespace InventorySystem {

namespace ui = engine::ui;
using engine::Color;
using engine::Vec2;
using Kelvane::CurrencyType;
using Kelvane::PlayerDataManager;
using Kelvane::Common::AudioType;
using Kelvane::Common::SettingManager;

void InventoryScreen::Awake() {
    Instance = this;
}

// The managers are looked up once, so they must exist before this runs; a null one is skipped and
// its events are not followed. Handlers hold a Ref instead of this and stop when it yields null.
void InventoryScreen::Start() {
    engine::Ref<InventoryScreen> self(this);
    if (InventoryManager* manager = InventoryManager::Instance) {
        manager->OnLoadInventoryData.Subscribe(
            this, [self](const std::vector<InventoryData>& data, std::shared_ptr<InventorySaveData> save) {
                if (InventoryScreen* me = self.Get()) me->OnInventoryLoad(data, std::move(save));
            });
        manager->OnItemPreviewEvent.Subscribe(this,
                                              [self](InventoryType type, std::string id, bool isPreview) {
                                                  if (InventoryScreen* me = self.Get())
                                                      me->OnItemClicked(type, id, isPreview);
                                              });
        // The lobby may have loaded the inventory before this screen was made.
        if (manager->saveData && !manager->saveData->itemData.empty())
            OnInventoryLoad(manager->inventoryData, manager->saveData);
    }
    if (InventoryMenu* menu = inventoryMenu.Get())
        menu->OnItemClickedEvent.Subscribe(this, [self](InventoryType type, std::string id, bool isPreview) {
            if (InventoryScreen* me = self.Get()) me->OnItemClicked(type, id, isPreview);
        });
    if (InventoryController* rules = controller.Get()) {
        rules->OnItemViewChanged.Subscribe(this, [self](const ItemInfo& record) {
            InventoryScreen* me = self.Get();
            if (!me) return;
            if (InventoryMenu* menu = me->inventoryMenu.Get()) menu->UpdateItem(record);
            me->RefreshPrices();
        });
        rules->OnPurchaseGranted.Subscribe(this, [self](const ItemInfo& record) {
            InventoryScreen* me = self.Get();
            ItemPreviewMenu* preview = me ? me->previewMenu.Get() : nullptr;
            InventoryItemUI* card = preview ? preview->inventoryItemUI.Get() : nullptr;
            // The popup has one card for whatever it shows, so the granted record is applied only
            // if that card still holds the same id and type. Otherwise another item's card would
            // take on this state.
            if (card && card->itemId == record.itemId && card->type == record.type) card->UpdateItem(record);
        });
        rules->OnPurchaseDeclined.Subscribe(this, [self](const ItemInfo& record) {
            if (InventoryScreen* me = self.Get()) me->ShowShort(record.type, record.itemId);
        });
    }
    // The event's data is ignored, as both refreshes read the current amounts from the roster.
    if (PlayerDataManager* roster = PlayerDataManager::Instance)
        roster->OnCurrencyUpdate.Subscribe(this, [self](const Kelvane::CurrencyData&) {
            if (InventoryScreen* me = self.Get()) {
                me->RefreshBalance(0.4f);
                me->RefreshPrices();
            }
        });
    if (ui::Button* back = backButton.Get())
        back->onClick.AddListener([self] {
            InventoryScreen* me = self.Get();
            if (!me) return;
            SettingManager::Play(AudioType::BUTTON_CLICK);
            me->Hide();
            me->OnBack.Invoke();
        });
    // The back key leaves the screen as the back button does (after closing the preview first).
    engine::input::Input::OnBack.Subscribe(this, [self] {
        InventoryScreen* me = self.Get();
        if (!me || !me->isShown()) return;
        // The popup listens to the back key too, and either handler may run first. TakesBack is
        // true if the popup is still open or was closed by this same press, so one press closes
        // the popup or the screen but not both.
        if (ItemPreviewMenu* preview = me->previewMenu.Get(); preview && preview->TakesBack()) return;
        me->Hide();
        me->OnBack.Invoke();
    });
    RefreshBalance(0);
}

void InventoryScreen::OnDestroy() {
    // A newer screen may have set the pointer in its own Awake, and clearing it then would lose
    // that screen.
    if (Instance == this) Instance = nullptr;
    engine::input::Input::OnBack.Unsubscribe(this);
    // The shared managers can outlive the screen, so its handlers are taken off them. The menu,
    // controller and back button belong to the tree that Create builds with the screen.
    if (InventoryManager* manager = InventoryManager::Instance) {
        manager->OnLoadInventoryData.Unsubscribe(this);
        manager->OnItemPreviewEvent.Unsubscribe(this);
    }
    if (PlayerDataManager* roster = PlayerDataManager::Instance) roster->OnCurrencyUpdate.Unsubscribe(this);
}

// The catalogue goes in before the save, and prices are checked last because RefreshPrices walks
// the cards that the menu's tabs hold by then.
void InventoryScreen::OnInventoryLoad(const std::vector<InventoryData>& inventoryData,
                                      std::shared_ptr<InventorySaveData> inventorySaveData) {
    InventoryMenu* menu = inventoryMenu.Get();
    if (!menu) return;
    menu->SetupMenu(inventoryData);
    menu->SetupSaveData(std::move(inventorySaveData));
    RefreshPrices();
}

void InventoryScreen::Show() {
    if (InventoryMenu* menu = inventoryMenu.Get()) menu->Show();
    RefreshBalance(0);
    RefreshPrices();
}

void InventoryScreen::Hide() {
    // The popup is a sibling of the menu, not its child, so hiding the menu alone would leave it
    // open.
    if (ItemPreviewMenu* preview = previewMenu.Get(); preview && preview->isOpen()) preview->Hide();
    if (InventoryMenu* menu = inventoryMenu.Get()) menu->Hide();
}

// An active menu is not enough: its canvas group must also be interactable, so the back key is
// ignored while the group takes no input.
bool InventoryScreen::isShown() const {
    InventoryMenu* menu = inventoryMenu.Get();
    return menu && menu->gameObject().activeInHierarchy() && menu->canvasGroup.Get() &&
           menu->canvasGroup.Get()->interactable;
}

// Returns the amount held in the item's currency and puts the cost in price. It returns -1 with
// price 0 when the item has no record or no currency price, so callers must test for a negative
// result before comparing. Holding 300 against a price of 500 is short, while 500 against 500 is
// enough. Without a roster the amount counts as 0, which makes any positive price short.
int InventoryScreen::Balance(InventoryType type, const std::string& itemId, int& price) const {
    price = 0;
    InventoryController* rules = controller.Get();
    std::optional<ItemInfo> record = rules ? rules->GetItemInfo(type, itemId) : std::nullopt;
    if (!record) return -1;
    const CurrencyType currency = InventoryController::PriceCurrency(record->purchaseType);
    if (currency == CurrencyType::NONE) return -1;
    price = record->currentAmount;
    PlayerDataManager* roster = PlayerDataManager::Instance;
    return roster ? roster->GetCurrency(currency) : 0;
}

// Items without a record are dropped before the click sound. A press on the button runs the
// request now; a preview fills the popup's card and leaves the request for the popup's button.
void InventoryScreen::OnItemClicked(InventoryType type, const std::string& itemId, bool isPreview) {
    InventoryController* rules = controller.Get();
    if (!rules) return;
    std::optional<ItemInfo> record = rules->GetItemInfo(type, itemId);
    if (!record) return;
    SettingManager::Play(AudioType::BUTTON_CLICK);
    engine::Ref<InventoryScreen> self(this);
    // The popup can run this long after the click, so it keeps copies of the type and id and reads
    // the record again on each run. After a purchase with the popup still open, the next press
    // then acts on the item's new state.
    auto request = [self, type, itemId] {
        InventoryScreen* me = self.Get();
        InventoryController* c = me ? me->controller.Get() : nullptr;
        if (!c) return;
        std::optional<ItemInfo> now = c->GetItemInfo(type, itemId);
        if (!now) return;
        int price = 0;
        const int balance = me->Balance(type, itemId, price);
        if (balance >= 0 && balance < price) {
            me->ShowShort(type, itemId); // nothing is asked and nothing changes
            return;
        }
        c->ItemPurchase(*now);
    };
    if (!isPreview) {
        request();
        return;
    }
    ItemPreviewMenu* preview = previewMenu.Get();
    InventoryManager* manager = InventoryManager::Instance;
    std::shared_ptr<ItemData> item = manager ? manager->GetItemData(type, itemId) : nullptr;
    if (!preview || !item) return;
    if (InventoryItemUI* card = preview->inventoryItemUI.Get()) {
        card->Setup(*item);
        card->UpdateItem(*record);
        int price = 0;
        const int balance = Balance(type, itemId, price);
        // The popup's card is reused between items, so the flag is set either way and nothing is
        // left from the last item. An item without a currency price gives -1 and counts as
        // affordable.
        card->SetAffordable(balance < 0 || balance >= price);
    }
    preview->ShowItem(request);
}

// Serves both the request's own check and a decline from the controller, so it compares again. If
// the balance covers the price, or no currency price applies, the decline had another cause and
// only the general toast appears.
void InventoryScreen::ShowShort(InventoryType type, const std::string& itemId) {
    int price = 0;
    const int balance = Balance(type, itemId, price);
    if (balance < 0 || balance >= price) {
        Kelvane::Common::ToastMessage::Show("Something went wrong, try again", ShopStyle::kToastYellow, 2);
        return;
    }
    std::vector<InventoryItemUI*> cards;
    if (InventoryMenu* menu = inventoryMenu.Get()) cards.push_back(menu->GetItem(type, itemId));
    if (ItemPreviewMenu* preview = previewMenu.Get()) cards.push_back(preview->inventoryItemUI.Get());
    // The menu may have no such card and the popup may be showing another item, so both are
    // checked before a button's text is replaced.
    for (InventoryItemUI* card : cards)
        if (card && card->itemId == itemId)
            if (PurchaseButton* b = card->purchaseButton.Get()) b->ShowShort();
    InventoryController* rules = controller.Get();
    std::optional<ItemInfo> record = rules ? rules->GetItemInfo(type, itemId) : std::nullopt;
    const bool gems = record && record->purchaseType == PurchaseType::GEMS;
    Kelvane::Common::ToastMessage::Show(
        gems ? PurchaseButton::kNotEnoughGems : PurchaseButton::kNotEnoughCoins, ShopStyle::kToastYellow, 1);
}

void InventoryScreen::RefreshBalance(float duration) {
    Kelvane::CurrencyUI* pill = coins.Get();
    PlayerDataManager* roster = PlayerDataManager::Instance;
    if (pill && roster) pill->SetAmount(roster->GetCurrency(CurrencyType::COIN), duration);
}

void InventoryScreen::RefreshPrices() {
    InventoryMenu* menu = inventoryMenu.Get();
    if (!menu) return;
    for (auto& tabRef : menu->tabs)
        if (InventoryTab* tab = tabRef.Get())
            for (auto& cardRef : tab->items)
                if (InventoryItemUI* card = cardRef.Get()) {
                    int price = 0;
                    const int balance = Balance(card->type, card->itemId, price);
                    // A negative balance means there is no currency price to compare, so the card
                    // keeps its present look.
                    if (balance >= 0) card->SetAffordable(balance >= price);
                }
}

InventoryScreen* InventoryScreen::Create(engine::GameObject* parent) {
    using namespace ShopStyle;
    if (!parent) parent = &ui::CreateCanvas("InventoryCanvas", 20)->gameObject();
    ui::RectTransform* root = ui::CreateRect("InventoryScreen", parent, {1080, 1920});
    root->SetStretch();
    engine::GameObject* g = &root->gameObject();

    // The screen itself.
    ui::RectTransform* menuRect = ui::CreateRect("InventoryMenu", g, {1080, 1920});
    menuRect->SetStretch();
    engine::GameObject* m = &menuRect->gameObject();
    auto* group = m->AddComponent<ui::CanvasGroup>();
    group->alpha = 0;
    group->interactable = false;
    group->blocksRaycasts = false;
    ui::Image* backdrop = ui::CreateImage("Background", m, "art/background.svg", {1080, 1920});
    ui::RectTransform::Of(backdrop->gameObject())->SetStretch();

    // The top bar: back, title ribbon, coins.
    ui::RectTransform* top = ui::CreateRect("TopBar", m, {1080, 180});
    top->Place({0.5f, 1}, {0.5f, 1}, {0, -20}, {1080, 180});
    ui::Button* back = RoundButton(&top->gameObject(), "BackButton", "art/round_back.svg", 120, {-450, 0});
    ui::Image* ribbon = Picture(&top->gameObject(), "Ribbon", "art/popup_header.svg", {540, 108}, {-50, 4});
    Caption(&ribbon->gameObject(), "Title", "Inventory", 50, Color::Hex(0x9C430A), {400, 72}, {0, 11});
    Kelvane::CurrencyUI* pill =
        Kelvane::CurrencyUI::Create("Coins", &top->gameObject(), {390, 0}, CurrencyType::COIN, {250, 80});

    // The category buttons.
    ui::RectTransform* row = ui::CreateRect("Categories", m, {1040, 190});
    row->Place({0.5f, 1}, {0.5f, 1}, {0, -200}, {1040, 190});
    auto* rowLayout = row->gameObject().AddComponent<ui::HorizontalLayoutGroup>();
    rowLayout->spacing = 22;
    rowLayout->childAlignment = ui::TextAnchor::MiddleCenter;

    // The tabs fill the rest.
    ui::RectTransform* tabs = ui::CreateRect("Tabs", m, {1040, 1400});
    // The 410 clears what stands above: the top bar ends at 20 + 180 = 200, the category row at
    // 200 + 190 = 390, and 20 is left as a gap. Changing the height of either means changing this
    // too.
    tabs->SetStretch(20, 30, 20, 410);

    InventoryMenu* menu = m->AddComponent<InventoryMenu>();
    menu->rectTransform = menuRect;
    menu->canvasGroup = group;
    menu->tabHolder = &tabs->gameObject();
    menu->buttonHolder = &row->gameObject();
    engine::Ref<ui::RectTransform> tabArea(tabs);
    menu->tabTemplate = [tabArea](engine::GameObject* parent, const std::string& name) {
        InventoryTab* tab = InventoryTab::Create(parent, name, {1040, 1400}, 3, 1.05f);
        ui::RectTransform::Of(tab->gameObject())->SetStretch();
        return tab;
    };
    menu->buttonTemplate = [](engine::GameObject* parent, const std::string& name) {
        return InventoryButton::Create(parent, name, 180);
    };
    // The scale must match the 1.05 given to the tab above, because the tab's grid cells are the
    // card size times that scale.
    menu->cardTemplate = [](engine::GameObject* parent, const std::string& name) {
        return InventoryItemUI::Create(parent, name, 1.05f);
    };
    // Only the menu's object is switched off. The root stays active with the screen and controller
    // on it, and the popup hangs from the root, so a preview can open while the menu is closed.
    m->SetActive(false);

    ItemPreviewMenu* preview = ItemPreviewMenu::Create(g);

    // Start reads the refs filled in below and skips null ones, so they have to be set before it
    // runs; Awake does not touch them.
    InventoryScreen* screen = g->AddComponent<InventoryScreen>();
    screen->controller = g->AddComponent<InventoryController>();
    screen->inventoryMenu = menu;
    screen->backButton = back;
    screen->previewMenu = preview;
    screen->coins = pill;
    return screen;
}

} // namespace InventorySystem
