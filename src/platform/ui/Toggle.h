#pragma once
// An on/off switch. A click flips isOn and raises onValueChanged(isOn). `graphic` is shown while on
// and `offGraphic` (optional) while off.
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine::ui {

class Toggle : public Selectable, public input::IPointerClickHandler {
public:
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    GameObject* graphic() const { return graphic_.Get(); }
    void SetGraphic(GameObject* g);
    GameObject* offGraphic() const { return offGraphic_.Get(); }
    void SetOffGraphic(GameObject* g);

    void OnPointerClick(input::PointerEventData& e) override;

private:
    void Show();
    bool isOn_ = false;
    Ref<GameObject> graphic_, offGraphic_;
};

} // namespace engine::ui
