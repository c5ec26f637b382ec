#pragma once
// The reminder notifications, as content: each fires `hours` after the game leaves the screen.
#include <string>
#include <vector>

namespace Kelvane::Common {

struct LocalNotificationInfo {
    std::string title;
    std::string message;
    double hours = 0;
};

struct LocalNotificationData {
    std::vector<LocalNotificationInfo> notifications;
};

} // namespace Kelvane::Common
