#include "shell/AnalyticsManager.h"

#include <cctype>

namespace Analytics {

engine::Event<const std::string&, const AnalyticsManager::Parameters&> AnalyticsManager::OnLogEvent;

namespace {
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
} // namespace

void AnalyticsManager::LogEvent(std::string_view eventName, std::string_view data) {
    LogEvent(Lower(eventName), Parameters{{"event_key", Lower(data)}});
}

void AnalyticsManager::LogEvent(const std::string& eventName, const Parameters& dictionary) {
    if (OnLogEvent.Count() == 0) return;
    OnLogEvent.Invoke(eventName, dictionary);
}

void AnalyticsManager::ButtonLogEvent(std::string_view buttonName) {
    LogEvent("button_click", buttonName);
}

} // namespace Analytics
