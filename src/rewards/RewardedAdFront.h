#pragma once
// The rewarded advert the reward popups ask for, by placement name ("DailyBonus2x", "SpringWheel",
// "LobbyFreeCoin"). It goes through the roster's advert hook, which the app shell binds to the
// advert service; while nothing is bound no advert can be shown and the answer is false, so nothing
// is granted.
#include <functional>
#include <string>

namespace Kelvane {

class RewardedAdFront {
public:
    static constexpr const char* kDailyBonus2x = "DailyBonus2x";
    static constexpr const char* kSpringWheel = "SpringWheel";
    static constexpr const char* kLobbyFreeCoin = "LobbyFreeCoin";

    static void ShowRewardedAd(const std::string& placement, std::function<void(bool success)> action);
};

} // namespace Kelvane
