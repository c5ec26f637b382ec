#pragma once
// The rewarded advert the reward popups ask for. It goes to the advert front of the system scene;
// without one it goes through the roster's advert hook (which a test or another host may bind), and
// with neither no advert can be shown: the answer is false and nothing is granted.
#include "shell/AdPlacementType.h"

#include <functional>

namespace Kelvane {

class RewardedAdFront {
public:
    static void ShowRewardedAd(Ads::AdPlacementType placement, std::function<void(bool success)> action);
};

} // namespace Kelvane
