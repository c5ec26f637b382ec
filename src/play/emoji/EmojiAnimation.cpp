/*
 * Plays a short list of sprites as a loop on one picture, driven by delayed calls that each
 * schedule the next. Create builds an inactive template with the art of a kind, and Copy makes
 * another inactive object from a template's fields. Switching such an object on enters OnEnable,
 * which starts the loop at the first frame, and OnDisable stops the clock.
 */
#include "play/emoji/EmojiAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"

#include <fmt/format.h>

namespace EmojiSystem {

namespace ui = engine::ui;
namespace tween = engine::tween;

namespace {

// The middle part of the art file name; null for a kind without art, which leaves FramesOf with an
// empty list.
const char* ArtName(EmojiType type) {
    switch (type) {
    case EmojiType::IDLE:
        return "idle";
    case EmojiType::HAPPY:
        return "happy";
    case EmojiType::ANGRY:
        return "angry";
    case EmojiType::SAD:
        return "sad";
    case EmojiType::CRY:
        return "cry";
    default:
        return nullptr;
    }
}

} // namespace

std::vector<engine::Sprite> EmojiAnimation::FramesOf(EmojiType type) {
    std::vector<engine::Sprite> out;
    // Files count from 1, so HAPPY gives emoji_happy_1.svg to emoji_happy_3.svg.
    if (const char* name = ArtName(type))
        for (int f = 1; f <= 3; ++f)
            out.emplace_back(fmt::format("art/emoji/emoji_{}_{}.svg", name, f));
    return out;
}

void EmojiAnimation::SetActive(bool active) {
    gameObject().SetActive(active);
}

void EmojiAnimation::RaycastAndMaskableDeactivate() {
    for (ui::Image* i : gameObject().GetComponentsInChildren<ui::Image>(true))
        i->raycastTarget = false;
}

// Starts from the first frame each time it is enabled. With one frame or none no clock runs, which
// also keeps NextFrame from dividing by zero.
void EmojiAnimation::OnEnable() {
    frame_ = 0;
    if (ui::Image* i = image.Get(); i && !frames.empty()) i->SetSprite(frames.front());
    clock_.Kill();
    if (frames.size() > 1)
        clock_ = tween::DelayedCall(frameSeconds, [self = engine::Ref<EmojiAnimation>(this)] {
                     if (EmojiAnimation* a = self.Get()) a->NextFrame();
                 }).SetTarget(this);
}

void EmojiAnimation::OnDisable() {
    clock_.Kill();
}

// Needs a non-empty frame list: three frames run 0, 1, 2, 0. Each step schedules one more call, so
// a changed frameSeconds counts from the next step on.
void EmojiAnimation::NextFrame() {
    frame_ = (frame_ + 1) % int(frames.size());
    if (ui::Image* i = image.Get()) i->SetSprite(frames[size_t(frame_)]);
    clock_ = tween::DelayedCall(frameSeconds, [self = engine::Ref<EmojiAnimation>(this)] {
                 if (EmojiAnimation* a = self.Get()) a->NextFrame();
             }).SetTarget(this);
}

// Takes its size from this object's rect, so a resized template gives copies of the same size;
// kSize serves only when there is no rect.
EmojiAnimation* EmojiAnimation::Copy(engine::GameObject* parent) const {
    ui::RectTransform* source = ui::RectTransform::Of(gameObject());
    const engine::Vec2 size = source ? source->sizeDelta() : engine::Vec2{kSize, kSize};
    ui::Image* pic = ui::CreateImage(gameObject().name(), parent,
                                     frames.empty() ? engine::Sprite() : frames.front(), size);
    pic->preserveAspect = true;
    engine::GameObject* g = &pic->gameObject();
    // Inactive before the component is added, so that OnEnable finds the frames and the picture
    // already filled in when the copy is shown.
    g->SetActive(false);
    auto* copy = g->AddComponent<EmojiAnimation>();
    copy->index = index;
    copy->emojiType = emojiType;
    copy->frames = frames;
    copy->frameSeconds = frameSeconds;
    copy->image = pic;
    if (const ui::Image* own = image.Get()) pic->raycastTarget = own->raycastTarget;
    return copy;
}

EmojiAnimation* EmojiAnimation::Create(engine::GameObject* parent, EmojiType type, int index) {
    const char* name = ArtName(type);
    ui::Image* pic =
        ui::CreateImage(fmt::format("Emoji_{}", name ? name : "none"), parent, {}, {kSize, kSize});
    pic->preserveAspect = true;
    engine::GameObject* g = &pic->gameObject();
    g->SetActive(false);
    auto* a = g->AddComponent<EmojiAnimation>();
    a->index = index;
    a->emojiType = type;
    a->frames = FramesOf(type);
    a->image = pic;
    if (!a->frames.empty()) pic->SetSprite(a->frames.front());
    return a;
}

} // namespace EmojiSystem
