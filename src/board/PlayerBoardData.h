#pragma once
// The result of a layout query: the angle the board picture is turned by, and the seats in turn order.
#include "match/BoardData.h"

#include <vector>

namespace Kelvane::GamePlay {

class PlayerBoardData {
public:
    // Degrees about the axis out of the screen; positive turns counter-clockwise as seen on the
    // screen; 0 leaves the picture as drawn.
    float BoardRotationZ = 0.0f;
    std::vector<BoardData> BoardDatas; // the seats of the match in turn order; entry 0 is the local player

    bool operator==(const PlayerBoardData&) const = default;
};

} // namespace Kelvane::GamePlay
