#pragma once
// What is shown of a seat: name, pictures, colour, place, team and captures. A value: it is copied
// wherever it goes (for example into the list of winners handed to the game-over screen).
#include "match/MatchTypes.h"
#include "platform/core/Sprite.h"

#include <string>
#include <string_view>

namespace Kelvane::GamePlay {

struct PlayerData {
    std::string _playerName;                              // read through PlayerName()
    engine::Sprite profilePicture;                        // avatar image
    engine::Sprite pawnIcon;                              // pawn of the seat's pawn set, in its colour
    engine::Sprite frameIcon;                             // avatar frame
    PawnColor pawnColor = PawnColor::NONE;                // the seat's colour
    PlayerPosition playerPosition = PlayerPosition::NONE; // the seat's place on the screen
    PlayerGroup playerGroup = PlayerGroup::NONE;          // the seat's team
    int pawnKillCount = 0;                                // captures made by this seat in this match
    bool AI = false;                                      // the seat is played by the computer
    engine::Sprite idleSprite;                            // dice face shown while idle (dice skin)
    engine::Sprite baseMap;                               // texture of the seat's 3D dice (dice skin)

    // Longest name kept as it is, and the length it is cut to (before the ".." is added), both in
    // UTF-16 units: a character outside the Basic Multilingual Plane (most emoji) counts 2.
    static constexpr int kMaxNameLength = 10;
    static constexpr int kShortNameLength = 8;

    const std::string& PlayerName() const { return _playerName; }

    // Stores the name; one longer than 10 units becomes its first 8 units followed by "..". A
    // character is never cut in half (a pair that would straddle the cut is left out whole), and
    // bytes that are not UTF-8 are replaced by U+FFFD, so the stored name is always valid UTF-8.
    void SetPlayerName(std::string_view _name);
    void SetAIPlayer(bool isAI) { AI = isAI; }

    bool operator==(const PlayerData&) const = default;
};

} // namespace Kelvane::GamePlay
