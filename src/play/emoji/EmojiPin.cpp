/*
 * Runs a bubble through growing, staying and shrinking, with a canvas group for visibility and an
 * emoji holder for the content. Show clears what was running, asks the holder for a copy and
 * starts a sequence that ends in Hide. Hide can also be called early; it shrinks the bubble, then
 * makes it transparent and destroys the copy.
 */
#include "play/emoji/EmojiPin.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "play/emoji/EmojiAnimation.h"
#include "play/emoji/EmojiHolder.h"

namespace EmojiSystem {

namespace tween = engine::tween;
namespace ui = engine::ui;

void EmojiPin::Awake() {
    Wire();
}

// Puts the pin in its hidden state. It accepts empty references, since Awake can come before
// Create has filled them in.
void EmojiPin::Wire() {
    if (ui::CanvasGroup* g = canvasGroup.Get()) {
        g->alpha = 0;
        g->interactable = false;
        g->blocksRaycasts = false;
    }
    if (EmojiHolder* h = emojiHolder.Get()) h->AllDeactivate();
}

// Goes by the group's alpha, so it stays true while Hide is still shrinking the bubble.
bool EmojiPin::IsShowing() const {
    ui::CanvasGroup* g = canvasGroup.Get();
    return g && g->alpha > 0;
}

void EmojiPin::Show(const std::vector<EmojiType>& emojiTypes) {
    EmojiHolder* holder = emojiHolder.Get();
    if (!holder) return;
    show_.Kill();
    // The shrinking tween of Hide is not part of show_. Left running, its completion would hide
    // the new bubble and destroy the new copy.
    tween::Kill(transform());
    holder->AllDeactivate();
    if (ui::CanvasGroup* g = canvasGroup.Get()) {
        g->alpha = 1;
        g->blocksRaycasts = false; // a bubble never takes a tap meant for the pawn under it
    }
    EmojiAnimation* copy = holder->GetRandomEmojiAnimation(emojiTypes);
    if (engine::GameObject* b = background.Get()) b->SetActive(copy != nullptr);
    if (!copy) return;
    copy->RaycastAndMaskableDeactivate();
    copy->SetActive(true);
    // Flat but at full width: Hide leaves every axis at 0, and the growing tween below changes
    // only y.
    transform().SetLocalScale({1, 0, 1});
    engine::Ref<EmojiPin> self(this);
    // Hide starts after 0.1 + 0.2 + 1.0 = 1.3 s, and the bubble is gone 0.1 s later.
    show_ = tween::Sequence();
    show_.SetTarget(this);
    show_.AppendInterval(kGrowDelay);
    show_.Append(tween::ScaleY(transform(), 1, kGrowSeconds).SetEase(tween::Ease::OutBack));
    show_.AppendInterval(kStaySeconds);
    show_.AppendCallback([self] {
        if (EmojiPin* p = self.Get()) p->Hide();
    });
}

void EmojiPin::Hide() {
    show_.Kill();
    tween::Kill(transform());
    engine::Ref<EmojiPin> self(this);
    tween::Scale(transform(), 0.0f, kShrinkSeconds).OnComplete([self] {
        EmojiPin* p = self.Get();
        if (!p) return;
        if (ui::CanvasGroup* g = p->canvasGroup.Get()) {
            g->alpha = 0;
            g->interactable = false;
            g->blocksRaycasts = false;
        }
        // The hidden copy goes too, so that its frames stop turning.
        if (EmojiHolder* h = p->emojiHolder.Get()) h->AllDeactivate();
    });
}

void EmojiPin::OnDestroy() {
    show_.Kill();
}

EmojiPin* EmojiPin::Create(engine::GameObject* parent, engine::Vec2 position, float size) {
    ui::RectTransform* root = ui::CreateRect("EmojiPin", parent, {size, size * 170 / 160}, position);
    // The bubble grows out of its tail, which points down at the pawn.
    root->SetPivot({0.5f, 0.0f});
    engine::GameObject* g = &root->gameObject();
    auto* group = g->AddComponent<ui::CanvasGroup>();
    ui::Image* bubble = ui::CreateImage("Bubble", g, "art/emoji/emoji_bubble.svg", {size, size * 170 / 160});
    bubble->raycastTarget = false;
    // With the default size of 150 the emoji is 108 square, set 7.5 above the centre position.
    EmojiHolder* holder = EmojiHolder::Create(g, {size * 0.72f, size * 0.72f}, {0, size * 0.05f});
    auto* pin = g->AddComponent<EmojiPin>();
    pin->canvasGroup = group;
    pin->emojiHolder = holder;
    pin->background = &bubble->gameObject();
    // The references are set only now, so the hidden state is applied again.
    pin->Wire();
    return pin;
}

} // namespace EmojiSystem
