#pragma once
// Whether the player's progress is on the disk. A save that fails sets the message the player sees
// ("Progress could not be saved: ..."); the next save of the same file that succeeds clears it. The
// player document and the preferences are followed apart, so one file saving again does not hide
// that the other still fails. Screens show it with a SaveBanner; anything else can read Message()
// or listen to OnChanged.
#include "platform/core/Event.h"

#include <string>

namespace Profile {

class SaveStatus {
public:
    static constexpr const char* kMessagePrefix = "Progress could not be saved: ";

    // The files that hold progress.
    enum class Source { PlayerDocument, Preferences };

    // A save failed; `reason` is the system's wording of why ("No space left on device").
    static void ReportFailure(const std::string& reason, Source source = Source::PlayerDocument);
    static void ReportSuccess(Source source = Source::PlayerDocument);
    // Follows the preferences' writes from now on (once; later calls do nothing).
    static void WatchPreferences();

    static bool Failing() { return !Message().empty(); }
    // The text to show, or empty while everything is saved.
    static const std::string& Message();
    // Raised with the new message (empty when saving works again) whenever it changes.
    static engine::Event<const std::string&>& OnChanged();

    // The player's words for a system reason.
    static std::string Explain(const std::string& reason);
    static void ResetForTests();
};

} // namespace Profile
