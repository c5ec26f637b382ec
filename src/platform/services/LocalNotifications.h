#pragma once
// Notifications the device shows at a set time, while the application is not in front.
//
// The desktop has no notification centre of its own for this: scheduled notifications are kept in
// "<data folder>/notifications.json" so that they can be looked at (the log lists them at start-up
// with --verbose). A notification whose time has passed reads as delivered. A phone build plugs its
// own centre in with SetBackend.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::services {

struct NotificationChannel {
    std::string id;
    std::string name;
    int importance = 3;
    std::string description;
};

struct ScheduledNotification {
    int id = 0;
    std::string channel;
    std::string title;
    std::string text;
    std::string smallIcon;
    int64_t fireTime = 0; // seconds since the epoch (UTC)
};

enum class NotificationStatus { Unknown = 0, Scheduled = 1, Delivered = 2 };

class LocalNotifications {
public:
    class Backend {
    public:
        virtual ~Backend() = default;
        virtual void RegisterChannel(const NotificationChannel& channel) = 0;
        // The new notification's id.
        virtual int Send(const ScheduledNotification& notification) = 0;
        virtual NotificationStatus Status(int id) = 0;
        virtual void Update(const ScheduledNotification& notification) = 0;
        virtual void Cancel(int id) = 0;
        virtual void CancelAll() = 0;
        virtual std::vector<ScheduledNotification> Pending() = 0;
    };

    static void RegisterChannel(const NotificationChannel& channel);
    static int Send(const ScheduledNotification& notification);
    static NotificationStatus Status(int id);
    static void Update(const ScheduledNotification& notification);
    static void Cancel(int id);
    static void CancelAll();
    static std::vector<ScheduledNotification> Pending();

    // Null brings the desktop file back.
    static void SetBackend(std::unique_ptr<Backend> backend);
    // Seconds since the epoch, as the notifications count time.
    static int64_t Now();
    // "<data folder>/notifications.json".
    static std::string FilePath();
};

} // namespace engine::services
