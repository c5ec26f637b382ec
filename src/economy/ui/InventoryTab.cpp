/*
 * Builds a scrolling page of item cards and orders them by purchase state. Setup stores the cards
 * and parents them to the grid, whose layout follows sibling order; UpdateItemSibling sets that
 * order from ShownOrder. The stored list itself is never sorted, so the order has to be applied
 * again after a card's state changes.
 */
#include "economy/ui/InventoryTab.h"

#include "economy/ui/InventoryItemUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiFactory.h"

#include <algorithm>
#include <set>

namespace InventorySystem {

namespace ui = engine::ui;

// Cards are added to those already in items, and null entries are skipped. Sorting waits until the
// whole batch is parented, so that the indices count among all the cards.
void InventoryTab::Setup(InventoryType _type, const std::vector<InventoryItemUI*>& cards) {
    type = _type;
    engine::GameObject* grid = holder.Get();
    for (InventoryItemUI* card : cards) {
        if (!card) continue;
        if (grid) card->transform().SetParent(&grid->transform(), false);
        card->transform().SetPosition({0, 0, 0});
        items.push_back(card);
    }
    UpdateItemSibling();
}

void InventoryTab::UpdateItemSibling() {
    std::vector<InventoryItemUI*> order = ShownOrder();
    // Indices are handed out from 0 upwards, so each card lands right behind the ones already
    // placed.
    for (size_t i = 0; i < order.size(); ++i)
        order[i]->transform().SetSiblingIndex(static_cast<int>(i));
}

// Runs four passes over items, each keeping catalogue order within its group. The taken set lets
// the third pass accept everything that is not locked without picking worn or owned cards again,
// and it also makes cards with the same id count once. With A locked, B for coins, C worn and D
// owned, the result is C, D, B, A.
std::vector<InventoryItemUI*> InventoryTab::ShownOrder() const {
    std::vector<InventoryItemUI*> order;
    std::set<std::string> taken;
    auto take = [&](auto wanted) {
        for (const auto& ref : items) {
            InventoryItemUI* card = ref.Get();
            if (!card || !wanted(card->purchaseType) || taken.count(card->itemId)) continue;
            taken.insert(card->itemId);
            order.push_back(card);
        }
    };
    take([](PurchaseType p) { return p == PurchaseType::EQUIPPED; });
    take([](PurchaseType p) { return p == PurchaseType::EQUIPE; });
    take([](PurchaseType p) { return p != PurchaseType::LOCK; });
    take([](PurchaseType p) { return p == PurchaseType::LOCK; });
    return order;
}

InventoryItemUI* InventoryTab::GetItem(const std::string& itemId) const {
    for (const auto& ref : items)
        if (InventoryItemUI* card = ref.Get(); card && card->itemId == itemId) return card;
    return nullptr;
}

void InventoryTab::Selected() {
    gameObject().SetActive(true);
}

void InventoryTab::Unselected() {
    gameObject().SetActive(false);
}

InventoryTab* InventoryTab::Create(engine::GameObject* parent, const std::string& name, engine::Vec2 size,
                                   int columns, float cardScale) {
    ui::RectTransform* root = ui::CreateRect(name, parent, size);
    engine::GameObject* g = &root->gameObject();
    ui::ScrollRect* scroll = g->AddComponent<ui::ScrollRect>();
    ui::Image* viewport = ui::CreateImage("Viewport", g, {}, size);
    viewport->SetColor(engine::Color::Clear()); // takes the drags between the cards
    ui::RectTransform* vr = ui::RectTransform::Of(viewport->gameObject());
    vr->SetStretch();
    viewport->gameObject().AddComponent<ui::RectMask2D>();
    ui::RectTransform* content = ui::CreateRect("Content", &viewport->gameObject(), {0, 0});
    // The content spans the viewport's width and hangs from its top edge, so it grows downwards as
    // the fitter takes its height from the rows of cards.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    auto* grid = content->gameObject().AddComponent<ui::GridLayoutGroup>();
    grid->cellSize = InventoryItemUI::kSize * cardScale;
    // The width left over by the cards is shared among the gaps between columns and the two side
    // margins, hence columns + 1. At 1040 wide with three cells of 300 this gives (1040 - 900) / 4
    // = 35; cells of 340 would give 5, so the minimum of 8 applies.
    const float gap = std::max(8.0f, (size.x - columns * grid->cellSize.x) / (columns + 1));
    grid->spacing = {gap, 26 * cardScale};
    grid->padding = {gap, gap, 16, 40};
    grid->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = columns;
    grid->childAlignment = ui::TextAnchor::UpperCenter;
    auto* fitter = content->gameObject().AddComponent<ui::ContentSizeFitter>();
    fitter->verticalFit = ui::ContentSizeFitter::FitMode::PreferredSize;
    scroll->SetContent(content);
    scroll->SetViewport(vr);
    scroll->horizontal = false;

    InventoryTab* tab = g->AddComponent<InventoryTab>();
    tab->holder = &content->gameObject();
    tab->scrollRect = scroll;
    return tab;
}

} // namespace InventorySystem
