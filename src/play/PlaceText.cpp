#include "play/PlaceText.h"

#include "platform/core/Format.h"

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
        return engine::Format("{}th", position);
    }
}

} // namespace Kelvane::GamePlay
