#pragma once
// Reminder notifications: scheduled when the game goes to the background or quits, cancelled when
// it comes back, so that nothing fires while the game is in front.
#include "platform/core/Component.h"
#include "shell/LocalNotificationInfo.h"

#include <string>

namespace Kelvane::Common {

class NotificationManager final : public engine::Component {
public:
    static NotificationManager* Instance;

    std::string key = "notifications";
    LocalNotificationData notificationData;

    void OnLoadRemoteData(const LocalNotificationData& data) { notificationData = data; }
    // Cancels everything, then schedules every entry of notificationData from now.
    void InitializeNotification();
    static void CancelAllNotifications();

    // {"notifications": [{"title": "...", "message": "...", "hours": 8}]}; bad rows are skipped.
    static LocalNotificationData LoadNotificationData(const std::string& contentFile);
    // What is scheduled, one line each, into the debug log (--verbose).
    static void LogPending(const char* when);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};

} // namespace Kelvane::Common
