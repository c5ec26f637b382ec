#pragma once
// One face of a switch (the "on" face or the "off" face): it fades in or out and, when it has one,
// slides the knob to its side.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class CanvasGroup;
}

namespace Kelvane::Common {

class ToggleBackground final : public engine::Component {
public:
    static constexpr float kKnobTravel = 60;
    static constexpr float kDuration = 0.3f;

    bool IsOnToggle = false; // this is the "on" face
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<engine::GameObject> toggleTransform; // the knob, optional

    void SetActive(bool isActive);
};

} // namespace Kelvane::Common
