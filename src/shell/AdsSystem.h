#pragma once
// The advert front: the game's placements become requests to the advert network, and the result
// goes back to the caller, who decides (no reward, or continue without an advert).
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "shell/AdPlacementType.h"

#include <functional>
#include <string_view>

namespace Ads {

class AdvertStandIn;

class AdsSystem final : public engine::Component {
public:
    using Action = std::function<void(bool success)>;
    static constexpr const char* kDiceSixCountKey = "diceSixCount";
    // Canvas units kept free at the bottom of every screen for the banner.
    static constexpr float kBannerHeight = 150;

    static AdsSystem* Instance;

    bool SixDiceActive = true;
    engine::Ref<AdvertStandIn> network;

    int DiceSixCount() const;
    void SetDiceSixCount(int count);
    void ResetDiscSixCount();

    // action(true) only when the reward was earned.
    void ShowRewardedAd(AdPlacementType adPlacementType, Action action);
    // `level` is accepted and not used; action(true) when an advert was shown.
    void ShowInterstitialAd(AdPlacementType adPlacementType, int level, Action action);
    void ShowBanner();

    // For hooks that name their placement ("DailyBonus2x"): through the instance when there is one,
    // otherwise answered false at once, so nothing is granted.
    static void RewardedByName(std::string_view placement, Action action);
    static void InterstitialByName(std::string_view placement, Action action);

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace Ads
