#pragma once
// What the profile header and the profile screen show of a player.
#include "economy/CurrencyData.h"
#include "platform/core/Sprite.h"

#include <string>
#include <vector>

namespace Profile {

struct ProfileViewInfo {
    std::string playerName;
    engine::Sprite playerPhoto; // the worn avatar's picture
    engine::Sprite photoFrame;  // the worn frame's picture
    engine::Sprite flagIcon;
    float maxValue = 0, minValue = 0, currentValue = 0; // the level bar
    std::vector<Kelvane::CurrencyInfo> currencyInfos;
};

} // namespace Profile
