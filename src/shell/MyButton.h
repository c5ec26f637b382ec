#pragma once
// The game's general button: raises onClick when clicked and, on the press, plays its sound and
// gives a small scale pop.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/input/EventHandlers.h"
#include "platform/ui/UiEvent.h"
#include "shell/AudioType.h"

namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui

namespace Kelvane::Common {

class MyButton final : public engine::Component, public engine::input::IPointerDownHandler {
public:
    engine::Ref<engine::ui::Button> button;
    bool isBackground = false;
    engine::Ref<engine::ui::Image> background;
    bool isIcon = false;
    engine::Ref<engine::ui::Image> icon;
    bool isText = false;
    engine::Ref<engine::ui::Text> text;
    bool isScale = false;
    engine::Ref<engine::GameObject> scaleHolder; // the button's own object when unset
    engine::Vec2 scaleStart{0.9f, 0.9f};
    engine::Vec2 scaleEnd{1, 1};
    float scaleDuration = 0.15f;
    bool isSound = true;
    Common::AudioType audioType = Common::AudioType::BUTTON_CLICK;
    engine::ui::UiEvent<> onClick;

    void OnPointerDown(engine::input::PointerEventData& e) override;

protected:
    void Awake() override;
};

} // namespace Kelvane::Common
