#pragma once
// Where in the game an advert is asked for; the lower-case name is the analytics value.
#include <cstdint>
#include <string>
#include <string_view>

namespace Ads {

enum class AdPlacementType : int32_t {
    None = 0,
    GameStart = 1,
    GameEnd = 2,
    LobbyBack = 3,
    PlayerWin = 4,
    SixDiceRoll = 5,
    DailyBonus2x = 6,
    InventoryPurchase = 7,
    LobbyFreeCoin = 8,
    SpringWheel = 9,
};

// "gamestart", "dailybonus2x"...
std::string AdPlacementKey(AdPlacementType type);
// The placement for its name in any case ("DailyBonus2x", "dailybonus2x"); None for anything else.
AdPlacementType AdPlacementFromName(std::string_view name);

} // namespace Ads
