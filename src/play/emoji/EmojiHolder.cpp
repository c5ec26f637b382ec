/*
 * Keeps emoji templates and makes copies of them on request, remembering the latest in
 * currentEmoji. The picking methods end in GetEmojiAnimation, which leaves the copy inactive;
 * EmojiShow and PanelPlay switch it on. AllDeactivate destroys only the remembered copy, so call
 * it before asking for another, as EmojiPin::Show does.
 */
#include "play/emoji/EmojiHolder.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "play/emoji/EmojiAnimation.h"

namespace EmojiSystem {

namespace tween = engine::tween;
namespace ui = engine::ui;

// The kind is drawn once, with no second try if it has no template. A kind listed twice counts
// twice: {SAD, SAD, CRY} picks SAD two times in three.
EmojiAnimation* EmojiHolder::GetRandomEmojiAnimation(const std::vector<EmojiType>& emojiTypes) {
    if (emojiTypes.empty()) return nullptr;
    const EmojiType type = emojiTypes[size_t(engine::Random::Range(0, int(emojiTypes.size())))];
    std::vector<EmojiAnimation*> ofType;
    for (auto& t : emojiAnimations)
        if (EmojiAnimation* a = t.Get(); a && a->emojiType == type) ofType.push_back(a);
    if (ofType.empty()) return nullptr;
    EmojiAnimation* picked = ofType[size_t(engine::Random::Range(0, int(ofType.size())))];
    return GetEmojiAnimation(picked->index);
}

EmojiAnimation* EmojiHolder::GetEmojiAnimation(int index) {
    if (emojiAnimations.empty()) return nullptr;
    if (index < 0) index = engine::Random::Range(0, int(emojiAnimations.size()));
    if (index >= int(emojiAnimations.size())) return nullptr;
    for (auto& t : emojiAnimations) {
        EmojiAnimation* a = t.Get();
        // Matches the template's own index field, not its place in the list, and passes over
        // templates that no longer exist.
        if (!a || a->index != index) continue;
        EmojiAnimation* copy = a->Copy(&gameObject());
        currentEmoji = copy;
        return copy;
    }
    return nullptr;
}

// The reference is cleared as well, so a second call finds nothing to destroy.
void EmojiHolder::AllDeactivate() {
    if (EmojiAnimation* a = currentEmoji.Get()) engine::GameObject::Destroy(&a->gameObject());
    currentEmoji.Reset();
}

EmojiAnimation* EmojiHolder::EmojiShow(const std::vector<EmojiType>& emojiTypes) {
    EmojiAnimation* a = GetRandomEmojiAnimation(emojiTypes);
    if (a) a->SetActive(true);
    return a;
}

EmojiAnimation* EmojiHolder::EmojiShow() {
    EmojiAnimation* a = GetEmojiAnimation(-1);
    if (a) a->SetActive(true);
    return a;
}

void EmojiHolder::PanelPlay(EmojiAnimation* emojiAnimation) {
    if (!emojiAnimation) return;
    // Stops the sequence of an earlier copy, whose last step would hide the holder while the new
    // copy is still on show.
    panel_.Kill();
    gameObject().SetActive(true);
    emojiAnimation->SetActive(true);
    engine::Transform& t = emojiAnimation->transform();
    tween::Kill(t);
    t.SetLocalScale(0.0f);
    engine::Ref<EmojiHolder> self(this);
    // Grow, stay and shrink take 0.3 + 2.0 + 0.2 = 2.5 s. The end only hides the holder; the copy
    // lives on until AllDeactivate.
    panel_ = tween::Sequence();
    panel_.SetTarget(this);
    panel_.Append(tween::Scale(t, 1.0f, kPanelGrowSeconds).SetEase(tween::Ease::OutBack));
    panel_.AppendInterval(kPanelStaySeconds);
    panel_.Append(tween::Scale(t, 0.0f, kPanelShrinkSeconds));
    panel_.AppendCallback([self] {
        if (EmojiHolder* h = self.Get()) h->gameObject().SetActive(false);
    });
}

void EmojiHolder::OnDestroy() {
    panel_.Kill();
}

EmojiHolder* EmojiHolder::Create(engine::GameObject* parent, engine::Vec2 size, engine::Vec2 position) {
    ui::RectTransform* root = ui::CreateRect("EmojiHolder", parent, size, position);
    engine::GameObject* g = &root->gameObject();
    // Templates sit in a child of their own, while copies go directly under the holder.
    engine::GameObject* templates = &ui::CreateRect("Templates", g, size)->gameObject();
    auto* holder = g->AddComponent<EmojiHolder>();
    int index = 0;
    for (EmojiType type :
         {EmojiType::IDLE, EmojiType::HAPPY, EmojiType::ANGRY, EmojiType::SAD, EmojiType::CRY}) {
        EmojiAnimation* a = EmojiAnimation::Create(templates, type, index++);
        // Create makes templates of kSize, so they are resized here for the later copies to fit
        // this holder.
        if (auto* r = ui::RectTransform::Of(a->gameObject())) r->SetSizeDelta(size);
        holder->emojiAnimations.push_back(a);
    }
    return holder;
}

} // namespace EmojiSystem
