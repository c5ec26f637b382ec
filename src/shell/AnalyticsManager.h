#pragma once
// The static front of analytics: every event of the game goes through here.
//
// An event is handed to whoever listens on OnLogEvent (the bridge to the analytics service, or a
// test); with no listener it is dropped.
#include "platform/core/Event.h"

#include <map>
#include <string>
#include <string_view>

namespace Analytics {

class AnalyticsManager {
public:
    using Parameters = std::map<std::string, std::string>;

    // Every event: its name and its parameters.
    static engine::Event<const std::string&, const Parameters&> OnLogEvent;

    // The event lower(eventName) with the single parameter "event_key" = lower(data).
    static void LogEvent(std::string_view eventName, std::string_view data);
    // Raises OnLogEvent(eventName, dictionary) when anyone listens; otherwise drops the event.
    static void LogEvent(const std::string& eventName, const Parameters& dictionary);
    // LogEvent("button_click", buttonName).
    static void ButtonLogEvent(std::string_view buttonName);
};

} // namespace Analytics
