/*
 * Keeps the preferences as one JSON object in memory and writes the whole object out on each save.
 * Public methods that touch the store lock its mutex first, then mostly go through Ready, which
 * loads the file on first use or after the data folder has changed. Setters only change memory and
 * set the dirty flag; Save and Flush pass the store to SaveLocked. The result travels in a
 * WriteOutcome, so that Tell can raise the event after the lock is gone.
 */
#include "platform/storage/Preferences.h"

#include "platform/core/DataPaths.h"
#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/WholeNumber.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <mutex>
#include <system_error>

namespace engine {

namespace {
using json = nlohmann::json;
using SteadyClock = std::chrono::steady_clock;

// Flush may be called every frame, so without this pause a full disk would mean a write attempt
// and a log line each time.
constexpr auto kRetryDelay = std::chrono::seconds(2);

struct Store {
    std::mutex mutex;
    bool loaded = false;
    std::string root; // the data folder the values were loaded from
    json values = json::object();
    bool dirty = false;
    // The default time point means no wait is pending.
    SteadyClock::time_point retryAfter{};
};

Store& S() {
    static Store s;
    return s;
}

// The shortest decimal that reads back as the same float, so that 0.1f is kept as 0.1 in the file.
double ShortestDouble(float value) {
    // 0.1f widened directly would be stored as 0.10000000149011612. Here to_chars gives "0.1", and
    // reading that back as a double gives the value to store.
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return double(value);
    double d = double(value);
    std::from_chars(buf, end, d);
    return d;
}

std::string PathIn(const std::string& root) {
    return root + "/preferences.json";
}

// The caller holds the mutex. The store is reset to empty and marked loaded before the file is
// read, so a missing or unusable file leaves a working empty store and is not read again at each
// access.
void LoadLocked(Store& s) {
    s.root = DataPaths::Root();
    s.values = json::object();
    s.dirty = false;
    s.retryAfter = {};
    s.loaded = true;

    const std::string path = PathIn(s.root);
    std::optional<json> parsed = AtomicFile::ReadJson(path, "the preferences", AtomicFile::kPreferences);
    if (!parsed) return;
    // Valid JSON such as [1,2] gets this far, but the setters index by key, which throws on
    // anything but an object or null.
    if (!parsed->is_object()) {
        AtomicFile::SetAside(path, "the preferences are not a JSON object");
        return;
    }
    s.values = std::move(*parsed);
}

// Loads on first use, and again when the data folder has moved (each test has its own).
Store& Ready() {
    Store& s = S();
    if (!s.loaded) {
        LoadLocked(s);
    } else if (s.root != DataPaths::Root()) {
        if (s.dirty) Log::Debug("the data folder moved; unsaved preferences of {} were dropped", s.root);
        LoadLocked(s);
    }
    return s;
}

// The pointer leads into the store, so use it only under the lock and before the values change.
const json* Find(Store& s, const std::string& key) {
    auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : &*it;
}

// The outcome of one attempt to write the file, told to OnWrite's listeners once the lock is released.
struct WriteOutcome {
    bool attempted = false;
    bool written = false;
    std::string error;
};

// The caller holds the mutex. The dirty flag is cleared only after a successful write, so a
// failure leaves the changes pending.
WriteOutcome SaveLocked(Store& s) {
    WriteOutcome outcome{true, false, {}};
    std::string text;
    try {
        // Invalid UTF-8 in a text value is replaced rather than making the whole file unwritable.
        text = s.values.dump(2, ' ', false, json::error_handler_t::replace);
    } catch (const std::exception& e) {
        Log::Error("could not encode the preferences: {}", e.what());
        outcome.error = e.what();
        return outcome;
    }
    text += '\n';
    if (!AtomicFile::Write(PathIn(s.root), text)) {
        // Only Flush looks at this time; Save tries at once.
        s.retryAfter = SteadyClock::now() + kRetryDelay;
        outcome.error = AtomicFile::LastWriteError();
        if (outcome.error.empty()) outcome.error = "the preferences could not be written";
        return outcome;
    }
    s.dirty = false;
    s.retryAfter = {};
    outcome.written = true;
    return outcome;
}

// Call without the lock: a listener that reads or sets a preference would otherwise wait on a
// mutex its own thread holds.
bool Tell(const WriteOutcome& outcome) {
    if (outcome.attempted) Preferences::OnWrite().Invoke(outcome.written, outcome.error);
    return outcome.written;
}
} // namespace

void Preferences::SetInt(const std::string& key, int value) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    Ready().values[key] = value;
    // Set after Ready(), since a load there clears the flag. The same order holds in the other
    // setters.
    s.dirty = true;
}

int Preferences::GetInt(const std::string& key, int defaultValue) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    const json* v = Find(Ready(), key);
    if (!v) return defaultValue;
    // A stored 3.0 gives 3, while 0.5, a text or a number beyond int gives the default.
    return WholeNumber::ReadInt(*v).value_or(defaultValue);
}

void Preferences::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        Log::Warn("preference {} not set: {} is not a finite number", key, value);
        return;
    }
    Store& s = S();
    std::lock_guard lock(s.mutex);
    Ready().values[key] = ShortestDouble(value);
    s.dirty = true;
}

float Preferences::GetFloat(const std::string& key, float defaultValue) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    const json* v = Find(Ready(), key);
    if (!v || !v->is_number()) return defaultValue;
    return float(v->get<double>());
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    Ready().values[key] = value;
    s.dirty = true;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    const json* v = Find(Ready(), key);
    if (!v || !v->is_string()) return defaultValue;
    return v->get<std::string>();
}

bool Preferences::HasKey(const std::string& key) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return Find(Ready(), key) != nullptr;
}

void Preferences::DeleteKey(const std::string& key) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    // Erasing a key that is not there changes nothing, so it causes no write.
    if (Ready().values.erase(key) > 0) s.dirty = true;
}

void Preferences::DeleteAll() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    Ready().values = json::object();
    s.dirty = true;
}

bool Preferences::Save() {
    WriteOutcome outcome;
    {
        Store& s = S();
        std::lock_guard lock(s.mutex);
        outcome = SaveLocked(Ready());
    }
    return Tell(outcome);
}

bool Preferences::Flush() {
    WriteOutcome outcome;
    {
        Store& s = S();
        std::lock_guard lock(s.mutex);
        // Nothing loaded means nothing changed, so this does not read the file just to find that
        // out.
        if (!s.loaded || !s.dirty) return true;
        if (s.root != DataPaths::Root()) {
            Ready(); // only tests move the folder: the changes meant for the old one are dropped
            return true;
        }
        // After a failure at second 10, calls before second 12 return false without a write and
        // without raising OnWrite.
        if (s.retryAfter != SteadyClock::time_point{} && SteadyClock::now() < s.retryAfter) return false;
        outcome = SaveLocked(s);
    }
    return Tell(outcome);
}

Event<bool, const std::string&>& Preferences::OnWrite() {
    static Event<bool, const std::string&> written;
    return written;
}

bool Preferences::IsDirty() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return s.loaded && s.dirty;
}

void Preferences::Reload() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    LoadLocked(s);
}

// Clears `loaded` rather than loading here, so the test can still move the data folder before the
// next access. Listeners of OnWrite stay registered.
void Preferences::ResetForTests() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    s.loaded = false;
    s.root.clear();
    s.values = json::object();
    s.dirty = false;
    s.retryAfter = {};
}

std::string Preferences::FilePath() {
    return PathIn(DataPaths::Root());
}

} // namespace engine
