/*
 * Keeps a switch's state and passes each change on. Clicks and code both end in SetToggle, which
 * stores the value, updates the two faces and then tells the listeners; a click adds the sound and
 * the log entry afterwards.
 */
#include "shell/ToggleButton.h"

#include "platform/ui/Button.h"
#include "shell/AnalyticsManager.h"
#include "shell/SettingManager.h"
#include "shell/ToggleBackground.h"

namespace Kelvane::Common {

void ToggleButton::Awake() {
    // A button assigned beforehand wins; otherwise the one on the same object is used.
    if (!button) button = GetComponent<engine::ui::Button>();
    if (engine::ui::Button* b = button.Get()) b->onClick.AddListener([this] { OnClick(); });
}

void ToggleButton::Init(bool isOn) {
    SetToggle(isOn);
}

void ToggleButton::SetToggle(bool isOn) {
    IsOn = isOn;
    if (ToggleBackground* on = onToggleBackground.Get()) on->SetActive(IsOn);
    if (ToggleBackground* off = offToggleBackground.Get()) off->SetActive(!IsOn);
    OnValueChanged.Invoke(settingType, IsOn);
}

void ToggleButton::OnClick() {
    // The flip comes first, so listeners have acted before the click sound plays, and the log
    // below names the new state.
    SetToggle(!IsOn);
    SettingManager::Play(AudioType::BUTTON_CLICK);
    // The match switches have no device setting; their keeper logs them under their own names.
    if (settingType != SettingType::NONE)
        Analytics::AnalyticsManager::ButtonLogEvent(std::string(SettingTypeName(settingType)) +
                                                    (IsOn ? "_on" : "_off"));
}

} // namespace Kelvane::Common
