#pragma once
// A settings switch. A click flips it, shows the matching face, clicks, and logs
// "<setting>_on" / "<setting>_off". Every change, by hand or by code, raises OnValueChanged.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "shell/SettingType.h"

namespace engine::ui {
class Button;
}

namespace Kelvane::Common {

class ToggleBackground;

class ToggleButton final : public engine::Component {
public:
    bool IsOn = true;
    SettingType settingType = SettingType::NONE;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<ToggleBackground> onToggleBackground;
    engine::Ref<ToggleBackground> offToggleBackground;
    engine::Event<SettingType, bool> OnValueChanged;

    // Sets IsOn and applies it.
    void Init(bool isOn);
    // Shows the face for `isOn` and raises OnValueChanged.
    void SetToggle(bool isOn);
    // What a click does.
    void OnClick();

protected:
    void Awake() override;
};

} // namespace Kelvane::Common
