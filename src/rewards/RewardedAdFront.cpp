/*
 * Passes a rewarded advert request to the first service present, trying AdsSystem and then the
 * roster's hook. With neither, it answers false at once, before the call returns.
 */
#include "rewards/RewardedAdFront.h"

#include "lobby/PlayerDataManager.h"
#include "platform/core/Log.h"
#include "shell/AdsSystem.h"

namespace Kelvane {

namespace {

// The hook takes the placement as text; a placement without a case here is sent as "None".
const char* PlacementName(Ads::AdPlacementType placement) {
    switch (placement) {
    case Ads::AdPlacementType::DailyBonus2x:
        return "DailyBonus2x";
    case Ads::AdPlacementType::LobbyFreeCoin:
        return "LobbyFreeCoin";
    case Ads::AdPlacementType::SpringWheel:
        return "SpringWheel";
    default:
        return "None";
    }
}

} // namespace

void RewardedAdFront::ShowRewardedAd(Ads::AdPlacementType placement, std::function<void(bool)> action) {
    if (Ads::AdsSystem* ads = Ads::AdsSystem::Instance) {
        ads->ShowRewardedAd(placement, std::move(action));
        return;
    }
    if (PlayerDataManager::ShowRewardedAd) {
        PlayerDataManager::ShowRewardedAd(PlacementName(placement), std::move(action));
        return;
    }
    engine::Log::Info("rewarded advert {}: no advert service; nothing is granted", PlacementName(placement));
    // The answer is still given, so a caller waiting for it can finish.
    if (action) action(false);
}

} // namespace Kelvane
