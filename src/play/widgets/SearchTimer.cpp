/*
 * Fades the board's colour and shows or hides a caption for the length of a search. StartSearching
 * does both directions through the single tween tint_; Setup must supply the board first, or only
 * the caption changes.
 */
#include "play/widgets/SearchTimer.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"
#include "play/widgets/RotationLoop.h"

namespace Kelvane::GamePlay {

namespace ui = engine::ui;
namespace tween = engine::tween;
using engine::Color;

void SearchTimer::StartSearching(bool active) {
    // Stops a fade back that is still running; its completion would otherwise hide the object just
    // after a new search has shown it.
    tint_.Kill();
    ui::Image* board = boardImage.Get();
    if (active) {
        gameObject().SetActive(true);
        if (board) tint_ = tween::Color(*board, searchColor, kTintSeconds);
        if (engine::GameObject* t = timerText.Get()) t->SetActive(true);
        return;
    }
    if (engine::GameObject* t = timerText.Get()) t->SetActive(false);
    // With no board there is no fade whose end could hide the object, so it is hidden at once.
    if (!board) {
        gameObject().SetActive(false);
        return;
    }
    engine::Ref<SearchTimer> self(this);
    tint_ = tween::Color(*board, normalColor, kTintSeconds).OnComplete([self] {
        if (SearchTimer* s = self.Get()) s->gameObject().SetActive(false);
    });
}

void SearchTimer::OnDestroy() {
    tint_.Kill();
}

SearchTimer* SearchTimer::Create(engine::GameObject* parent, engine::Vec2 position) {
    ui::RectTransform* root = ui::CreateRect("SearchTimer", parent, {720, 130}, position);
    engine::GameObject* g = &root->gameObject();
    ui::Image* pill = ui::CreatePanel("Caption", g, {0.09f, 0.06f, 0.33f, 0.9f}, {720, 120}, {}, 60);
    pill->raycastTarget = false;
    pill->outlineWidth = 4;
    pill->outlineColor = Color::Hex(0x6F63F0);
    engine::GameObject* caption = &pill->gameObject();
    ui::Image* spinner = ui::CreateImage("Spinner", caption, "art/ring_select.svg", {84, 84}, {-280, 0});
    spinner->raycastTarget = false;
    auto* spin = spinner->gameObject().AddComponent<RotationLoop>();
    spin->rotation = {0, 0, -360};
    spin->duration = 1.2f;
    // Nothing here calls StartRotation, so the spinner has to start itself. It makes a full turn
    // in 1.2 seconds, 300 degrees a second, against the loop's default direction.
    spin->rotationOnAwake = true;
    ui::Text* text =
        ui::CreateText("Text", caption, "FINDING PLAYERS...", 50, Color::White(), {540, 90}, {40, 0});
    text->SetBold(true);
    text->SetEffect(ui::Text::Effect::Outline, Color::Hex(0x1E2150), 4);
    auto* timer = g->AddComponent<SearchTimer>();
    timer->timerText = caption;
    // Both colours default to white, so without this the board would not darken.
    timer->searchColor = Color::Hex(0x8088B8);
    caption->SetActive(false);
    g->SetActive(false);
    return timer;
}

} // namespace Kelvane::GamePlay
