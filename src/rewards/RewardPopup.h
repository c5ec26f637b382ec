#pragma once
// What the reward popups share: a dimmed full-screen layer with the popup panel on it, opened with a
// fade and a springy pop, closed with a quick fade, and the standard parts (panel, title ribbon,
// close button, pill buttons) laid out in the art kit's looks.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Sprite.h"

#include <functional>
#include <string>

namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class Text;
} // namespace engine::ui

namespace Kelvane {

class RewardPopup : public engine::Component {
public:
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<engine::GameObject> panel;

    bool IsOpen() const { return open_; }
    // Fades in (0.3 s) with the panel popping up; onComplete runs when it is in place.
    void OpenPopup(std::function<void()> onComplete = {});
    // Fades out (0.15 s); the layer stops taking taps at once.
    void ClosePopup(std::function<void()> onComplete = {});
    // Shown or hidden at once.
    void SetShownNow(bool shown);

    // Parts. The layer covers `parent` and holds a panel of `panelSize` with a title ribbon.
    static engine::GameObject* CreateLayer(const std::string& name, engine::GameObject* parent);
    static engine::GameObject* CreatePanel(engine::GameObject* layer, engine::Vec2 panelSize,
                                           const std::string& title);
    static engine::ui::Button* CreateCloseButton(engine::GameObject* panel, engine::Vec2 panelSize);
    // A pill button with a label in white with a dark outline; `iconSprite` goes at its left end.
    static engine::ui::Button* CreatePill(const std::string& name, engine::GameObject* parent,
                                          engine::Sprite face, const std::string& label, engine::Vec2 size,
                                          engine::Vec2 at, engine::Color labelOutline,
                                          engine::Sprite iconSprite = {});
    static engine::ui::Text* CreateLabel(const std::string& name, engine::GameObject* parent,
                                         const std::string& text, int size, engine::Color color,
                                         engine::Vec2 box, engine::Vec2 at, bool bold = true);

private:
    bool open_ = false;
};

} // namespace Kelvane
