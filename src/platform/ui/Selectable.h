#pragma once
// Base of the widgets a player presses: the interactable switch and the pressed look (a colour tint
// on the target graphic and, optionally, a scale on screen about the pivot). The look never changes the
// graphic's colour or the transform, so tweens on those keep working.
#include "platform/input/EventHandlers.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiBehaviour.h"

namespace engine::ui {

class Selectable : public UiBehaviour,
                   public input::IPointerDownHandler,
                   public input::IPointerUpHandler,
                   public input::IPointerEnterHandler,
                   public input::IPointerExitHandler,
                   public input::IInteractable {
public:
    struct ColorBlock {
        Color normal = Color::White();
        Color highlighted = {0.95f, 0.95f, 0.95f, 1};
        Color pressed = {0.78f, 0.78f, 0.78f, 1};
        Color disabled = {0.78f, 0.78f, 0.78f, 0.5f};
    };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    // Its own switch, and every canvas group above it lets it be pressed.
    bool IsInteractable() const override;

    // The graphic tinted by the press look (the object's own graphic unless set).
    Graphic* targetGraphic() const { return target_.Get(); }
    void SetTargetGraphic(Graphic* g) { target_ = g; }
    ColorBlock colors;
    bool tint = true;
    // Scale on screen while pressed (1: none).
    float pressedScale = 1;

    bool IsPressed() const { return pressed_ && hovered_; }

    void OnPointerDown(input::PointerEventData& e) override;
    void OnPointerUp(input::PointerEventData& e) override;
    void OnPointerEnter(input::PointerEventData& e) override;
    void OnPointerExit(input::PointerEventData& e) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    void ApplyLook();

    bool interactable_ = true;
    bool pressed_ = false, hovered_ = false;
    Ref<Graphic> target_;
};

} // namespace engine::ui
