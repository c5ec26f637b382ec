#pragma once
// The common show/hide behaviour of the game's popup panels: the dimmed background fades in, the
// panel pops up from nothing with a little overshoot, and the whole popup fades in and then takes
// input. Hiding fades it out and lets input through again.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <functional>

namespace engine::ui {
class CanvasGroup;
class Image;
} // namespace engine::ui

namespace Kelvane::Common {

class PopupMenu : public engine::Component {
public:
    using Action = std::function<void()>;

    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<engine::ui::Image> backgroundImage;
    engine::Ref<engine::GameObject> popupPanel;
    bool ignoreTimeScale = false;

    virtual void Show(Action action = {});
    virtual void Hide(Action action = {});
    // Show or Hide; when done, the canvas group's object is switched on or off and onComplete runs.
    void SetActive(bool isActive, Action onComplete = {});

    // Transparent, untouchable (the state every popup starts in).
    void MakeHidden();
};

} // namespace Kelvane::Common
