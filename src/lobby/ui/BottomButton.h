#pragma once
// One button of the lobby's bottom bar.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

#include <cstdint>

namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class Text;
} // namespace engine::ui

namespace Kelvane::Lobby {

enum class BottomButtonType : int32_t { NONE = 0, HOME = 1, INVENTORY = 2 };

class BottomButton : public engine::Component {
public:
    BottomButtonType buttonType = BottomButtonType::NONE;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::CanvasGroup> backgroundCanvasGroup;
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Text> nameText;
    engine::Ref<engine::GameObject> holder;
    float holderPositionY = 50;
    float holderScale = 1.4f;
    float duration = 0.2f;
    engine::Event<BottomButtonType> OnButtonClicked;

    // The highlight of the selected button; it changes nothing on screen.
    void Show() {}
    void Show(bool /*show*/) {}
    void Hide() {}

protected:
    void Start() override;
};

} // namespace Kelvane::Lobby
