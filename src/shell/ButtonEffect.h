#pragma once
// The press feel of a button: it shrinks a little while held and springs back when let go.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/input/EventHandlers.h"
#include "platform/tween/Ease.h"

namespace Kelvane::Common {

class ButtonEffect final : public engine::Component,
                           public engine::input::IPointerDownHandler,
                           public engine::input::IPointerUpHandler,
                           public engine::input::IPointerExitHandler {
public:
    bool isSound = false;
    engine::tween::Ease easing = engine::tween::Ease::OutBack;
    engine::Ref<engine::GameObject> holder; // what is scaled; its own object when unset
    float downScale = 0.9f;
    float upScale = 1;
    float duration = 0.1f;

    void OnPointerDown(engine::input::PointerEventData& e) override;
    void OnPointerUp(engine::input::PointerEventData& e) override;
    void OnPointerExit(engine::input::PointerEventData& e) override;

private:
    engine::GameObject& Target();
    void ScaleTo(float scale, bool sound);
};

} // namespace Kelvane::Common
