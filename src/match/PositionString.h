#pragma once
// A finishing place as the game shows it: 1 -> "1st", 2 -> "2nd", 3 -> "3rd", and any other number
// (0, 4, 11, 21, 22 ...) the number followed by "th". The game-over ranking and the board labels
// both use it.
#include <string>

namespace Kelvane::GamePlay {

class PositionString {
public:
    static std::string GetText(int position);
};

} // namespace Kelvane::GamePlay
