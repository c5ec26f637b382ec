/*
 * Holds a boolean and shows one of two optional objects to match it. A click goes through SetIsOn,
 * which updates the graphics before notifying.
 */
#include "platform/ui/Toggle.h"

namespace engine::ui {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    Show();
    onValueChanged.Invoke(on);
}

// Refreshes the graphics even when the state is unchanged.
void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    Show();
}

void Toggle::SetGraphic(GameObject* g) {
    graphic_ = g;
    Show();
}

void Toggle::SetOffGraphic(GameObject* g) {
    offGraphic_ = g;
    Show();
}

void Toggle::Show() {
    if (GameObject* g = graphic_.Get()) g->SetActive(isOn_);
    if (GameObject* g = offGraphic_.Get()) g->SetActive(!isOn_);
}

void Toggle::OnPointerClick(input::PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

} // namespace engine::ui
