#pragma once
// A pressable widget: onClick runs when the player presses and releases on it without dragging
// away, while it is interactable.
//
//   button->onClick.RemoveAllListeners();
//   button->onClick.AddListener([this] { OnPlay(); });
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine::ui {

class Button : public Selectable, public input::IPointerClickHandler {
public:
    UiEvent<> onClick;

    void OnPointerClick(input::PointerEventData& e) override;
    // Clicks it from code (does nothing when not interactable or not active).
    void Press();
};

} // namespace engine::ui
