/*
 * Converts between AudioType and its name through one array whose positions are the enum's values,
 * so a new sound needs its name at the matching place.
 */
#include "shell/AudioTypeNames.h"

#include <array>

namespace Kelvane::Common {

namespace {
constexpr std::array<std::string_view, 16> kNames{
    "NONE",         "PLAYER_TURN",  "DEATH_PAWN",   "WIN_PAWN",   "MOVE_PAWN", "START_PAWN",
    "ROLLING_DICE", "MISS_DICE",    "BUTTON_CLICK", "BACKGROUND", "GAME_OVER", "POPUP_MENU",
    "COIN",         "SPRING_WHEEL", "COIN_COLLECT", "COIN_BURST",
};
} // namespace

AudioType AudioTypeFromName(std::string_view name) {
    // The match is case-sensitive: "COIN" gives 12, "coin" gives NONE.
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return AudioType(int32_t(i));
    return AudioType::NONE;
}

std::string_view AudioTypeName(AudioType type) {
    auto i = size_t(type);
    return i < kNames.size() ? kNames[i] : "NONE";
}

} // namespace Kelvane::Common
