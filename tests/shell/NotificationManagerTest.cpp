// Reminder notifications: scheduled when the game leaves the screen, cancelled when it returns.
#include "shell/NotificationManager.h"
#include "platform/core/GameObject.h"
#include "platform/services/LocalNotifications.h"
#include "platform/testing/Harness.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Kelvane::Common;
using engine::services::LocalNotifications;

namespace {
// Drives the notification manager through the life of the app and reads the result from the
// pending list of LocalNotifications. Make creates a manager with a given list and runs one frame
// so that it starts. The tests then pause, resume or quit the harness world and compare what is
// pending. The last test goes past the manager's life cycle and feeds damaged JSON to the content
// table and to the stored list.
struct NotificationTest : ::testing::Test {
    engine::harness::Harness h;
    // The list is filled in before the step, because the manager starts during that frame.
    NotificationManager* Make(std::vector<LocalNotificationInfo> list) {
        auto* m = engine::GameObject::Create("Notifications")->AddComponent<NotificationManager>();
        m->notificationData.notifications = std::move(list);
        h.Step();
        return m;
    }
};
} // namespace

TEST_F(NotificationTest, ScheduledInTheBackgroundAndCancelledOnReturn) {
    // Left over from an earlier run: cleared when the game starts.
    LocalNotifications::Send({0, "channel_0", "old", "old", "icon_0", LocalNotifications::Now() + 100});
    Make({{"Your pawns are waiting!", "Come back", 8}, {"Free coins", "Collect them", 0.5}});
    EXPECT_TRUE(LocalNotifications::Pending().empty());

    // Taken before the pause, so the fire times can be measured from it. The manager reads the
    // clock a little later, hence the tolerance of 2 seconds below.
    int64_t before = LocalNotifications::Now();
    h.world().Pause(true);
    auto pending = LocalNotifications::Pending();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].title, "Your pawns are waiting!");
    // The place in the list picks the channel and the icon: entry 0 gets channel_0 and icon_0,
    // entry 1 gets channel_1.
    EXPECT_EQ(pending[0].channel, "channel_0");
    EXPECT_EQ(pending[1].channel, "channel_1");
    EXPECT_EQ(pending[0].smallIcon, "icon_0");
    // Hours become seconds: 8 hours are 28800, and the half hour of the second entry is 1800, so
    // fractions must survive the conversion.
    EXPECT_NEAR(double(pending[0].fireTime - before), 8 * 3600, 2);
    EXPECT_NEAR(double(pending[1].fireTime - before), 1800, 2);

    h.world().Pause(false);
    EXPECT_TRUE(LocalNotifications::Pending().empty()) << "nothing fires while the game is in front";

    // The resume emptied the list, so the two entries found after this come from the quit itself.
    h.world().Quit();
    EXPECT_EQ(LocalNotifications::Pending().size(), 2u) << "quitting schedules them too";
}

TEST_F(NotificationTest, AnEmptyListOnlyCancels) {
    Make({});
    // Sent after the manager has started, so the clearing at the start can't be what removes it.
    // Going to the background has to cancel even with nothing to schedule.
    LocalNotifications::Send({0, "x", "stray", "", "", LocalNotifications::Now() + 60});
    h.world().Pause(true);
    EXPECT_TRUE(LocalNotifications::Pending().empty());
}

TEST_F(NotificationTest, TheContentTableSkipsBadRowsAndABadListFileStartsEmpty) {
    std::string path = h.DataDir() + "/n.json";
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before it is loaded. Row A is the one that survives: B has no hours, C has negative ones, 5
    // is not an object and the last title is a number.
    std::ofstream(path) << R"({"notifications": [{"title": "A", "message": "a", "hours": 8},
                                                 {"title": "B", "message": "b"}, {"title": "", "hours": 1},
                                                 {"title": "C", "hours": -2}, 5, {"title": 3, "hours": 1}]})";
    auto data = NotificationManager::LoadNotificationData(path);
    ASSERT_EQ(data.notifications.size(), 1u);
    EXPECT_EQ(data.notifications[0].title, "A");

    // A list file that doesn't parse counts as having nothing pending and must not throw.
    std::ofstream(LocalNotifications::FilePath()) << "{ not json";
    EXPECT_TRUE(LocalNotifications::Pending().empty());
    // Here the JSON parses but its values have the wrong types. One of the three entries is still
    // read, so a bad value doesn't cost the whole list.
    std::ofstream(LocalNotifications::FilePath())
        << R"({"nextId": "x", "pending": [3, {"id": "y"}, {"id": 4, "title": 5}]})";
    ASSERT_EQ(LocalNotifications::Pending().size(), 1u);
    EXPECT_EQ(LocalNotifications::Pending()[0].title, "");
    LocalNotifications::CancelAll();
    // After the damaged nextId, sending still has to hand out a positive id.
    EXPECT_GT(LocalNotifications::Send({0, "c", "t", "m", "", LocalNotifications::Now() + 5}), 0);
    EXPECT_EQ(LocalNotifications::Pending().size(), 1u);
}
