#pragma once
// The panel inside the confirmation dialog: title, message and the two buttons with their captions.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class Text;
} // namespace engine::ui

namespace Kelvane::Common {

class ConfirmationMessagePanel final : public engine::Component {
public:
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<engine::GameObject> messagePopupPanel;
    engine::Ref<engine::ui::Text> titleText;
    engine::Ref<engine::ui::Text> messageText;
    engine::Ref<engine::ui::Text> successButtonText;
    engine::Ref<engine::ui::Text> cancelButtonText;
    engine::Ref<engine::ui::Button> successButton;
    engine::Ref<engine::ui::Button> cancelButton;
};

} // namespace Kelvane::Common
