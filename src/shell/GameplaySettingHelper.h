#pragma once
// Keeps the match settings: loads them from the preferences when it starts, shows them on the
// settings popup's match group, and saves all four after every change.
//
// The slider shows 2 - moveSpeed, so a slider to the right means faster pawns.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "shell/GameplaySettingData.h"

namespace engine::ui {
class Slider;
}

namespace Kelvane::Common {

class ToggleButton;

class GameplaySettingHelper final : public engine::Component {
public:
    static constexpr const char* kShakeToRollKey = "gameplay_settingData_shakeToRoll";
    static constexpr const char* kInstantRollKey = "gameplay_settingData_instantRoll";
    static constexpr const char* kHintActiveKey = "gameplay_settingData_hintActive";
    static constexpr const char* kMoveSpeedKey = "gameplay_settingData_moveSpeed";

    static GameplaySettingHelper* Instance;

    engine::Ref<ToggleButton> shakeToRollToggleButton;
    engine::Ref<ToggleButton> instantRollToggleButton;
    engine::Ref<ToggleButton> hintActiveToggleButton;
    engine::Ref<engine::ui::Slider> speedSlider;
    GameplaySettingData gameplaySettingData;
    engine::Event<GameplaySettingData&> OnValueChanged;

    // The four preferences into gameplaySettingData (defaults when absent).
    void Load();
    void Save() const;
    // The switches and the slider show gameplaySettingData (raising the change handlers).
    void Show();

    void OnShakeToRollChanged(bool isOn);
    void OnInstantRollChanged(bool isOn);
    void OnHintActiveChanged(bool isOn);
    void OnSpeedSliderChanged(float value);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Changed(const char* buttonEvent);
};

} // namespace Kelvane::Common
