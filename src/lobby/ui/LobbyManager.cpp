/*
 * Runs the lobby: connects its buttons and events, shows the profile and coins, and takes a chosen
 * match through to the board scene. A play press reaches OnGamePlay, which opens the selection
 * menu; the finished record comes back through OnGameStart and an advert request to GameStart,
 * which loads a saved game or stores the record and changes scene. GameplaySaveManager::StartMatch
 * feeds records into the same path from Start until OnDestroy.
 */
#include "lobby/ui/LobbyManager.h"

#include "economy/CurrencyUI.h"
#include "lobby/PlayerDataManager.h"
#include "lobby/SelectionManager.h"
#include "lobby/ui/BottomSection.h"
#include "lobby/ui/GamePlayButton.h"
#include "lobby/ui/LobbyHooks.h"
#include "lobby/ui/MainMenu.h"
#include "lobby/ui/SelectionMenu.h"
#include "match/GameUtility.h"
#include "match/GameplayHelper.h"
#include "platform/core/Log.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "results/GameplaySaveManager.h"
#include "rewards/RewardCoinAward.h"
#include "shell/AnalyticsManager.h"
#include "shell/LoadingMenu.h"
#include "shell/SceneController.h"
#include "shell/SettingManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <utility>

namespace Kelvane::Lobby {

using Common::AudioType;
using Common::SceneType;
using Common::SettingManager;
using GamePlay::GameplaySaveManager;

namespace {
// Replaces the listeners already on the button instead of adding to them. An unset reference is
// skipped, so a scene may leave a button out.
void OnClick(engine::Ref<engine::ui::Button>& ref, std::function<void()> fn) {
    if (engine::ui::Button* b = ref.Get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(std::move(fn));
    }
}
std::string Lower(std::string s) {
    // Goes through unsigned char because std::tolower is undefined for negative values other than
    // EOF, which a plain char can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}
} // namespace

void LobbyManager::Start() {
    for (auto& ref : gamePlayButtons)
        if (GamePlayButton* b = ref.Get()) b->AddListener([this](PlayerType t) { OnGamePlay(t); });
    if (CurrencyUI* coins = coinUI.Get())
        coins->OnButtonClicked.Subscribe(this, [this](CurrencyType t) { OnCurrencyClicked(t); });

    OnClick(freeCoinButton, [] {
        SettingManager::Play(AudioType::BUTTON_CLICK);
        LobbyHooks::Run(LobbyHooks::OpenFreeCoins);
    });
    OnClick(dailyBonusButton, [] {
        SettingManager::Play(AudioType::BUTTON_CLICK);
        LobbyHooks::Run(LobbyHooks::OpenDailyBonus);
    });
    OnClick(spinWheelButton, [] {
        SettingManager::Play(AudioType::BUTTON_CLICK);
        LobbyHooks::Run(LobbyHooks::OpenSpinWheel);
    });
    OnClick(inventoryButton, [] {
        SettingManager::Play(AudioType::BUTTON_CLICK);
        // The screen opens whether or not an advert was shown, since the answer is ignored.
        // OpenInventory is read inside the callback, so the hook that counts is the one set when
        // the advert step ends.
        LobbyHooks::Interstitial("Inventory", [](bool) { LobbyHooks::Run(LobbyHooks::OpenInventory); });
    });
    if (GamePlay::GameplayHelper* helper = GamePlay::GameplayHelper::Instance)
        helper->internetCheckActive = false;
    OnClick(profileButton, [this] { OnProfileButtonClicked(); });

    if (PlayerDataManager* roster = PlayerDataManager::Instance) {
        // Subscribed before LoadInventory, so an update raised during the load is not missed.
        roster->OnProfileUpdate.Subscribe(this, [this] { OnProfileUpdate(); });
        roster->OnCurrencyUpdate.Subscribe(this, [this](const CurrencyData&) { OnProfileUpdate(); });
        roster->LoadInventory();
    }
    // Fills the header once now, without waiting for the first update event.
    OnProfileUpdate();

    OnClick(settingButton, [] {
        SettingManager::Play(AudioType::BUTTON_CLICK);
        LobbyHooks::Interstitial("Settings", [](bool) { LobbyHooks::Run(LobbyHooks::OpenSettings); });
    });
    OnClick(rateUsButton, [] {
        SettingManager::Play(AudioType::BUTTON_CLICK);
        LobbyHooks::Run(LobbyHooks::OpenRateUs);
    });

    // The two menus take turns: opening the selection menu hides the main menu, and closing it
    // brings the main menu back.
    if (SelectionMenu* menu = selectionMenu.Get())
        menu->OnMenuShowEvent.Subscribe(this, [this](bool open) { MainMenuShow(!open); });
    // The static hook captures `this`, so it must not outlive the lobby; OnDestroy clears it.
    GameplaySaveManager::StartMatch = [this](std::shared_ptr<SelectionData> data) {
        OnGameStart(std::move(data));
    };
    RefreshSavedMatches();

    Common::LoadingMenu::Hide();
    MainMenuShow(true);

    // Comes last, once the handlers above are in place. std::exchange resets a request before
    // acting on it, so the next lobby does not repeat it. A resume takes precedence, and
    // setUpOnStart is then not even read: it stays set for the next lobby that starts.
    if (const PlayerType resume = std::exchange(resumeOnStart, PlayerType::NONE); resume != PlayerType::NONE)
        ResumeSavedMatch(resume);
    else if (const PlayerType setUp = std::exchange(setUpOnStart, PlayerType::NONE);
             setUp != PlayerType::NONE)
        OnGamePlay(setUp);
}

bool LobbyManager::ResumeSavedMatch(PlayerType playerType) {
    GameplaySaveManager* saves = GameplaySaveManager::Instance;
    // The save is checked first, so LoadGame is called only for a kind that LoadActive confirms.
    if (!saves || !saves->LoadActive(playerType)) {
        engine::Log::Warn("there is no saved {} match to resume", Lower(ToString(playerType)));
        return false;
    }
    engine::Log::Info("resuming the saved {} match", Lower(ToString(playerType)));
    saves->LoadGame(playerType);
    return true;
}

void LobbyManager::OnDestroy() {
    // Both the hook and the roster's events can be called after this lobby is gone, so every link
    // back to it is cut here.
    GameplaySaveManager::StartMatch = nullptr;
    if (PlayerDataManager* roster = PlayerDataManager::Instance) {
        roster->OnProfileUpdate.Unsubscribe(this);
        roster->OnCurrencyUpdate.Unsubscribe(this);
    }
}

void LobbyManager::MainMenuShow(bool active) {
    MainMenu* menu = mainMenu.Get();
    if (!menu) return;
    if (active) {
        menu->Show(0.3f);
        // Checked at each showing, so the badges follow saves made or removed while the menu was
        // hidden.
        RefreshSavedMatches();
    } else {
        menu->Hide(0.2f);
    }
}

void LobbyManager::RefreshSavedMatches() {
    GameplaySaveManager* saves = GameplaySaveManager::Instance;
    // With no save manager every badge is switched off.
    for (auto& [type, badge] : resumeBadges)
        if (engine::GameObject* g = badge.Get()) g->SetActive(saves && saves->LoadActive(type));
}

void LobbyManager::OnGamePlay(PlayerType playerType) {
    SettingManager::Play(AudioType::BUTTON_CLICK);
    SelectionMenu* menu = selectionMenu.Get();
    if (playerType == PlayerType::NONE || !menu) return;
    if (playerType == PlayerType::ONLINE) {
        // An unset IsOnline hook counts as online. The check comes before the main menu is hidden,
        // so a refusal leaves the lobby as it was.
        if (LobbyHooks::IsOnline && !LobbyHooks::IsOnline()) return;
        MainMenuShow(false);
        // Stays empty when there is no roster, and the menu is still opened.
        std::optional<EntityFeeData> fees;
        if (PlayerDataManager* roster = PlayerDataManager::Instance) fees = roster->GetEntityFeeData();
        menu->Show(PlayerType::ONLINE, fees,
                   [this](std::shared_ptr<SelectionData> d) { OnGameStart(std::move(d)); });
        return;
    }
    bool saved = false;
    if (GameplaySaveManager* saves = GameplaySaveManager::Instance) {
        saved = saves->LoadActive(playerType);
        // Saved data is loaded before the menu opens, and `saved` tells the menu that there is a
        // match to go back to.
        if (saved) saves->LoadData(playerType);
    }
    MainMenuShow(false);
    menu->Show(
        playerType, [this](std::shared_ptr<SelectionData> d) { OnGameStart(std::move(d)); }, saved);
}

void LobbyManager::OnGameStart(std::shared_ptr<SelectionData> data) {
    SettingManager::Play(AudioType::BUTTON_CLICK);
    // The advert may end after the lobby has been destroyed, so the callback resolves the Ref
    // again and drops the start if nothing is there. Capturing `data` by value keeps the record
    // alive meanwhile.
    engine::Ref<LobbyManager> self = this;
    LobbyHooks::Interstitial("GameStart", [self, data](bool) {
        if (LobbyManager* lobby = self.Get()) lobby->GameStart(data);
    });
}

void LobbyManager::GameStart(std::shared_ptr<SelectionData> data) {
    if (!data) return;
    // A saved match is left to LoadGame: this branch stores no selection record and loads no scene
    // itself.
    if (data->loadLastGame) {
        if (GameplaySaveManager* saves = GameplaySaveManager::Instance) saves->LoadGame(data->playerType);
        return;
    }
    // Stored before the scene change, so the board scene can find the record as soon as it starts.
    SelectionManager::SetSelectionData(data);
    SceneType scene = SceneType::LOBBY;
    switch (GamePlay::GameUtility::GetBoardType(*data)) {
    case BoardType::FOUR_PLAYER:
        scene = SceneType::FOUR_BOARD;
        break;
    case BoardType::FIVE_PLAYER:
        scene = SceneType::FIVE_BOARD;
        break;
    case BoardType::SIX_PLAYER:
        scene = SceneType::SIX_BOARD;
        break;
    case BoardType::MINI:
        scene = SceneType::MINI_BOARD;
        break;
    // A board type with no scene of its own leads back to the lobby.
    default:
        scene = SceneType::LOBBY;
        break;
    }
    // Shown before the load begins and hidden by the load's callback, so the change of scene
    // happens behind it.
    Common::LoadingMenu::Show();
    Common::SceneController::LoadScene(scene, [] { Common::LoadingMenu::Hide(); });
    Analytics::AnalyticsManager::ButtonLogEvent("lobby_" + Lower(ToString(data->playerType)));
}

void LobbyManager::AddCurrency(CurrencyType currencyType, int amount, engine::GameObject* target) {
    // Always coins: the roster is paid at once, and the balance counts up when the coins have flown.
    (void)currencyType;
    RewardCoinAward::StandardAward(CurrencyType::COIN, amount, target);
}

void LobbyManager::OnCurrencyClicked(CurrencyType currencyType) {
    if (currencyType == CurrencyType::COIN) LobbyHooks::Run(LobbyHooks::OpenFreeCoins);
}

void LobbyManager::OnProfileUpdate() {
    PlayerDataManager* roster = PlayerDataManager::Instance;
    if (!roster) return;
    Profile::ProfileViewInfo info = roster->GetProfileViewInfo(std::string());
    if (engine::ui::Text* t = playerNameText.Get()) t->SetText(info.playerName);
    // A missing picture leaves the sprite already on the image in place; the same goes for the
    // frame.
    if (engine::ui::Image* i = playerPhoto.Get(); i && info.playerPhoto) i->SetSprite(info.playerPhoto);
    if (engine::ui::Image* i = photoFrame.Get(); i && info.photoFrame) i->SetSprite(info.photoFrame);
    if (CurrencyUI* coins = coinUI.Get()) coins->SetAmount(roster->GetCurrency(CurrencyType::COIN), 0);
}

void LobbyManager::OnProfileButtonClicked() {
    SettingManager::Play(AudioType::BUTTON_CLICK);
    // The hook takes precedence, and the roster's own profile view is used only when none is set.
    if (LobbyHooks::OpenProfile) {
        LobbyHooks::OpenProfile();
        return;
    }
    if (PlayerDataManager* roster = PlayerDataManager::Instance)
        roster->PlayerProfileView(std::string(), true);
}

// The store page opens for every rating, low ones included. The value goes only into the event
// name: 4 logs "rate_us_feedback_4".
void LobbyManager::OnRateSubmit(int rate) {
    LobbyHooks::Run(LobbyHooks::OpenStoreRating);
    Analytics::AnalyticsManager::ButtonLogEvent(fmt::format("rate_us_feedback_{}", rate));
}

} // namespace Kelvane::Lobby
