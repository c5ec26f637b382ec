#include "rewards/RewardedAdFront.h"

#include "lobby/PlayerDataManager.h"
#include "platform/core/Log.h"

namespace Kelvane {

void RewardedAdFront::ShowRewardedAd(const std::string& placement, std::function<void(bool)> action) {
    if (PlayerDataManager::ShowRewardedAd) {
        PlayerDataManager::ShowRewardedAd(placement, std::move(action));
        return;
    }
    engine::Log::Info("rewarded advert {}: no advert service; nothing is granted", placement);
    if (action) action(false);
}

} // namespace Kelvane
