#pragma once
// The game's sounds, by what they mean. The sound manager keeps one clip per kind.
#include <cstdint>

namespace Kelvane::Common {

enum class AudioType : int32_t {
    NONE = 0,
    PLAYER_TURN = 1,  // the local seat's turn begins
    DEATH_PAWN = 2,   // a pawn is captured
    WIN_PAWN = 3,     // a pawn arrives home
    MOVE_PAWN = 4,    // each step of a pawn
    START_PAWN = 5,   // a pawn leaves its house
    ROLLING_DICE = 6, // a dice roll starts
    MISS_DICE = 7,    // the turn passes without an extra turn
    BUTTON_CLICK = 8,
    BACKGROUND = 9, // the music
    GAME_OVER = 10,
    POPUP_MENU = 11,
    COIN = 12,
    SPRING_WHEEL = 13,
    COIN_COLLECT = 14,
    COIN_BURST = 15,
};

} // namespace Kelvane::Common
