// The static fronts the rules call (sound, analytics, toast, confirmation): with nothing behind
// them every call is dropped quietly; with a backend or listener plugged in it gets each call.
#include "shell/AnalyticsManager.h"
#include "shell/ConfirmationMenu.h"
#include "shell/SettingManager.h"
#include "shell/ToastMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace Kelvane::Common;
using Analytics::AnalyticsManager;

TEST(MatchStaticFronts, CallsWithoutAServiceAreDropped) {
    // Backends are static and outlive a single test, so each is emptied first; otherwise one left
    // by another test would receive the calls below.
    SettingManager::SetPlayBackend({});
    ToastMessage::SetShowBackend({});
    ConfirmationMenu::SetBackend({});
    // Analytics takes subscribers instead of one replaceable backend, so there is nothing to reset
    // here; the test can only require that nobody is still subscribed.
    ASSERT_EQ(AnalyticsManager::OnLogEvent.Count(), 0u);
    bool ran = false;
    SettingManager::Play(AudioType::MOVE_PAWN, 0.7f);
    AnalyticsManager::LogEvent("game_play_lobby", "x");
    AnalyticsManager::ButtonLogEvent("lobby");
    ToastMessage::Show("Internet Not Available ! ", engine::Color::White(), 2.0f);
    // Both actions set the same flag, so running either one fails the check below.
    ConfirmationMenu::ShowMessage(
        "Quit Game", "?", [&] { ran = true; }, [&] { ran = true; });
    ConfirmationMenu::HideMessage();
    EXPECT_FALSE(ran) << "no dialog: neither action runs";
}

TEST(MatchStaticFronts, EachFrontReachesWhatIsPluggedIn) {
    std::vector<std::pair<AudioType, float>> sounds;
    // The lambda holds a reference to a local vector, so the backend has to be removed before this
    // test returns.
    SettingManager::SetPlayBackend([&](AudioType type, float pitch) { sounds.emplace_back(type, pitch); });
    // No pitch is given, and the backend is expected to receive 1.0.
    SettingManager::Play(AudioType::DEATH_PAWN);
    SettingManager::Play(AudioType::MOVE_PAWN, 0.6f);
    SettingManager::SetPlayBackend({});
    // Played after the removal: the exact two-entry comparison below fails if this third sound
    // still arrives.
    SettingManager::Play(AudioType::MISS_DICE);
    EXPECT_EQ(sounds, (std::vector<std::pair<AudioType, float>>{{AudioType::DEATH_PAWN, 1.0f},
                                                                {AudioType::MOVE_PAWN, 0.6f}}));

    std::vector<std::pair<std::string, AnalyticsManager::Parameters>> events;
    {
        // The subscription lives as long as sub, so the closing brace of this block ends it.
        auto sub = AnalyticsManager::OnLogEvent.Subscribe(
            [&](const std::string& name, const AnalyticsManager::Parameters& p) {
                events.emplace_back(name, p);
            });
        // The text form lower-cases both strings and files the second under event_key: SPIN_WHEEL
        // arrives as {event_key: spin_wheel}.
        AnalyticsManager::LogEvent("Ad_Rewarded_Request", "SPIN_WHEEL");
        // The event name is fixed to button_click; the argument becomes the lower-cased event_key
        // value.
        AnalyticsManager::ButtonLogEvent("Game_Play_Lobby");
        AnalyticsManager::LogEvent("inventory", AnalyticsManager::Parameters{{"count", "3"}});
    }
    AnalyticsManager::ButtonLogEvent("after"); // the listener is gone
    using P = AnalyticsManager::Parameters;
    EXPECT_EQ(events, (std::vector<std::pair<std::string, P>>{
                          {"ad_rewarded_request", P{{"event_key", "spin_wheel"}}},
                          {"button_click", P{{"event_key", "game_play_lobby"}}},
                          {"inventory", P{{"count", "3"}}},
                      }));

    std::vector<std::string> toasts;
    ToastMessage::SetShowBackend([&](const std::string& text, engine::Color, float duration) {
        // The cast drops the decimals std::to_string gives a float, so 2.0 is recorded as "2", not
        // "2.000000".
        toasts.push_back(text + "/" + std::to_string(int(duration)));
    });
    ToastMessage::Show("Not Enough Coins", engine::Color::White(), 2.0f);
    ToastMessage::SetShowBackend({});
    EXPECT_EQ(toasts, (std::vector<std::string>{"Not Enough Coins/2"}));

    int yes = 0, hidden = 0;
    std::string shown;
    // The backend is a pair, show then hide. This one accepts at once, so the success action has
    // already run when ShowMessage returns.
    ConfirmationMenu::SetBackend(
        {[&](const std::string& title, const std::string& message, ConfirmationMenu::Action onSuccess,
             ConfirmationMenu::Action, const std::string& successButton, const std::string& cancelButton) {
             shown = title + "|" + message + "|" + successButton + "|" + cancelButton;
             // An action may be empty, as the cancel action passed below is, hence the test before
             // calling.
             if (onSuccess) onSuccess();
         },
         [&] { ++hidden; }});
    // The two labels differ, so swapped success and cancel buttons would show up in the joined
    // string.
    ConfirmationMenu::ShowMessage(
        "OFFLINE", "Need Internet Connection to play online.", [&] { ++yes; }, {}, "Lobby", "Retry");
    ConfirmationMenu::HideMessage();
    ConfirmationMenu::SetBackend({});
    EXPECT_EQ(shown, "OFFLINE|Need Internet Connection to play online.|Lobby|Retry");
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(hidden, 1);
}
