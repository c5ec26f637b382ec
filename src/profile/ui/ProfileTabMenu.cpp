/*
 * Holds one page of the profile screen: a scrolling list of statistics rows for NONE, or a
 * scrolling grid of item cards for other types. Create builds the scroll area by type, adds the
 * CanvasGroup and fills the statistics page with its rows at once, while the card grid starts
 * empty. Show and Hide change only the CanvasGroup, and DeactivateItems switches off rows or cards
 * without destroying them, so both lists keep their objects.
 */
#include "profile/ui/ProfileTabMenu.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiFactory.h"
#include "profile/ui/ProfileInventoryItem.h"
#include "profile/ui/ProfileStatesInfo.h"

#include <algorithm>

namespace Profile::UI {

namespace ui = engine::ui;

void ProfileTabMenu::Awake() {
    id = InventorySystem::ToString(type);
}

void ProfileTabMenu::Show() {
    if (ui::CanvasGroup* g = canvasGroup.Get()) {
        g->alpha = 1;
        g->interactable = true;
        g->blocksRaycasts = true;
    }
}

void ProfileTabMenu::Hide() {
    // The object stays active, so touches are turned off along with the alpha; otherwise an unseen
    // page could take presses meant for the one shown.
    if (ui::CanvasGroup* g = canvasGroup.Get()) {
        g->alpha = 0;
        g->interactable = false;
        g->blocksRaycasts = false;
    }
}

void ProfileTabMenu::DeactivateItems() {
    if (InfoTab()) {
        for (auto& row : stateInfos)
            if (ProfileStatesInfo* r = row.Get()) r->gameObject().SetActive(false);
        return;
    }
    for (auto& card : inventoryItems)
        if (ProfileInventoryItem* c = card.Get()) c->gameObject().SetActive(false);
}

// Null when the scroll area or its content is gone.
engine::GameObject* ProfileTabMenu::Content() const {
    ui::ScrollRect* scroll = scrollRect.Get();
    ui::RectTransform* content = scroll ? scroll->content() : nullptr;
    return content ? &content->gameObject() : nullptr;
}

ProfileTabMenu* ProfileTabMenu::Create(engine::GameObject* parent, InventorySystem::InventoryType type,
                                       engine::Vec2 size, int columns, float cardSize) {
    const std::string name = InventorySystem::ToString(type) + " TabMenu";
    ui::ScrollRect* scroll = nullptr;
    if (type == InventorySystem::InventoryType::NONE) {
        scroll = ui::CreateScrollView(name, parent, size, {}, 8);
    } else {
        ui::RectTransform* root = ui::CreateRect(name, parent, size);
        engine::GameObject* g = &root->gameObject();
        scroll = g->AddComponent<ui::ScrollRect>();
        ui::Image* viewport = ui::CreateImage("Viewport", g, {}, size);
        viewport->SetColor(engine::Color::Clear());
        ui::RectTransform* vr = ui::RectTransform::Of(viewport->gameObject());
        vr->SetStretch();
        viewport->gameObject().AddComponent<ui::RectMask2D>();
        ui::RectTransform* content = ui::CreateRect("Content", &viewport->gameObject(), {0, 0});
        // Pinned along the top edge of the viewport and as wide as it; with the pivot at the top,
        // the content grows downwards as the fitter sets its height.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 0});
        auto* grid = content->gameObject().AddComponent<ui::GridLayoutGroup>();
        grid->cellSize = {cardSize, cardSize};
        // The free width is shared by the gaps between columns and the two sides. A width of 1000
        // with 4 cards of 220 leaves 120 for 5 gaps of 24; the gap never falls below 8.
        const float gap = std::max(8.0f, (size.x - columns * cardSize) / (columns + 1));
        grid->spacing = {gap, gap};
        grid->padding = {gap, gap, 12, 24};
        grid->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = columns;
        grid->childAlignment = ui::TextAnchor::UpperCenter;
        auto* fitter = content->gameObject().AddComponent<ui::ContentSizeFitter>();
        fitter->verticalFit = ui::ContentSizeFitter::FitMode::PreferredSize;
        scroll->SetContent(content);
        scroll->SetViewport(vr);
    }
    scroll->horizontal = false;
    engine::GameObject* g = &scroll->gameObject();
    auto* group = g->AddComponent<ui::CanvasGroup>();
    ProfileTabMenu* menu = g->AddComponent<ProfileTabMenu>();
    menu->type = type;
    menu->Setup(InventorySystem::ToString(type));
    menu->scrollRect = scroll;
    menu->canvasGroup = group;
    menu->holder = g;
    if (menu->InfoTab()) {
        // Content() reads scrollRect, so the rows are made after it is assigned. Even rows, from
        // row 0, are shaded.
        engine::GameObject* content = menu->Content();
        for (int i = 0; i < kStatisticsRows; ++i)
            menu->stateInfos.push_back(
                ProfileStatesInfo::Create(content, "Row " + std::to_string(i), size.x - 20, i % 2 == 0));
    }
    return menu;
}

} // namespace Profile::UI
