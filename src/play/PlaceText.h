#pragma once
// "1st", "2nd", "3rd", otherwise the number followed by "th". The game-over screen has the same
// rule as PositionString; the board labels use this copy so that they do not reach up to it.
#include <string>

namespace Kelvane::GamePlay {

std::string PlaceText(int position);

} // namespace Kelvane::GamePlay
