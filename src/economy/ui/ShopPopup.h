#pragma once
// The open and close of a popup panel on the shop and profile screens: the dimmed backdrop fades in,
// the panel springs up from nothing, the group fades in and takes input; closing fades it out and
// switches the popup's object off.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <functional>

namespace engine::ui {
class CanvasGroup;
class Image;
class RectTransform;
} // namespace engine::ui

namespace InventorySystem {

class ShopPopup : public engine::Component {
public:
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<engine::ui::Image> backgroundImage;
    engine::Ref<engine::ui::RectTransform> popupPanel;

    void Show(std::function<void()> action = {});
    void Hide(std::function<void()> action = {});
    // Show or Hide; the popup's object is active while it is open.
    void SetActive(bool isActive, std::function<void()> onComplete = {});
    bool isOpen() const { return open_; }

private:
    bool open_ = false;
};

} // namespace InventorySystem
