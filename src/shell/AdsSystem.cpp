/*
 * Turns a placement, given as an enum value or by name, into a logged request to the advert
 * component and hands the outcome back through the caller's action. The static by-name calls go
 * through the Instance that Awake sets, so before Awake or after OnDestroy they answer false. Both
 * show calls wrap the action so that a success is also logged under the placement's key, and an
 * unset network takes the same path with false.
 */
#include "shell/AdsSystem.h"

#include "platform/storage/Preferences.h"
#include "shell/AdvertStandIn.h"
#include "shell/AnalyticsManager.h"

#include <array>
#include <cctype>
#include <utility>

namespace Ads {

using Analytics::AnalyticsManager;

std::string AdPlacementKey(AdPlacementType type) {
    // Indexed by the enum's value, so the order must follow AdPlacementType: 6 picks
    // "DailyBonus2x", returned as "dailybonus2x".
    static constexpr std::array<std::string_view, 10> kNames{
        "None",        "GameStart",    "GameEnd",           "LobbyBack",     "PlayerWin",
        "SixDiceRoll", "DailyBonus2x", "InventoryPurchase", "LobbyFreeCoin", "SpringWheel",
    };
    // A negative value becomes a huge size_t, so one bounds check sends both ends of the range to
    // "none".
    auto i = size_t(type);
    std::string s(i < kNames.size() ? kNames[i] : kNames[0]);
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

AdPlacementType AdPlacementFromName(std::string_view name) {
    std::string lower(name);
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    // Starts at 1 because None is already the answer for no match; a placement added after
    // SpringWheel is found only if this bound moves too.
    for (int i = 1; i <= int(AdPlacementType::SpringWheel); ++i)
        if (AdPlacementKey(AdPlacementType(i)) == lower) return AdPlacementType(i);
    return AdPlacementType::None;
}

AdsSystem* AdsSystem::Instance = nullptr;

void AdsSystem::RewardedByName(std::string_view placement, Action action) {
    if (!Instance) {
        if (action) action(false);
        return;
    }
    Instance->ShowRewardedAd(AdPlacementFromName(placement), std::move(action));
}

void AdsSystem::InterstitialByName(std::string_view placement, Action action) {
    if (!Instance) {
        if (action) action(false);
        return;
    }
    Instance->ShowInterstitialAd(AdPlacementFromName(placement), 0, std::move(action));
}

void AdsSystem::Awake() {
    Instance = this;
}

void AdsSystem::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

int AdsSystem::DiceSixCount() const {
    return engine::Preferences::GetInt(kDiceSixCountKey, 0);
}
void AdsSystem::SetDiceSixCount(int count) {
    engine::Preferences::SetInt(kDiceSixCountKey, count);
}
void AdsSystem::ResetDiscSixCount() {
    SetDiceSixCount(0);
}

void AdsSystem::ShowRewardedAd(AdPlacementType adPlacementType, Action action) {
    std::string key = AdPlacementKey(adPlacementType);
    AnalyticsManager::LogEvent("ad_rewarded_request", key);
    // Holds its own copy of the key and the action, as the answer may come many frames after this
    // call has returned.
    auto done = [key, action = std::move(action)](bool success) {
        if (success) AnalyticsManager::LogEvent("ad_rewarded_success", key);
        if (action) action(success);
    };
    if (AdvertStandIn* n = network.Get())
        n->ShowRewarded(true, std::move(done));
    else
        done(false);
}

void AdsSystem::ShowInterstitialAd(AdPlacementType adPlacementType, int /*level*/, Action action) {
    std::string key = AdPlacementKey(adPlacementType);
    AnalyticsManager::LogEvent("ad_interstitial_request", key);
    // Here the action runs before the success is logged, the reverse of the rewarded order.
    auto done = [key, action = std::move(action)](bool success) {
        if (action) action(success);
        if (success) AnalyticsManager::LogEvent("ad_interstitial_success", key);
    };
    if (AdvertStandIn* n = network.Get())
        n->ShowInterstitial(std::move(done));
    else
        done(false);
}

void AdsSystem::ShowBanner() {
    if (AdvertStandIn* n = network.Get()) n->ShowBanner();
}

} // namespace Ads
