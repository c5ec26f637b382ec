// The settings popup and the match settings, driven through taps on the real widgets.
#include "shell/SoundFixture.h"

#include "platform/storage/Preferences.h"
#include "platform/testing/HarnessPresentation.h"
#include "platform/ui/Slider.h"
#include "shell/AnalyticsManager.h"
#include "shell/GameplaySettingHelper.h"
#include "shell/SettingMenu.h"
#include "shell/ShellScreens.h"
#include "shell/ToggleButton.h"

#include <string>
#include <vector>

using namespace Kelvane::Common;
using Analytics::AnalyticsManager;
using engine::Preferences;

namespace {
struct SettingMenuTest : SoundFixture {
    std::vector<std::string> buttonEvents;
    // Declared after buttonEvents, so it is destroyed first and its handler does not outlive the
    // list it writes to.
    engine::Subscription events;
    SettingMenu* menu = nullptr;
    GameplaySettingHelper* helper = nullptr;

    // Builds the manager before the menu whose switches change it, then subscribes after the first
    // step, so that only events from then on are recorded. isGameplay picks the match form; false
    // gives the lobby form.
    void Open(bool isGameplay) {
        engine::harness::AttachPresentation(h);
        MakeManager(false);
        menu = BuildSettingMenu(nullptr);
        helper = menu->GetComponent<GameplaySettingHelper>();
        h.Step();
        events = AnalyticsManager::OnLogEvent.Subscribe(
            [this](const std::string& name, const AnalyticsManager::Parameters& p) {
                // Button clicks are kept as the bare key, such as "sound_off"; other events get
                // their name in front, as in "move_speed:1.5". An event without event_key makes
                // at() throw.
                if (name == "button_click")
                    buttonEvents.push_back(p.at("event_key"));
                else
                    buttonEvents.push_back(name + ":" + p.at("event_key"));
            });
        SettingMenu::Show(isGameplay);
        h.RunFor(0.5);
    }
    // Turns a short row name into the full path of its switch: "DeviceButtons/SoundRow" becomes
    // "SettingMenu/SettingCanvas/Panel/DeviceButtons/SoundRow/Switch".
    std::string Row(const std::string& row) { return "SettingMenu/SettingCanvas/Panel/" + row + "/Switch"; }
};
} // namespace

TEST_F(SettingMenuTest, TappingASwitchChangesTheSettingAtOnceAndLogsIt) {
    Open(false);
    ASSERT_TRUE(menu->IsShown());
    EXPECT_FALSE(h.Find("SettingMenu/SettingCanvas/Panel/GameplayButtons")->activeSelf()) << "lobby form";

    ASSERT_TRUE(h.Tap(Row("DeviceButtons/SoundRow")));
    EXPECT_FALSE(manager->IsOn(SettingType::SOUND));
    // Tapping writes the preference as well as the live switch; -1 would mean that nothing was
    // stored.
    EXPECT_EQ(Preferences::GetInt("setting_data_sound", -1), 0);
    EXPECT_EQ(manager->AudioPlay(AudioType::BUTTON_CLICK), nullptr) << "effects are refused at once";

    ASSERT_TRUE(h.Tap(Row("DeviceButtons/VibrationRow")));
    EXPECT_TRUE(manager->IsOn(SettingType::VIBRATION));
    ASSERT_TRUE(h.Tap(Row("DeviceButtons/SoundRow")));
    EXPECT_TRUE(manager->IsOn(SettingType::SOUND));
    // The key names the state after the tap: sound starts on, so its first tap logs sound_off,
    // while vibration starts off and logs vibration_on.
    EXPECT_EQ(buttonEvents, (std::vector<std::string>{"sound_off", "vibration_on", "sound_on"}));

    // Closing hides the popup; a tap on the switch no longer lands.
    ASSERT_TRUE(h.Tap("SettingMenu/SettingCanvas/Panel/CloseButton"));
    h.RunFor(0.5);
    EXPECT_FALSE(menu->IsShown());
    EXPECT_FALSE(h.Tap(Row("DeviceButtons/SoundRow")));
}

TEST_F(SettingMenuTest, TheMatchFormShowsTheMatchSettingsAndSavesThem) {
    // Stored before Open, because the helper reads the preferences while it starts.
    Preferences::SetInt(GameplaySettingHelper::kHintActiveKey, 1);
    Open(true);
    ASSERT_TRUE(h.Find("SettingMenu/SettingCanvas/Panel/GameplayButtons")->activeSelf());
    EXPECT_TRUE(helper->gameplaySettingData.hintActive) << "loaded from the preferences";
    EXPECT_FLOAT_EQ(helper->speedSlider->value(), 1.0f) << "moveSpeed 1 shows the slider at 1";

    // Subscribed after Open, so loading is not counted and the final 2 stands for one tap and one
    // slider move.
    int changes = 0;
    auto sub = helper->OnValueChanged.Subscribe([&](GameplaySettingData&) { ++changes; });
    ASSERT_TRUE(h.Tap(Row("GameplayButtons/ShakeRow")));
    EXPECT_TRUE(helper->gameplaySettingData.shakeToRoll);
    EXPECT_EQ(Preferences::GetInt(GameplaySettingHelper::kShakeToRollKey, -1), 1);

    // moveSpeed falls as the slider rises. The two pairs checked here, slider 1 with 1 and slider
    // 1.5 with 0.5, both fit moveSpeed = 2 - slider.
    helper->speedSlider->SetValue(1.5f);
    EXPECT_FLOAT_EQ(helper->gameplaySettingData.moveSpeed, 0.5f) << "slider at 1.5: pawns twice as fast";
    EXPECT_FLOAT_EQ(Preferences::GetFloat(GameplaySettingHelper::kMoveSpeedKey, -1), 0.5f);
    EXPECT_EQ(changes, 2);
    // The event carries the slider's 1.5, not the stored 0.5.
    EXPECT_EQ(buttonEvents, (std::vector<std::string>{"shake_to_roll", "move_speed:1.5"}));

    // Shake to roll survives a restart.
    ASSERT_TRUE(Preferences::Save());
    Preferences::Reload();
    // This helper belongs to no menu or game object, so the values it shows after Load can only
    // come from the preferences.
    GameplaySettingHelper fresh;
    fresh.Load();
    EXPECT_TRUE(fresh.gameplaySettingData.shakeToRoll);
    EXPECT_TRUE(fresh.gameplaySettingData.hintActive);
    // Never changed in this test, so it stays at its default of off.
    EXPECT_FALSE(fresh.gameplaySettingData.instantRoll);
    EXPECT_FLOAT_EQ(fresh.gameplaySettingData.moveSpeed, 0.5f);
}

TEST_F(SettingMenuTest, TheBackKeyClosesThePopup) {
    Open(false);
    // PressBack must report true, meaning that the key was taken; the popup then gets the same
    // half second to close as after its close button.
    ASSERT_TRUE(h.PressBack());
    h.RunFor(0.5);
    EXPECT_FALSE(menu->IsShown());
}
