/*
 * Turns the save results of the player document and the preferences into one message for the
 * screen. A report stores or clears the reason of its source, then Refresh rebuilds the message
 * from the first failing source and raises OnChanged if the text differs. The state sits in
 * function-local statics, so it is created on first use.
 */
#include "profile/SaveStatus.h"

#include "platform/core/Log.h"
#include "platform/storage/Preferences.h"

#include <array>
#include <cerrno>
#include <cstring>

namespace Profile {

namespace {
// Must match the number of Source values, since they index `failures`.
constexpr size_t kSources = 2;

struct State {
    std::string message;
    // Why each source's last save failed; empty while it saves.
    std::array<std::string, kSources> failures;
    engine::Subscription preferences;
};

State& S() {
    static State state;
    return state;
}

const char* NameOf(SaveStatus::Source source) {
    return source == SaveStatus::Source::Preferences ? "preferences" : "player document";
}

// The message follows the first source that fails, the player document before the preferences.
void Refresh() {
    State& s = S();
    std::string message;
    for (const std::string& failure : s.failures)
        if (!failure.empty()) {
            message = SaveStatus::kMessagePrefix + SaveStatus::Explain(failure);
            break;
        }
    // Retries that fail again for the same reason stop here, so listeners are not called for an
    // unchanged text.
    if (message == s.message) return;
    s.message = std::move(message);
    SaveStatus::OnChanged().Invoke(s.message);
}
} // namespace

std::string SaveStatus::Explain(const std::string& reason) {
    // The reason arrives as text, not as an error number, so it is compared with strerror's
    // wording of each code. "No space left on device" becomes "the storage is full"; text that
    // matches no code is returned as it is.
    if (reason == std::strerror(ENOSPC) || reason == std::strerror(EDQUOT)) return "the storage is full";
    if (reason == std::strerror(EROFS)) return "the storage is read-only";
    if (reason == std::strerror(EACCES) || reason == std::strerror(EPERM))
        return "the game may not write its files";
    if (reason == std::strerror(EIO)) return "the storage failed";
    return reason.empty() ? std::string("an unknown error") : reason;
}

void SaveStatus::ReportFailure(const std::string& reason, Source source) {
    std::string& failure = S().failures[size_t(source)];
    // Read before the new reason is stored, so a run of failures logs one warning, at its start.
    const bool wasFailing = !failure.empty();
    // An empty slot means the source saves, so a failure without a reason still needs some text.
    failure = reason.empty() ? std::string("an unknown error") : reason;
    if (!wasFailing)
        engine::Log::Warn("saving the {}: {}; changes are kept and saving is retried", NameOf(source),
                          reason);
    Refresh();
}

void SaveStatus::ReportSuccess(Source source) {
    std::string& failure = S().failures[size_t(source)];
    if (!failure.empty()) engine::Log::Info("saving the {} works again", NameOf(source));
    failure.clear();
    Refresh();
}

void SaveStatus::WatchPreferences() {
    State& s = S();
    // Banners and the player store both call this; without the check each call would add a
    // subscription.
    if (s.preferences.Active()) return;
    s.preferences = engine::Preferences::OnWrite().Subscribe([](bool written, const std::string& error) {
        if (written)
            ReportSuccess(Source::Preferences);
        else
            ReportFailure(error, Source::Preferences);
    });
}

const std::string& SaveStatus::Message() {
    return S().message;
}

engine::Event<const std::string&>& SaveStatus::OnChanged() {
    static engine::Event<const std::string&> changed;
    return changed;
}

void SaveStatus::ResetForTests() {
    // Raises no event and keeps the preferences subscription.
    State& s = S();
    s.message.clear();
    for (std::string& failure : s.failures)
        failure.clear();
}

} // namespace Profile
