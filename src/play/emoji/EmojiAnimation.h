#pragma once
// One animated emoji: a template kept in a holder, or a copy of one on show. A shown copy plays
// its frames in a loop (a wink, falling tears, puffs of steam) while it is active.
#include "match/EmojiType.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Sprite.h"
#include "platform/tween/Tween.h"

#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
}

namespace EmojiSystem {

class EmojiAnimation : public engine::Component {
public:
    static constexpr float kSize = 128;
    static constexpr float kFrameSeconds = 0.16f;

    int index = 0; // the template's place in its holder
    EmojiType emojiType = EmojiType::NONE;
    std::vector<engine::Sprite> frames; // played in a loop
    float frameSeconds = kFrameSeconds;
    engine::Ref<engine::ui::Image> image;

    void SetActive(bool active);
    // No picture inside takes touches any more.
    void RaycastAndMaskableDeactivate();
    // A fresh copy under `parent`, at its origin, unrotated, inactive until shown.
    EmojiAnimation* Copy(engine::GameObject* parent) const;
    // The frame shown now.
    int CurrentFrame() const { return frame_; }

    // A template of a kind with the game's art, under `parent` (inactive).
    static EmojiAnimation* Create(engine::GameObject* parent, EmojiType type, int index);
    // The art of a kind: its frames in order (empty for NONE).
    static std::vector<engine::Sprite> FramesOf(EmojiType type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void NextFrame();
    int frame_ = 0;
    engine::tween::Tween clock_;
};

} // namespace EmojiSystem
