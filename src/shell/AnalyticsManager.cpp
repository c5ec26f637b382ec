/*
 * Shapes game events into a name and a map of texts and passes them to OnLogEvent. The helpers for
 * buttons, levels, games and inventory all go through LogEvent, which drops the event when nobody
 * listens. Level events alone need the component: LevelLogEvent goes through Instance, because the
 * start and play times are kept there between calls.
 */
#include "shell/AnalyticsManager.h"

#include "platform/core/Time.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>

namespace Analytics {

AnalyticsManager* AnalyticsManager::Instance = nullptr;
engine::Event<const std::string&, const AnalyticsManager::Parameters&> AnalyticsManager::OnLogEvent;

std::string AnalyticsManager::Lower(std::string_view text) {
    std::string out(text);
    // tolower is undefined for a negative char, hence the cast to unsigned char first.
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

void AnalyticsManager::Awake() {
    Instance = this;
}

void AnalyticsManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AnalyticsManager::LogEvent(std::string_view eventName, std::string_view data) {
    // Checked here as well as in the map overload, to save lower-casing the texts and building a
    // map that nobody would receive.
    if (!Listening()) return;
    LogEvent(Lower(eventName), Parameters{{"event_key", Lower(data)}});
}

// Passes the name and values on as they are; any lower-casing has to be done by the caller.
void AnalyticsManager::LogEvent(const std::string& eventName, const Parameters& dictionary) {
    if (!Listening()) return;
    OnLogEvent.Invoke(eventName, dictionary);
}

void AnalyticsManager::ButtonLogEvent(std::string_view buttonName) {
    LogEvent("button_click", buttonName);
}

void AnalyticsManager::LevelLogEvent(GameplayStatus gameplayStatus, int level, std::string_view data) {
    if (Instance) Instance->LevelEvent(gameplayStatus, level, data);
}

void AnalyticsManager::LevelEvent(GameplayStatus gameplayStatus, int level, std::string_view data) {
    double now = engine::Time::timeAsDouble();
    if (gameplayStatus == GameplayStatus::START) {
        levelStartTime = now;
    } else if (gameplayStatus == GameplayStatus::FAIL || gameplayStatus == GameplayStatus::COMPLETE) {
        // A level started at 10.0 and completed at 52.5 gives 42.5, which is sent below as "42";
        // 43.5 would be sent as "44".
        levePlaylTime = now - levelStartTime;
        levelStartTime = 0;
    }
    Parameters p{{"level", fmt::format("{}", level)}};
    // START carries the level alone: there is no play time yet, and data given with it is not
    // sent.
    if (gameplayStatus != GameplayStatus::START) {
        // Nearest whole second, halves to even.
        p["time"] = fmt::format("{}", static_cast<long long>(std::nearbyint(levePlaylTime)));
        if (!data.empty()) p["score"] = std::string(data);
    }
    LogEvent("level_" + std::string(GameplayAnalyticsData::KeyOf(gameplayStatus)), p);
}

void AnalyticsManager::GameStartLogEvent(std::string_view playerMode, int playerCount,
                                         std::string_view pawnColor, std::string_view gameMode, bool teamUp) {
    // Numbers and flags go in as text because Parameters holds only strings.
    LogEvent("game_start", Parameters{{"player_mode", Lower(playerMode)},
                                      {"player_count", fmt::format("{}", playerCount)},
                                      {"pawn_color", Lower(pawnColor)},
                                      {"game_mode", Lower(gameMode)},
                                      {"team_up", teamUp ? "1" : "0"}});
}

void AnalyticsManager::GameEndLogEvent(std::string_view playerMode, int playerCount,
                                       std::string_view gameMode, bool teamUp, std::string_view playTime) {
    // playTime is passed on unchanged, while the mode names are lower-cased so that their spelling
    // in the caller does not matter.
    LogEvent("game_end", Parameters{{"player_mode", Lower(playerMode)},
                                    {"player_count", fmt::format("{}", playerCount)},
                                    {"game_mode", Lower(gameMode)},
                                    {"team_up", teamUp ? "1" : "0"},
                                    {"play_time", std::string(playTime)}});
}

void AnalyticsManager::InventoryLogEvent(std::string_view inventoryType, std::string_view itemId,
                                         std::string_view purchaseType, int count) {
    std::string purchase = Lower(purchaseType);
    // Compared after lower-casing, so "Equipped" matches too. Equipping is reported with the count
    // "0" whatever was passed: "Equipped" with 3 sends "0", another purchase type with 3 sends
    // "3".
    bool equip = purchase == "equipped" || purchase == "equipe";
    LogEvent("inventory", Parameters{{"inventory_type", Lower(inventoryType)},
                                     {"item_id", Lower(itemId)},
                                     {"purchase_type", purchase},
                                     {"count", equip ? "0" : fmt::format("{}", count)}});
}

} // namespace Analytics
