#pragma once
// The loading screen: a full-screen cover with the logo, a progress bar and "Loading N%", shown
// while a scene changes. It stays up at least deltaTime seconds once shown, so a quick change does
// not flash.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

#include <cstdint>
#include <functional>

namespace engine {
class GameObject;
}
namespace engine::ui {
class CanvasGroup;
class Slider;
class Text;
} // namespace engine::ui

namespace Kelvane::Common {

class LoadingMenu : public engine::Service<LoadingMenu> {
public:
    using Callback = std::function<void()>;

    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<engine::ui::Text> loadingText;
    engine::Ref<engine::ui::Slider> progressSlider;
    // The look of the screen, shared with the splash the window shows before anything is built.
    static constexpr uint32_t kBaseColour = 0x2a2490;
    static constexpr const char* kLogoPicture = "art/logo.svg";
    static constexpr engine::Vec2 kLogoAnchor{0.5f, 0.62f}; // from the bottom left
    static constexpr engine::Vec2 kLogoSize{900, 390};

    float deltaTime = 1;       // shortest time on screen, seconds
    float showTimeCounter = 0; // seconds of it still owed
    static inline bool isActive = false;

    static void Show() { Show(0, {}, 0); }
    static void Show(float duration, Callback onComplete, float delay);
    static void Hide() { Hide(0, {}, 0); }
    static void Hide(float duration, Callback onComplete, float delay);
    static void SetLoading(int progress);
    void StartShowTimer();

    // Builds the screen's widgets on its own canvas, drawn over everything, and the component.
    static LoadingMenu* Create(engine::GameObject* parent = nullptr);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine ShowTimer();
    void ShowNow(float duration, Callback onComplete, float delay);
    void HideNow(float duration, Callback onComplete, float delay);
};

} // namespace Kelvane::Common
