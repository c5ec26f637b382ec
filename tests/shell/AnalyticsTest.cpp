// Analytics: level timing, the fixed-shape events, and the JSON lines the bridge writes.
#include "platform/core/DataPaths.h"
#include "platform/core/GameObject.h"
#include "platform/testing/Harness.h"
#include "shell/AnalyticsBridge.h"
#include "shell/AnalyticsManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using Analytics::AnalyticsManager;
using Analytics::GameplayStatus;
using P = AnalyticsManager::Parameters;

namespace {
// Runs a harness world with one AnalyticsManager and records what the static log calls send out.
// The subscription to OnLogEvent copies the name and parameters of a raised event into events, so
// a test makes its calls and then compares that list in order. Time moves on when a test steps the
// harness, which makes the level times repeatable. The last test also adds the bridge to the
// manager's object and reads back the file it writes.
struct AnalyticsTest : ::testing::Test {
    engine::harness::Harness h;
    std::vector<std::pair<std::string, P>> events;
    // The handler writes to events through this, so events has to be declared above it: members
    // are built in order and destroyed in reverse, and the list outlives the subscription.
    engine::Subscription sub = AnalyticsManager::OnLogEvent.Subscribe(
        [this](const std::string& name, const P& p) { events.emplace_back(name, p); });
    AnalyticsManager* manager = engine::GameObject::Create("Analytics")->AddComponent<AnalyticsManager>();
};

// Parses line by line, so a record split over two lines or a blank line makes json::parse throw
// and fails the test. A file that can't be opened gives an empty vector.
std::vector<nlohmann::json> Lines(const std::string& path) {
    std::vector<nlohmann::json> out;
    std::ifstream in(path);
    for (std::string l; std::getline(in, l);)
        out.push_back(nlohmann::json::parse(l));
    return out;
}
} // namespace

TEST_F(AnalyticsTest, LevelEventsCarryTheTimeBetweenStartAndEnd) {
    h.RunFor(2.6);
    AnalyticsManager::LevelLogEvent(GameplayStatus::COMPLETE, 1, "");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, "level_complete");
    EXPECT_EQ(events[0].second, (P{{"level", "1"}, {"time", "3"}})) << "no start: the time since the start";

    AnalyticsManager::LevelLogEvent(GameplayStatus::START, 4);
    h.RunFor(3.6);
    // The restart sits between start and fail to show that it leaves the start time alone. Had it
    // cleared the time, the fail would count from the beginning, 2.6 + 3.6 = 6.2 seconds, and had
    // it begun a new count the result would be "0" instead of "4".
    AnalyticsManager::LevelLogEvent(GameplayStatus::RESTART, 4, "x");
    AnalyticsManager::LevelLogEvent(GameplayStatus::FAIL, 4, "12");
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[1], (std::pair<std::string, P>{"level_start", {{"level", "4"}}}));
    EXPECT_EQ(events[2].first, "level_restart");
    EXPECT_EQ(events[3],
              (std::pair<std::string, P>{"level_fail", {{"level", "4"}, {"time", "4"}, {"score", "12"}}}));
    // The fail event puts the start time back to 0, so a later end event can't be measured from a
    // level that is already over.
    EXPECT_EQ(manager->levelStartTime, 0);
}

TEST_F(AnalyticsTest, FixedShapeEventsUseLowerCaseNames) {
    AnalyticsManager::GameStartLogEvent("COMPUTER", 4, "RED", "CLASSIC", true);
    AnalyticsManager::GameEndLogEvent("ONLINE", 2, "QUICK", false, "03:12");
    AnalyticsManager::InventoryLogEvent("DICE", "Dice_Gold", "COIN", 3);
    // Same item and same count as the COIN call above, so the different reason alone turns the
    // count from "3" to "0".
    AnalyticsManager::InventoryLogEvent("DICE", "Dice_Gold", "EQUIPPED", 3);
    AnalyticsManager::InventoryLogEvent("DICE", "Dice_Gold", "EQUIPE", 7);
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].second, (P{{"player_mode", "computer"},
                                   {"player_count", "4"},
                                   {"pawn_color", "red"},
                                   {"game_mode", "classic"},
                                   {"team_up", "1"}}));
    EXPECT_EQ(events[1].second, (P{{"player_mode", "online"},
                                   {"player_count", "2"},
                                   {"game_mode", "quick"},
                                   {"team_up", "0"},
                                   {"play_time", "03:12"}}));
    EXPECT_EQ(events[2].second.at("count"), "3");
    EXPECT_EQ(events[2].second.at("item_id"), "dice_gold");
    EXPECT_EQ(events[3].second.at("count"), "0") << "equipping counts nothing";
    EXPECT_EQ(events[4].second.at("count"), "0");
}

TEST_F(AnalyticsTest, TheBridgeWritesOneJsonLinePerEventAndRotates) {
    auto* bridge = manager->gameObject().AddComponent<Analytics::Service::AnalyticsBridge>();
    // Small enough for the loop at the end to overflow it. It is set before the first frame, while
    // the bridge has not started yet.
    bridge->maxBytes = 2000;
    int ready = 0;
    auto readySub = manager->OnAnalyticsInitialized.Subscribe([&] { ++ready; });
    AnalyticsManager::ButtonLogEvent("dropped"); // before the bridge starts
    // The bridge starts in this frame. The event logged before it is not kept for later, which is
    // why the file holds a single line after the next one.
    h.Step();
    ASSERT_TRUE(bridge->isInitialized);
    EXPECT_EQ(ready, 1);

    AnalyticsManager::ButtonLogEvent("Sound_Off");
    std::string path = engine::DataPaths::File(Analytics::Service::AnalyticsBridge::kFileName);
    auto lines = Lines(path);
    ASSERT_EQ(lines.size(), 1u);
    const auto& line = lines[0];
    EXPECT_EQ(line["event"], "button_click");
    // The double braces matter: they build an object with one key, while a single pair of braces
    // around two strings would build an array.
    EXPECT_EQ(line["params"], (nlohmann::json{{"event_key", "sound_off"}}));
    EXPECT_EQ(line["user_id"].get<std::string>().size(), 32u);
    EXPECT_TRUE(line["session"].is_string());
    // The length follows from the form: 10 for the date, 1 for the T, 12 for the time with
    // milliseconds and 1 for the Z make 24.
    EXPECT_EQ(line["time"].get<std::string>().size(), 24u) << line["time"]; // 2026-12-23T19:40:00.120Z

    // A line takes well over 100 bytes, since the user id and the time alone fill 56, so forty
    // more come to over 4000 bytes and the limit of 2000 must be passed.
    for (int i = 0; i < 40; ++i)
        AnalyticsManager::ButtonLogEvent("button_" + std::to_string(i));
    EXPECT_LE(std::filesystem::file_size(path), 2000u);
    auto older = Lines(path + ".1");
    auto current = Lines(path);
    ASSERT_FALSE(older.empty());
    // The newest event belongs in the current file and not in the one moved aside.
    EXPECT_EQ(current.back()["params"]["event_key"], "button_39");
}
