/*
 * Builds playable test scenes for the reward popups. Each registered scene runs the same Build,
 * which adds the services and player data if they are missing, then the canvas with its buttons,
 * the popups and the coin flight, and may end by opening one popup. The buttons reach the popups
 * through static calls, while the awards reach the coin widget through RewardCoinAward.
 */
#include "rewards/RewardsDevScene.h"

#include "economy/AssetsManager.h"
#include "economy/CurrencyUI.h"
#include "economy/InventoryManager.h"
#include "lobby/PlayerDataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "profile/JsonDataContext.h"
#include "profile/PlayerLogin.h"
#include "profile/PlayerRepository.h"
#include "rewards/CoinSpawnSystem.h"
#include "rewards/DailyBonusManager.h"
#include "rewards/FreeCoinMenu.h"
#include "rewards/RewardCoinAward.h"
#include "rewards/RewardPopup.h"
#include "rewards/SpringWheelManager.h"
#include "shell/AdsSystem.h"
#include "shell/ShellServices.h"

#include <string>

namespace Kelvane {

namespace {

using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

// Which popup Build opens at its end; None leaves just the buttons on screen.
enum class Opened { None, DailyBonus, SpinWheel, FreeCoins };

// The roster and what it stands on, as the system scene will hold them.
void BuildPlayerData() {
    // A roster that already exists is kept, so loading another of these scenes does not create a
    // second set of player data.
    if (PlayerDataManager::Instance) return;
    GameObject* root = GameObject::Create("PlayerData");
    auto* manager = root->AddComponent<Persistence::Data::ContextManager>();
    manager->dataContext = root->AddComponent<Persistence::Data::JsonDataContext>();
    root->AddComponent<PlayerProfile::PlayerRepository>();
    root->AddComponent<InventorySystem::InventoryManager>();
    root->AddComponent<AssetsManager>();
    root->AddComponent<PlayerDataManager>();
    root->AddComponent<PlayerProfile::PlayerLogin>();
}

// The shell's services (sound, adverts that are always watched to the end, popups), unless the
// system scene already has them.
void BuildShell() {
    // The advert system stands for the whole shell here: if it exists, none of the services are
    // added.
    if (Ads::AdsSystem::Instance) return;
    Common::ShellServicesOptions options;
    options.music = false;
    options.connectivity = false;
    Common::AddShellServices(*GameObject::Create("Shell"), options);
}

// Shows the roster's balance once the player is logged in, and follows it.
class DevBalance final : public engine::Component {
public:
    engine::Ref<CurrencyUI> widget;

protected:
    // The player may not be loaded when the scene is built, so this asks again on each update
    // until the roster, the widget and the player are all there. It then sets the balance once,
    // with a duration of 0 so that it does not count up from nothing; later changes come from the
    // award's count-up.
    void Update() override {
        if (shown_ || !PlayerDataManager::Instance || !widget) return;
        if (!PlayerProfile::PlayerRepository::Instance || !PlayerProfile::PlayerRepository::Instance->player)
            return;
        shown_ = true;
        widget->SetAmount(PlayerDataManager::Instance->GetCurrency(CurrencyType::COIN), 0);
    }

private:
    bool shown_ = false;
};

ui::Button* MenuButton(GameObject* parent, const std::string& name, const char* icon,
                       const std::string& label, Vec2 at) {
    return RewardPopup::CreatePill(name, parent, "art/button_secondary.svg", label, {560, 130}, at,
                                   engine::Color::Hex(0x123F8A), icon);
}

// Puts the scene together in an order that matters at the end: the popups and the award's widget
// and flight must exist before a popup is opened.
void Build(Opened opened) {
    BuildShell();
    BuildPlayerData();
    ui::Canvas* canvas = ui::CreateCanvas("RewardsCanvas");
    GameObject* root = &canvas->gameObject();
    ui::Image* bg = ui::CreateImage("Background", root, "art/background.svg", {0, 0});
    ui::RectTransform::Of(bg->gameObject())->SetStretch();
    bg->raycastTarget = false;

    CurrencyUI* coins = CurrencyUI::Create("Coins", root, {0, 0});
    ui::RectTransform::Of(coins->gameObject())->Place({0.5f, 1}, {0.5f, 0.5f}, {260, -90}, {300, 84});
    root->AddComponent<DevBalance>()->widget = coins;

    // The handlers look for the popup when pressed, not when added, so the buttons can be made
    // before the popups.
    MenuButton(root, "DailyBonusButton", "art/icon_calendar.svg", "Daily Bonus", {0, 220})
        ->onClick.AddListener([] { DailyBonusManager::Show(); });

    MenuButton(root, "SpinWheelButton", "art/icon_wheel.svg", "Spin Wheel", {0, 60})->onClick.AddListener([] {
        SpringWheelManager::Open();
    });
    MenuButton(root, "FreeCoinButton", "art/icon_gift.svg", "Free Coins", {0, -100})->onClick.AddListener([] {
        FreeCoinMenu::Show();
    });
    // The coin widget is a second way into the free-coin popup; presses for another currency are
    // ignored.
    coins->OnButtonClicked.Subscribe(coins, [](CurrencyType type) {
        if (type == CurrencyType::COIN) FreeCoinMenu::Show();
    });

    DailyBonusManager::Create(root);
    // Init is not left to Start, because the Show below may open the popup within this same call,
    // and its slots need the loaded data.
    FreeCoinMenu::Create(root)->Init();
    SpringWheelManager::Create(root);

    CoinSpawnSystem* fly = CoinSpawnSystem::Create(root);
    // These settings are shared statics, so each build points them at its own widget and flight in
    // place of those of an earlier scene.
    RewardCoinAward::SetCoinWidget(coins);
    RewardCoinAward::SetCoinFly(fly);

    // Opening comes last, when the popups are wired and a reward has somewhere to land.
    if (opened == Opened::DailyBonus) DailyBonusManager::Show();
    if (opened == Opened::FreeCoins) FreeCoinMenu::Show();
    if (opened == Opened::SpinWheel) SpringWheelManager::Open();
}

} // namespace

// Only stores the builders under their names; nothing is created until a scene is loaded. The
// scenes differ just in the popup they open.
void RegisterRewardsDevScenes() {
    engine::SceneManager::Register("Rewards", [](engine::Scene&) { Build(Opened::None); });
    engine::SceneManager::Register("RewardsDailyBonus", [](engine::Scene&) { Build(Opened::DailyBonus); });
    engine::SceneManager::Register("RewardsSpinWheel", [](engine::Scene&) { Build(Opened::SpinWheel); });
    engine::SceneManager::Register("RewardsFreeCoins", [](engine::Scene&) { Build(Opened::FreeCoins); });
}

} // namespace Kelvane
