#pragma once
// The match settings, shared by reference with the match: shake to roll, instant roll, move hints and
// pawn speed (a duration multiplier: larger is slower).
namespace Kelvane::Common {

class GameplaySettingData {
public:
    bool shakeToRoll = false;
    bool instantRoll = false;
    bool hintActive = false;
    float moveSpeed = 1;
};

} // namespace Kelvane::Common
