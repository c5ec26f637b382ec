/*
 * Moves the match settings between the preferences, the popup's controls and gameplaySettingData.
 * Start attaches the handlers, loads the stored values and pushes them into the controls. From
 * then on a control's change writes its field, tells the OnValueChanged listeners, logs an
 * analytics event and saves, in that order.
 */
#include "shell/GameplaySettingHelper.h"

#include "platform/storage/Preferences.h"
#include "platform/ui/Slider.h"
#include "shell/AnalyticsManager.h"
#include "shell/ToggleButton.h"

#include <fmt/format.h>

namespace Kelvane::Common {

using engine::Preferences;

GameplaySettingHelper* GameplaySettingHelper::Instance = nullptr;

void GameplaySettingHelper::Awake() {
    Instance = this;
}

void GameplaySettingHelper::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GameplaySettingHelper::Start() {
    if (ToggleButton* t = shakeToRollToggleButton.Get())
        t->OnValueChanged.Subscribe(this, [this](SettingType, bool on) { OnShakeToRollChanged(on); });
    if (ToggleButton* t = instantRollToggleButton.Get())
        t->OnValueChanged.Subscribe(this, [this](SettingType, bool on) { OnInstantRollChanged(on); });
    if (ToggleButton* t = hintActiveToggleButton.Get())
        t->OnValueChanged.Subscribe(this, [this](SettingType, bool on) { OnHintActiveChanged(on); });
    if (engine::ui::Slider* s = speedSlider.Get())
        s->onValueChanged.AddListener([this](float v) { OnSpeedSliderChanged(v); });
    // Load has to precede Show: the handlers raised by Show save the fields, so the stored
    // settings would be overwritten with the defaults.
    Load();
    Show();
}

void GameplaySettingHelper::Load() {
    GameplaySettingData& d = gameplaySettingData;
    // Only a stored 1 counts as on; an absent key reads as 0, which is off.
    d.shakeToRoll = Preferences::GetInt(kShakeToRollKey, 0) == 1;
    d.instantRoll = Preferences::GetInt(kInstantRollKey, 0) == 1;
    d.hintActive = Preferences::GetInt(kHintActiveKey, 0) == 1;
    d.moveSpeed = Preferences::GetFloat(kMoveSpeedKey, 1.0f);
}

void GameplaySettingHelper::Save() const {
    const GameplaySettingData& d = gameplaySettingData;
    Preferences::SetInt(kShakeToRollKey, d.shakeToRoll ? 1 : 0);
    Preferences::SetInt(kInstantRollKey, d.instantRoll ? 1 : 0);
    Preferences::SetInt(kHintActiveKey, d.hintActive ? 1 : 0);
    Preferences::SetFloat(kMoveSpeedKey, d.moveSpeed);
}

void GameplaySettingHelper::Show() {
    // Copied first: each switch raises its handler, which saves what the others still hold.
    GameplaySettingData d = gameplaySettingData;
    if (ToggleButton* t = shakeToRollToggleButton.Get()) t->SetToggle(d.shakeToRoll);
    if (ToggleButton* t = instantRollToggleButton.Get()) t->SetToggle(d.instantRoll);
    if (ToggleButton* t = hintActiveToggleButton.Get()) t->SetToggle(d.hintActive);
    // A moveSpeed of 0.5 puts the slider at 1.5, and OnSpeedSliderChanged turns 1.5 back into 0.5,
    // so both places must keep the same formula.
    if (engine::ui::Slider* s = speedSlider.Get()) s->SetValue(2 - d.moveSpeed);
}

// The shared end of the three switch handlers. The caller sets its field first, since the
// listeners and Save both read gameplaySettingData. Listeners get a mutable reference and run
// before Save, so whatever they alter is stored too.
void GameplaySettingHelper::Changed(const char* buttonEvent) {
    OnValueChanged.Invoke(gameplaySettingData);
    Analytics::AnalyticsManager::ButtonLogEvent(buttonEvent);
    Save();
}

void GameplaySettingHelper::OnShakeToRollChanged(bool isOn) {
    gameplaySettingData.shakeToRoll = isOn;
    Changed("shake_to_roll");
}

void GameplaySettingHelper::OnInstantRollChanged(bool isOn) {
    gameplaySettingData.instantRoll = isOn;
    Changed("instant_roll");
}

void GameplaySettingHelper::OnHintActiveChanged(bool isOn) {
    gameplaySettingData.hintActive = isOn;
    Changed("hint_active");
}

void GameplaySettingHelper::OnSpeedSliderChanged(float value) {
    gameplaySettingData.moveSpeed = 2 - value;
    OnValueChanged.Invoke(gameplaySettingData);
    // Logs the slider's position, not the duration multiplier: a moveSpeed of 0.5 is reported as
    // 1.5.
    Analytics::AnalyticsManager::LogEvent("move_speed", fmt::format("{}", value));
    Save();
}

} // namespace Kelvane::Common
