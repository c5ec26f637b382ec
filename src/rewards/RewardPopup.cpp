/*
 * Switches reward popups between open and closed and builds their common parts. `open_` changes
 * before an animation starts, and the end of the closing animation reads it again, so a popup
 * reopened in between keeps its looping tweens. Parts are built from the outside in: the layer,
 * the panel on it, then the contents, placed from the panel's centre.
 */
#include "rewards/RewardPopup.h"

#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"
#include "shell/YoyoScale.h"

namespace Kelvane {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;
namespace tween = engine::tween;

constexpr Color kDim = {0.03f, 0.02f, 0.18f, 0.72f};
constexpr Color kHeaderOutline = Color::Hex(0x9C430A);

} // namespace

// Handles two kinds of object: one with a YoyoScale is restarted from rest, any other has the
// tweens filed under its id resumed or paused where they stand. Objects that no longer exist are
// skipped.
void RewardPopup::SetAmbient(const std::vector<engine::Ref<GameObject>>& objects, bool playing) {
    for (const auto& ref : objects) {
        GameObject* g = ref.Get();
        if (!g) continue;
        if (auto* breath = g->GetComponent<Common::YoyoScale>()) {
            // A few breaths from the start, then rest: a popup left open costs no frames.
            tween::Kill(g->transform());
            g->transform().SetLocalScale({1, 1, 1});
            if (playing) breath->Play();
        } else if (playing) {
            tween::Play(g->Id());
        } else {
            tween::Pause(g->Id());
        }
    }
}

// Automatic scaling is off because SetAmbient starts the breath, so the caller must also add
// `target` to `ambient`. The loop count has to stay even: each loop is one way, and an odd count
// would end at the grown size.
Common::YoyoScale* RewardPopup::AddBreath(GameObject* target, float scale, float time) {
    auto* breath = target->AddComponent<Common::YoyoScale>();
    breath->ScaleOnAwake = false;
    breath->scale = scale;
    breath->time = time;
    breath->loopCount = kAmbientLoops;
    return breath;
}

// `open_` is set first so that a closing animation still under way does not stop the ambient
// tweens when it ends.
void RewardPopup::OpenPopup(std::function<void()> onComplete) {
    open_ = true;
    SetAmbient(ambient, true);
    gameObject().SetActive(true);
    Show(std::move(onComplete));
}

// Input is cut here, before the fade. The ambient tweens stop only once the popup is hidden, and
// only if it was not reopened meanwhile; `onComplete` runs in either case, even when the popup is
// gone.
void RewardPopup::ClosePopup(std::function<void()> onComplete) {
    open_ = false;
    if (ui::CanvasGroup* group = canvasGroup.Get()) group->blocksRaycasts = false;
    engine::Ref<RewardPopup> self(this);
    Hide([self, onComplete] {
        if (RewardPopup* p = self.Get(); p && !p->open_) SetAmbient(p->ambient, false);
        if (onComplete) onComplete();
    });
}

void RewardPopup::SetShownNow(bool shown) {
    open_ = shown;
    SetAmbient(ambient, shown);
    if (ui::CanvasGroup* group = canvasGroup.Get()) {
        // A fade still running would overwrite the alpha set on the next line.
        tween::Kill(group);
        group->alpha = shown ? 1.0f : 0.0f;
        group->interactable = shown;
        group->blocksRaycasts = shown;
    }
    if (GameObject* p = popupPanel.Get()) p->transform().SetLocalScale({1, 1, 1});
}

GameObject* RewardPopup::CreateLayer(const std::string& name, GameObject* parent) {
    ui::Image* dim = ui::CreatePanel(name, parent, kDim, {0, 0});
    // Stretching makes the layer follow its parent, so the zero size given above does not matter.
    ui::RectTransform::Of(dim->gameObject())->SetStretch();
    dim->gameObject().AddComponent<ui::CanvasGroup>();
    return &dim->gameObject();
}

GameObject* RewardPopup::CreatePanel(GameObject* layer, Vec2 panelSize, const std::string& title) {
    ui::Image* frame = ui::CreateImage("Panel", layer, "art/popup_panel.svg", panelSize, {0, -20});
    GameObject* p = &frame->gameObject();
    // The ribbon overhangs the panel: on one 760 high, whose top edge is at 380, it is centred at
    // 390 and reaches from 307.5 to 472.5.
    ui::Image* header = ui::CreateImage("Header", p, "art/popup_header.svg", {panelSize.x * 0.92f, 165},
                                        {0, panelSize.y * 0.5f + 10});
    header->raycastTarget = false;
    ui::Text* t = CreateLabel("Title", &header->gameObject(), title, 64, Color::White(),
                              {panelSize.x * 0.7f, 100}, {0, 14});
    t->SetEffect(ui::Text::Effect::Outline, kHeaderOutline, 5);
    return p;
}

ui::Button* RewardPopup::CreateCloseButton(GameObject* panel, Vec2 panelSize) {
    // The button sticks out at the corner: on a panel of 940 by 760 it is centred at (430, 350),
    // 15 past the right edge and 25 past the top.
    ui::Button* close = ui::CreateButton("CloseButton", panel, "art/round_close.svg", "", {110, 110},
                                         {panelSize.x * 0.5f - 40, panelSize.y * 0.5f - 30});
    return close;
}

// Sizes follow the pill's height. At 560 by 130 with an icon, the icon is 91 wide, 104 is kept
// free for it, the font size is int(46.8) = 46, and the label's box is 560 - 40 - 104 = 416 wide,
// shifted right by 52. Without an icon the label is centred.
ui::Button* RewardPopup::CreatePill(const std::string& name, GameObject* parent, engine::Sprite face,
                                    const std::string& label, Vec2 size, Vec2 at, Color labelOutline,
                                    engine::Sprite iconSprite) {
    ui::Button* b = ui::CreateButton(name, parent, std::move(face), "", size, at);
    GameObject* g = &b->gameObject();
    const float iconRoom = iconSprite ? size.y * 0.8f : 0;
    ui::Text* text = CreateLabel("Label", g, label, int(size.y * 0.36f), Color::White(),
                                 {size.x - 40 - iconRoom, size.y * 0.8f}, {iconRoom * 0.5f, 6});
    text->SetEffect(ui::Text::Effect::Outline, labelOutline, 4);
    if (iconSprite) {
        ui::Image* icon = ui::CreateImage("Icon", g, std::move(iconSprite), {size.y * 0.7f, size.y * 0.7f},
                                          {-size.x * 0.5f + size.y * 0.62f, 4});
        icon->raycastTarget = false;
        icon->preserveAspect = true;
    }
    return b;
}

ui::Text* RewardPopup::CreateLabel(const std::string& name, GameObject* parent, const std::string& text,
                                   int size, Color color, Vec2 box, Vec2 at, bool bold) {
    ui::Text* t = ui::CreateText(name, parent, text, size, color, box, at);
    t->SetBold(bold);
    // Labels often lie on buttons; as raycast targets they could catch the press meant for the
    // button.
    t->raycastTarget = false;
    return t;
}

} // namespace Kelvane
