/*
 * Writes logged events to a file as JSON lines once Initialize has succeeded. Start calls it; it
 * checks for the data folder, opens the file, fixes the user and session ids for the lines to
 * come, and subscribes a handler that stamps the time and appends.
 */
#include "shell/AnalyticsBridge.h"

#include "platform/core/DataPaths.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "shell/AnalyticsManager.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <random>

namespace Analytics::Service {

namespace {
std::string UtcNow() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    // Milliseconds within the current second: 1700000000120 since the epoch gives 120, written as
    // ".120".
    int ms = int(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", tm.tm_year + 1900, tm.tm_mon + 1,
                       tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
}
} // namespace

void AnalyticsBridge::Start() {
    Initialize();
}

void AnalyticsBridge::OnDestroy() {
    // The handler captures this, so it must not stay subscribed after the component is gone.
    subscription_.Reset();
}

void AnalyticsBridge::Initialize() {
    // Keeps a second call from reopening the file and drawing a new session id; after a failure
    // the flag is still false, so a later call tries again.
    if (isInitialized) return;
    std::error_code ec;
    std::string root = engine::DataPaths::Root();
    if (!std::filesystem::is_directory(root, ec)) {
        engine::Log::Warn("analytics: no data folder, events are not recorded");
        isInitialized = false;
        return;
    }
    file_ = std::make_unique<engine::services::JsonLinesFile>(engine::DataPaths::File(kFileName), maxBytes);
    userId_ = engine::Device::UniqueIdentifier();
    std::random_device rd;
    session_ = fmt::format("{:08x}", rd());
    isInitialized = true;
    if (AnalyticsManager* m = AnalyticsManager::Instance) m->OnAnalyticsInitialized.Invoke();
    subscription_ = AnalyticsManager::OnLogEvent.Subscribe(
        [this](const std::string& name, const AnalyticsManager::Parameters& params) {
            nlohmann::json line = {{"time", UtcNow()},
                                   {"session", session_},
                                   {"user_id", userId_},
                                   {"event", name},
                                   {"params", params}};
            file_->Append(line);
        });
}

} // namespace Analytics::Service
