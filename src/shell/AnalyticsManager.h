#pragma once
// The analytics front: every event of the game goes through here, in one shape (a name and text
// parameters).
//
// An event is handed to whoever listens on OnLogEvent (the bridge that writes the analytics file, or
// a test); with no listener it is dropped. The static calls work with or without the component; the
// component keeps the level timing and raises OnAnalyticsInitialized.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "shell/GameplayAnalyticsData.h"

#include <map>
#include <string>
#include <string_view>

namespace Analytics {

class AnalyticsManager final : public engine::Component {
public:
    using Parameters = std::map<std::string, std::string>;

    static AnalyticsManager* Instance;
    // Every event: its name and its parameters.
    static engine::Event<const std::string&, const Parameters&> OnLogEvent;
    engine::Event<> OnAnalyticsInitialized;

    double levelStartTime = 0;
    double levePlaylTime = 0;

    // Someone listens on OnLogEvent (without a listener an event need not even be put together).
    static bool Listening() { return OnLogEvent.Count() > 0; }
    // The event lower(eventName) with the single parameter "event_key" = lower(data).
    static void LogEvent(std::string_view eventName, std::string_view data);
    // Raises OnLogEvent(eventName, dictionary) when anyone listens; otherwise drops the event.
    static void LogEvent(const std::string& eventName, const Parameters& dictionary);
    // LogEvent("button_click", buttonName).
    static void ButtonLogEvent(std::string_view buttonName);
    // Forwards to LevelEvent of the component (nothing without one).
    static void LevelLogEvent(GameplayStatus gameplayStatus, int level, std::string_view data = {});
    void LevelEvent(GameplayStatus gameplayStatus, int level, std::string_view data = {});

    // The fixed-shape events. The callers pass their enumerations as member names (any case).
    static void GameStartLogEvent(std::string_view playerMode, int playerCount, std::string_view pawnColor,
                                  std::string_view gameMode, bool teamUp);
    static void GameEndLogEvent(std::string_view playerMode, int playerCount, std::string_view gameMode,
                                bool teamUp, std::string_view playTime);
    static void InventoryLogEvent(std::string_view inventoryType, std::string_view itemId,
                                  std::string_view purchaseType, int count);

    static std::string Lower(std::string_view text);

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace Analytics
