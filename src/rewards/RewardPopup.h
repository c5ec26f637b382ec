#pragma once
// What the reward popups share, on top of the game's popup behaviour: a dimmed full-screen layer with
// the popup panel on it, looping animations that run only while it is shown, and the standard parts
// (panel, title ribbon, close button, pill buttons) laid out in the art kit's looks.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Sprite.h"
#include "shell/PopupMenu.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class Text;
} // namespace engine::ui

namespace Kelvane {

namespace Common {
class YoyoScale;
}

class RewardPopup : public Common::PopupMenu {
public:
    // Objects with looping tweens that play only while the popup is shown, so a closed popup costs
    // no frames.
    std::vector<engine::Ref<engine::GameObject>> ambient;

    bool IsOpen() const { return open_; }
    // Shows the popup (the popup base's fade and pop); onComplete runs when it takes input.
    void OpenPopup(std::function<void()> onComplete = {});
    // Hides it; it stops taking taps at once. The object stays active, so it keeps its state.
    void ClosePopup(std::function<void()> onComplete = {});
    // Shown or hidden at once.
    void SetShownNow(bool shown);
    // Plays or pauses the tweens of the ambient objects. An object with a breath (AddBreath) breathes
    // a few times from its rest size when played, and is put back to rest when paused.
    static void SetAmbient(const std::vector<engine::Ref<engine::GameObject>>& objects, bool playing);
    // Gives `target` a breath: it grows to `scale` and back in 2 * `time` seconds, kAmbientLoops / 2
    // times each time the popup is shown, and then rests.
    static Common::YoyoScale* AddBreath(engine::GameObject* target, float scale, float time);
    static constexpr int kAmbientLoops = 6;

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
