#pragma once
// The toast: a short message that slides in, stays for a while and slides out again.
//
// Show is the static front. Without a toast in the running scenes the message is dropped. The toast
// plugs itself in with SetShowBackend when it is created and takes itself out with SetShowBackend({})
// (a test may plug in its own). A second message while one is showing starts again from the hidden
// place with the new text.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

#include <functional>
#include <string>

namespace engine::ui {
class CanvasGroup;
class RectTransform;
class Text;
} // namespace engine::ui

namespace Kelvane::Common {

class ToastMessage final : public engine::Component {
public:
    using ShowBackend =
        std::function<void(const std::string& messageInfo, engine::Color color, float duration)>;
    // The yellow most toasts use.
    static constexpr engine::Color kYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};

    static ToastMessage* Instance;

    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<engine::ui::RectTransform> holder;
    engine::Ref<engine::ui::Text> messageText;
    float showPivot = 1;
    float hidePivot = 0;

    static void Show(const std::string& messageInfo, engine::Color color, float duration);

    static void SetShowBackend(ShowBackend backend);
    static bool HasShowBackend();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void DoShow(const std::string& messageInfo, engine::Color color, float duration);
};

} // namespace Kelvane::Common
