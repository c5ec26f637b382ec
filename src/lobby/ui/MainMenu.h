#pragma once
// The lobby's main panel (play buttons and the bar around them): fades in and out as a whole.
#include "platform/core/Component.h"

namespace engine::ui {
class CanvasGroup;
}

namespace Kelvane::Lobby {

class MainMenu : public engine::Component {
public:
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;

    // Takes input and fades to fully shown over `duration` seconds.
    void Show(float duration);
    // Stops taking input at once and fades out over `duration` seconds.
    void Hide(float duration);
};

} // namespace Kelvane::Lobby
