/*
 * Spells out the first three places and formats the others, so 4 gives "4th".
 */
#include "play/PlaceText.h"

#include <fmt/format.h>

namespace Kelvane::GamePlay {

std::string PlaceText(int position) {
    switch (position) {
    case 1:
        return "1st";
    case 2:
        return "2nd";
    case 3:
        return "3rd";
    default:
        return fmt::format("{}th", position);
    }
}

} // namespace Kelvane::GamePlay
