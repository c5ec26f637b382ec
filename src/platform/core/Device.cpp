/*
 * Supplies an identifier for this device, tied to the data folder. UniqueIdentifier answers from
 * memory while the folder stays the same, otherwise asks the store, and makes and keeps a new id
 * when the store has no usable one. One mutex covers the whole sequence, so two threads asking at
 * once get the same id.
 */
#include "platform/core/Device.h"

#include "platform/core/AppInfo.h"
#include "platform/core/DataPaths.h"
#include "platform/core/Log.h"

#include <chrono>
#include <mutex>
#include <random>

namespace engine {

namespace {
struct State {
    std::mutex mutex;
    std::string root; // the data folder the id belongs to
    std::string id;
    std::shared_ptr<Device::IdStore> store;
};

State& S() {
    static State s;
    return s;
}

bool IsDeviceId(const std::string& s) {
    // 32 lower-case hex digits are the 128 bits NewDeviceId writes; upper case is rejected.
    if (s.size() != 32) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string Trim(std::string s) {
    const char* space = " \t\r\n";
    // For text that is all white space the search finds nothing and the erase empties the string,
    // which IsDeviceId then rejects.
    s.erase(0, s.find_first_not_of(space));
    s.erase(s.find_last_not_of(space) + 1);
    return s;
}

// Not the game's generator: seeding that for a test must not make every device the same, and making
// an id must not use up draws a test has forced.
std::string NewDeviceId() {
    uint64_t parts[2];
    // random_device may throw when the system has no source of randomness; mixed clock readings
    // then seed a generator instead.
    try {
        std::random_device rd;
        for (uint64_t& p : parts)
            p = (uint64_t(rd()) << 32) ^ rd();
    } catch (const std::exception&) {
        std::mt19937_64 fallback(uint64_t(std::chrono::system_clock::now().time_since_epoch().count()) ^
                                 uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
        for (uint64_t& p : parts)
            p = fallback();
    }
    static const char* hex = "0123456789abcdef";
    std::string id;
    // Takes four bits at a time from the top, giving 16 digits per part with leading zeros kept,
    // so the length is fixed at 32.
    for (uint64_t p : parts)
        for (int shift = 60; shift >= 0; shift -= 4)
            id += hex[(p >> shift) & 15];
    return id;
}
} // namespace

void Device::SetIdStore(std::shared_ptr<IdStore> store) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.store = std::move(store);
    // Forgetting the cached id makes the next request go through the new store.
    s.root.clear();
    s.id.clear();
}

std::string Device::UniqueIdentifier() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    const std::string root = DataPaths::Root();
    // A changed data folder makes the cached id stale, so the id follows the folder.
    if (!s.id.empty() && s.root == root) return s.id;

    if (s.store) {
        if (std::optional<std::string> stored = s.store->Load(root)) {
            std::string id = Trim(*stored);
            if (IsDeviceId(id)) {
                s.root = root;
                s.id = id;
                return s.id;
            }
            // The unusable content is handed to SetAside before Keep is called with a new id.
            s.store->SetAside(root, "not a device id");
        }
    }
    s.root = root;
    s.id = NewDeviceId();
    if (s.store)
        s.store->Keep(root, s.id);
    else
        Log::Warn("no device id store: the device id holds for this run only");
    return s.id;
}

std::string Device::ApplicationVersion() {
    return AppInfo::Get().version;
}

void Device::ResetForTests() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // The store stays in place, so an id it still holds is loaded again on the next request.
    s.root.clear();
    s.id.clear();
}

} // namespace engine
