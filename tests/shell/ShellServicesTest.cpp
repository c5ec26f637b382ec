// The shell's services put together as the start-up does, with the game's own content tables.
#include "shell/ShellServices.h"
#include "platform/core/GameObject.h"
#include "platform/testing/Harness.h"
#include "platform/testing/HarnessPresentation.h"
#include "shell/AdsSystem.h"
#include "shell/AnalyticsManager.h"
#include "shell/ConfirmationMenu.h"
#include "shell/NetworkConnection.h"
#include "shell/NotificationManager.h"
#include "shell/RateUsMenu.h"
#include "shell/SettingManager.h"
#include "shell/SettingMenu.h"
#include "shell/ShakeDetector.h"
#include "shell/ShareManager.h"
#include "shell/SoundSource.h"
#include "shell/ToastMessage.h"
#include "shell/UrlManager.h"

#include <gtest/gtest.h>

using namespace Kelvane::Common;

TEST(ShellServices, EveryServiceIsInPlaceWithTheGamesContent) {
    engine::harness::Harness h;
    engine::harness::AttachPresentation(h);
    engine::GameObject* root = engine::GameObject::Create("Shell");
    ShellServicesOptions options;
    options.connectivity = false; // no requests leave the test
    AddShellServices(*root, options);
    // Gives the new components time to start; the instances and backends checked below are in
    // place only after that.
    h.RunFor(0.5);

    ASSERT_NE(SettingManager::Instance, nullptr);
    EXPECT_NE(Ads::AdsSystem::Instance, nullptr);
    EXPECT_NE(Analytics::AnalyticsManager::Instance, nullptr);
    EXPECT_NE(NotificationManager::Instance, nullptr);
    // A filled list shows that the notification table was found and read, not just that the
    // manager exists.
    EXPECT_FALSE(NotificationManager::Instance->notificationData.notifications.empty());
    EXPECT_NE(ShakeDetector::Instance, nullptr);
    EXPECT_NE(SettingMenu::Instance, nullptr);
    EXPECT_NE(RateUsMenu::Instance, nullptr);
    EXPECT_NE(UrlManager::Instance, nullptr);
    EXPECT_NE(ShareManager::Instance, nullptr);
    // The one service expected to be absent: with connectivity off it is not created.
    EXPECT_EQ(NetworkConnection::Instance, nullptr);
    // Menus and toasts are reached through static calls, so a registered backend is the sign that
    // those calls have something to answer them.
    EXPECT_TRUE(ConfirmationMenu::HasBackend());
    EXPECT_TRUE(ToastMessage::HasShowBackend());

    // Every sound of the table has its clip, and the music plays from the start.
    SettingManager* m = SettingManager::Instance;
    // The number of rows in the shipped sound table; adding or removing a sound there means
    // changing it here.
    EXPECT_EQ(m->AudioDatas.size(), 14u);
    for (const AudioData& d : m->AudioDatas)
        if (d.clipName != "music") {
            // A null clip means that the row names a clip the sound bank could not supply. The
            // music row is left out of this check and is covered below through its playing source.
            EXPECT_NE(d.AudioClip, nullptr) << d.clipName;
        }
    ASSERT_NE(m->musicSource(), nullptr);
    EXPECT_TRUE(m->musicSource()->isPlaying());
    // Playing a sound from the real table must yield a source, which needs the row, its clip and a
    // free place in the pool together.
    EXPECT_NE(m->AudioPlay(AudioType::ROLLING_DICE, 0.8f), nullptr);

    // Destroying the root must also clear the static instances and backends. They outlast any one
    // test, so a leftover pointer would reach into the next test in the same process.
    engine::GameObject::Destroy(root);
    h.Step(2);
    EXPECT_EQ(SettingManager::Instance, nullptr);
    EXPECT_FALSE(ConfirmationMenu::HasBackend());
    EXPECT_FALSE(ToastMessage::HasShowBackend());
}
