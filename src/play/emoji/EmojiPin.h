#pragma once
// The emoji bubble over a pawn: a capture makes the pawn smile, a captured pawn cries or gets
// angry, a pawn home is happy. The bubble pops up, stays a second and shrinks away.
//
// Hang one on each pawn's view (under the board's canvas) and route the pawn's bubble to it:
//
//   EmojiPin* pin = EmojiPin::Create(pawnView, {0, 120});
//   pawn->EmojiPin.onShow = [pin = Ref(pin)](const auto& types) { if (pin) pin->Show(types); };
//   pawn->EmojiPin.onHide = [pin = Ref(pin)] { if (pin) pin->Hide(); };
#include "match/EmojiType.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"

#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class CanvasGroup;
}

namespace EmojiSystem {

class EmojiHolder;

class EmojiPin : public engine::Component {
public:
    static constexpr float kGrowDelay = 0.1f, kGrowSeconds = 0.2f, kStaySeconds = 1.0f, kShrinkSeconds = 0.1f;

    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<EmojiHolder> emojiHolder;
    // The bubble picture behind the emoji; shown only with an emoji in it.
    engine::Ref<engine::GameObject> background;

    void Show(const std::vector<EmojiType>& emojiTypes);
    void Hide();
    bool IsShowing() const;

    // A bubble with a template of every kind under `parent` at `position`, hidden.
    static EmojiPin* Create(engine::GameObject* parent, engine::Vec2 position = {}, float size = 150);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Wire();
    engine::tween::Sequence show_{nullptr};
};

} // namespace EmojiSystem
