/*
 * Builds the inventory screen from the catalogue and routes presses and records through it.
 * SetupMenu makes a button, a tab and the cards for each active category; a category press
 * switches tabs here, while a card press is passed on through the menu's own event. SetupSaveData
 * needs the cards to exist, so it comes after SetupMenu. Records that match no card are ignored.
 * Show and Hide share one fade tween, and each ends the other's first.
 */
#include "economy/ui/InventoryMenu.h"

#include "economy/ui/InventoryButton.h"
#include "economy/ui/InventoryItemUI.h"
#include "economy/ui/InventoryTab.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"

namespace InventorySystem {

namespace ui = engine::ui;

void InventoryMenu::Show() {
    gameObject().SetActive(true);
    // Ends a Hide still in progress; its completion would otherwise switch the reopened screen
    // off.
    fade_.Kill();
    if (ui::CanvasGroup* group = canvasGroup.Get()) {
        group->interactable = true;
        group->blocksRaycasts = true;
        fade_ = engine::tween::Fade(*group, 1, 0.2f);
    }
    for (auto& ref : tabs)
        if (InventoryTab* tab = ref.Get()) tab->UpdateItemSibling();
}

void InventoryMenu::Hide() {
    fade_.Kill();
    ui::CanvasGroup* group = canvasGroup.Get();
    // With no group there is nothing to fade, so the screen goes off at once.
    if (!group) {
        gameObject().SetActive(false);
        return;
    }
    // Input stops now, not when the 0.1 second fade ends, so a closing screen takes no presses.
    group->interactable = false;
    group->blocksRaycasts = false;
    engine::Ref<InventoryMenu> self(this);
    fade_ = engine::tween::Fade(*group, 0, 0.1f).OnComplete([self] {
        if (InventoryMenu* me = self.Get()) me->gameObject().SetActive(false);
    });
}

void InventoryMenu::OnDestroy() {
    fade_.Kill();
}

void InventoryMenu::SetupMenu(const std::vector<InventoryData>& inventoryData) {
    if (isBuilt()) return; // built once; the cards then follow the saved records
    engine::GameObject* tabParent = tabHolder.Get() ? tabHolder.Get() : &gameObject();
    engine::GameObject* buttonParent = buttonHolder.Get() ? buttonHolder.Get() : &gameObject();
    engine::Ref<InventoryMenu> self(this);
    for (const InventoryData& category : inventoryData) {
        // With any template unset every category is skipped and isBuilt stays false, so a later
        // call can still build the screen.
        if (!category.isActive || !tabTemplate || !buttonTemplate || !cardTemplate) continue;
        const std::string typeName = ToString(category.type);
        InventoryButton* button = buttonTemplate(buttonParent, typeName + " InventoryButton");
        button->Setup(category.type, category.icon, [self](InventoryType type) {
            if (InventoryMenu* me = self.Get()) me->TabSelected(type);
        });
        buttons.push_back(button);

        InventoryTab* tab = tabTemplate(tabParent, typeName + " InventoryTab");
        std::vector<InventoryItemUI*> cards;
        for (const auto& item : category.items) {
            InventoryItemUI* card = cardTemplate(tabParent, item->itemId());
            card->Setup(*item);
            card->OnItemClickedEvent.Subscribe(this,
                                               [self](InventoryType type, std::string id, bool isPreview) {
                                                   if (InventoryMenu* me = self.Get())
                                                       me->OnItemClickedEvent.Invoke(type, id, isPreview);
                                               });
            cards.push_back(card);
        }
        tab->Setup(category.type, cards);
        tabs.push_back(tab);
    }
    // Gives every button and tab its starting look; if the current category was not built, none is
    // selected.
    TabSelected(currentInventoryType);
}

void InventoryMenu::SetupSaveData(std::shared_ptr<InventorySaveData> saveData) {
    if (!saveData) return;
    inventorySaveData = std::move(saveData);
    // The tab comes from the group's type, whereas UpdateItem below goes by the record's own type.
    for (const auto& group : inventorySaveData->itemData)
        for (const ItemInfo& record : group.items)
            if (InventoryTab* tab = GetInventoryTab(group.type))
                if (InventoryItemUI* card = tab->GetItem(record.itemId)) card->UpdateItem(record);
}

// May be called before SetupMenu: it then only stores the type, and SetupMenu opens that tab.
void InventoryMenu::TabSelected(InventoryType type) {
    currentInventoryType = type;
    for (auto& ref : buttons)
        if (InventoryButton* b = ref.Get()) b->type == type ? b->Selected() : b->Unselected();
    for (auto& ref : tabs)
        if (InventoryTab* t = ref.Get()) t->type == type ? t->Selected() : t->Unselected();
}

void InventoryMenu::UpdateItem(const ItemInfo& record) {
    if (InventoryItemUI* card = GetItem(record.type, record.itemId)) card->UpdateItem(record);
}

InventoryItemUI* InventoryMenu::GetItem(InventoryType type, const std::string& itemId) const {
    InventoryTab* tab = GetInventoryTab(type);
    return tab ? tab->GetItem(itemId) : nullptr;
}

InventoryTab* InventoryMenu::GetInventoryTab(InventoryType type) const {
    for (const auto& ref : tabs)
        if (InventoryTab* t = ref.Get(); t && t->type == type) return t;
    return nullptr;
}

} // namespace InventorySystem
