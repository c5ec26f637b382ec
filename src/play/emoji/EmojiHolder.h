#pragma once
// A set of emoji templates and the one copy of them shown at a time. Showing makes a fresh copy
// of a template under the holder; the next AllDeactivate (or the next show) destroys it.
//
//   EmojiHolder* holder = EmojiHolder::Create(bubble, {128, 128});   // a template of every kind
//   EmojiAnimation* shown = holder->GetRandomEmojiAnimation({EmojiType::SAD, EmojiType::CRY});
//   if (shown) shown->SetActive(true);
#include "match/EmojiType.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace EmojiSystem {

class EmojiAnimation;

class EmojiHolder : public engine::Component {
public:
    // Seat panel bubble timings, seconds.
    static constexpr float kPanelGrowSeconds = 0.3f, kPanelStaySeconds = 2.0f, kPanelShrinkSeconds = 0.2f;

    std::vector<engine::Ref<EmojiAnimation>> emojiAnimations; // templates; index i has index == i
    engine::Ref<EmojiAnimation> currentEmoji;                 // the copy made last

    // One of the kinds picked uniformly, then one of its templates uniformly, copied; none when
    // the list is empty or the holder has no template of the picked kind.
    EmojiAnimation* GetRandomEmojiAnimation(const std::vector<EmojiType>& emojiTypes);
    // A copy of the template with this index (a negative index: a random template); none past the
    // end. The copy becomes currentEmoji, under the holder at its origin, not yet shown.
    EmojiAnimation* GetEmojiAnimation(int index);
    // Destroys the copy shown last.
    void AllDeactivate();
    // A random copy for the kinds (or of any template) made and shown.
    EmojiAnimation* EmojiShow(const std::vector<EmojiType>& emojiTypes);
    EmojiAnimation* EmojiShow();

    // The seat panel's way of playing a copy: the holder shows, the copy pops up, stays two
    // seconds, shrinks away, and the holder hides again. Nothing for none.
    void PanelPlay(EmojiAnimation* emojiAnimation);

    // A holder under `parent` with a template of every kind, in EmojiType order (IDLE first).
    static EmojiHolder* Create(engine::GameObject* parent, engine::Vec2 size = {128, 128},
                               engine::Vec2 position = {});

protected:
    void OnDestroy() override;

private:
    engine::tween::Sequence panel_{nullptr};
};

} // namespace EmojiSystem
