#pragma once
// The settings popup: the three device switches everywhere and, inside a match, the match settings.
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "shell/PopupMenu.h"
#include "shell/SettingType.h"

#include <vector>

namespace engine::ui {
class Button;
class Canvas;
class Text;
} // namespace engine::ui

namespace Kelvane::Common {

class ToggleButton;

class SettingMenu final : public PopupMenu {
public:
    static SettingMenu* Instance;
    static engine::Event<bool> OnMenuShowEvent;

    engine::Ref<engine::ui::Button> closeButton;
    engine::Ref<engine::ui::Canvas> canvas;
    engine::Ref<engine::ui::Text> versionText;
    std::vector<engine::Ref<ToggleButton>> toggleButtons;
    engine::Ref<engine::GameObject> lobbyButtonHolder;
    engine::Ref<engine::GameObject> gameplayButtonHolder;
    // The panel's height without and with the match group (0: left as it is).
    float lobbyHeight = 0;
    float gameplayHeight = 0;

    // Opens the popup; the match group shows only when isGameplay (the match's settings button).
    static void Show(bool isGameplay);
    void Hide();
    bool IsShown() const { return shown_; }

    void OnToggleButtonValueChanged(SettingType settingType, bool isOn);
    // Every switch shows its setting, and the version line is filled in.
    void SettingMenuUpdate();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool shown_ = false;
};

} // namespace Kelvane::Common
