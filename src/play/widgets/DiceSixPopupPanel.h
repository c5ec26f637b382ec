#pragma once
// The get-a-six offer: a popup with a spinning wheel behind a six, a watch button and a close
// button. Both buttons only report the choice (true: watch, false: close); the caller hides it.
//
//   DiceSixPopupPanel* offer = DiceSixPopupPanel::Create(boardCanvas);
//   offer->Show([offer, six](bool watch) { offer->Hide(); if (watch) six->...; });
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <functional>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
} // namespace engine::ui

namespace Kelvane::GamePlay {

class RotationLoop;

class DiceSixPopupPanel : public engine::Component {
public:
    static constexpr float kGrowSeconds = 0.2f;

    engine::Ref<RotationLoop> wheelRotationLoop;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<engine::ui::Image> popupPanel;
    engine::Ref<engine::ui::Button> watchAdButton, closeButton;

    void Show(std::function<void(bool)> onAdShowSuccess);
    void Hide();

    // The standard popup over the whole canvas, hidden.
    static DiceSixPopupPanel* Create(engine::GameObject* parent);
};

} // namespace Kelvane::GamePlay
