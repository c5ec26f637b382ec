/*
 * Builds the system scene's services under one root object in a fixed order. Each service gets a
 * child object, then its component, then its settings or a content table read from the content
 * folder. Two of them are kept inactive until their data is in place. The popups come last,
 * through their builders, and stay under the same root.
 */
#include "shell/ShellServices.h"

#include "platform/core/DataPaths.h"
#include "platform/core/GameObject.h"
#include "platform/testing/Harness.h"
#include "shell/AdsSystem.h"
#include "shell/AnalyticsBridge.h"
#include "shell/AnalyticsManager.h"
#include "shell/NetworkConnection.h"
#include "shell/NotificationManager.h"
#include "shell/SettingManager.h"
#include "shell/ShakeDetector.h"
#include "shell/ShareManager.h"
#include "shell/ShellScreens.h"
#include "shell/UrlManager.h"

namespace Kelvane::Common {

using engine::GameObject;

void AddShellServices(GameObject& systemRoot, const ShellServicesOptions& options) {
    // All tables sit in a "content" folder below the chosen root: a contentDir of "data" gives
    // "data/content/shell_links.json" for the links.
    std::string content =
        (options.contentDir.empty() ? engine::DataPaths::Assets() : options.contentDir) + "/content/";

    // Analytics first, so the other services' first events have a listener.
    GameObject* analytics = GameObject::Create("AnalyticsManager", &systemRoot);
    analytics->AddComponent<Analytics::AnalyticsManager>();
    analytics->AddComponent<Analytics::Service::AnalyticsBridge>();

    // The object stays inactive while the music flag, the sound bank and the table are filled, so
    // the manager is complete when it is switched on. The bank is built first because
    // LoadAudioDatas is given it.
    GameObject* sound = GameObject::Create("SettingManager", &systemRoot);
    sound->SetActive(false);
    SettingManager* manager = sound->AddComponent<SettingManager>();
    manager->MusicOnAwake = options.music;
    manager->soundBank().Build();
    manager->AudioDatas = SettingManager::LoadAudioDatas(content + "shell_audio.json", manager->soundBank());
    sound->SetActive(true);

    GameObject::Create("ShakeDetector", &systemRoot)->AddComponent<ShakeDetector>();

    // The advert panels must exist before the ads component, which receives the pointer to them.
    Ads::AdvertStandIn* network = BuildAdvertStandIn(&systemRoot, options.ads);
    GameObject* ads = GameObject::Create("AdsSystem", &systemRoot);
    ads->AddComponent<Ads::AdsSystem>()->network = network;

    GameObject* notifications = GameObject::Create("NotificationManager", &systemRoot);
    notifications->AddComponent<NotificationManager>()->notificationData =
        NotificationManager::LoadNotificationData(content + "shell_notifications.json");

    // Under the test harness the check stays off: tests reach nothing beyond the loopback address.
    if (options.connectivity && !engine::harness::Harness::Current()) {
        // As with the sound manager, the content is loaded before the object goes active.
        GameObject* net = GameObject::Create("NetworkConnection", &systemRoot);
        net->SetActive(false);
        NetworkConnection* connection = net->AddComponent<NetworkConnection>();
        connection->LoadContent(content + "shell_network.json");
        net->SetActive(true);
    }

    GameObject* links = GameObject::Create("UrlManager", &systemRoot);
    links->AddComponent<UrlManager>()->OpenUrlDatas = UrlManager::LoadUrlDatas(content + "shell_links.json");
    ShareManager* share = GameObject::Create("ShareManager", &systemRoot)->AddComponent<ShareManager>();
    share->shareData = {"Ludo", "Come and play Ludo with me!", ""};

    BuildSettingMenu(&systemRoot);
    BuildConfirmationMenu(&systemRoot);
    BuildRateUsMenu(&systemRoot);
    BuildToast(&systemRoot);
}

} // namespace Kelvane::Common
