/*
 * Turns the reminder table into scheduled local notifications and withdraws them again.
 * LoadNotificationData parses the table and returns it; the entries take effect once they are in
 * notificationData. InitializeNotification then replaces whatever is scheduled with one
 * notification per entry, on pause and on quit, while startup and a return to the game end with
 * everything cancelled.
 */
#include "shell/NotificationManager.h"

#include "platform/core/Log.h"
#include "platform/services/LocalNotifications.h"
#include "shell/ContentField.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <exception>
#include <fstream>

namespace Kelvane::Common {

namespace ns = engine::services;

NotificationManager* NotificationManager::Instance = nullptr;

void NotificationManager::Awake() {
    Instance = this;
}

void NotificationManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void NotificationManager::Start() {
    // Logged before the cancel, which would leave nothing to list.
    LogPending("kept from the last run");
    CancelAllNotifications();
}

void NotificationManager::CancelAllNotifications() {
    // A failure of the notification service is logged and goes no further, so it does not break
    // startup, pause or quit.
    try {
        ns::LocalNotifications::CancelAll();
    } catch (const std::exception& e) {
        engine::Log::Warn("notifications could not be cancelled: {}", e.what());
    }
}

void NotificationManager::OnApplicationPause(bool paused) {
    InitializeNotification();
    if (!paused) CancelAllNotifications();
}

void NotificationManager::OnApplicationQuit() {
    InitializeNotification();
    LogPending("scheduled on quit");
}

void NotificationManager::InitializeNotification() {
    // Clearing first keeps a pause followed by a quit from scheduling the reminders twice.
    CancelAllNotifications();
    // Read once, so the entries are all measured from the same moment.
    int64_t now = ns::LocalNotifications::Now();
    for (size_t i = 0; i < notificationData.notifications.size(); ++i) {
        const LocalNotificationInfo& info = notificationData.notifications[i];
        std::string channel = "channel_" + std::to_string(i);
        ns::LocalNotifications::RegisterChannel({channel, "Per 8 Hours", 4, "Generic notifications"});
        ns::ScheduledNotification n;
        n.channel = channel;
        n.title = info.title;
        n.text = info.message;
        n.smallIcon = "icon_0";
        // Hours become whole seconds: 8 gives 28800 and 0.5 gives 1800.
        n.fireTime = now + int64_t(std::llround(info.hours * 3600.0));
        // The id is stored back into n, because the Update below passes n and needs to name the
        // notification just sent.
        n.id = ns::LocalNotifications::Send(n);
        switch (ns::LocalNotifications::Status(n.id)) {
        case ns::NotificationStatus::Delivered:
            ns::LocalNotifications::Cancel(n.id);
            break;
        case ns::NotificationStatus::Scheduled:
            ns::LocalNotifications::Update(n);
            break;
        case ns::NotificationStatus::Unknown:
            break;
        }
    }
}

LocalNotificationData NotificationManager::LoadNotificationData(const std::string& contentFile) {
    LocalNotificationData data;
    std::ifstream in(contentFile);
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    // On this non-const document, operator[] adds a null for a missing key, so a table without
    // "notifications" fails the array test instead of throwing.
    if (!in || doc.is_discarded() || !doc.is_object() || !doc["notifications"].is_array()) {
        engine::Log::Warn("notification table {} could not be read; no reminders are scheduled", contentFile);
        return data;
    }
    for (const auto& row : doc["notifications"]) {
        if (!row.is_object() || !row.contains("hours") || !row.at("hours").is_number()) continue;
        LocalNotificationInfo info{ContentField(row, "title", std::string()),
                                   ContentField(row, "message", std::string()),
                                   row.at("hours").get<double>()};
        // A row needs a title but may have an empty message. Zero hours is accepted; a negative
        // value would put the fire time in the past.
        if (info.title.empty() || !std::isfinite(info.hours) || info.hours < 0) continue;
        data.notifications.push_back(std::move(info));
    }
    return data;
}

void NotificationManager::LogPending(const char* when) {
    auto pending = ns::LocalNotifications::Pending();
    if (pending.empty()) return;
    engine::Log::Debug("notifications {}: {}", when, pending.size());
    int64_t now = ns::LocalNotifications::Now();
    for (const auto& n : pending)
        engine::Log::Debug("  #{} in {:.1f} h: {} / {}", n.id, double(n.fireTime - now) / 3600.0, n.title,
                           n.text);
}

} // namespace Kelvane::Common
