#pragma once
// The path of one colour as indices: which shared track points (by their index in the board's
// track) and which home column points a pawn visits, in order. The board manager turns these
// into the colour's MovePoints.
//
// From the start point the path follows the track for lastPointIndex points, wrapping from the
// last track point to the first, so it stops one point short of a full lap. Then comes the whole
// home column, or, in a BATTLE match, the one track point that closes the lap (the point just
// before the start point).
#include <vector>

namespace Kelvane::GamePlay {

struct PathStep {
    bool home = false; // false: index into the shared track; true: index into the home column
    int index = 0;

    bool operator==(const PathStep&) const = default;
};

class BoardPath {
public:
    // commonPointCount: how many track points the board has; lastPointIndex: the index of the
    // last one the path may use (normally commonPointCount - 1); startIndex: the start point's
    // index in the track; homePointCount: length of the colour's home column.
    //
    // Bad input never reads outside the track: a lastPointIndex beyond the track is cut back to
    // the last track point, and an empty track, a negative lastPointIndex or a start point that
    // is not on the (used part of the) track give an empty path. Each case is logged.
    static std::vector<PathStep> Build(int commonPointCount, int lastPointIndex, int startIndex,
                                       int homePointCount, bool isBattleMode);

    // Number of points on a path built from a consistent board: lastPointIndex + homePointCount,
    // or lastPointIndex + 1 in BATTLE.
    static int Length(int lastPointIndex, int homePointCount, bool isBattleMode) {
        return lastPointIndex + (isBattleMode ? 1 : homePointCount);
    }
};

} // namespace Kelvane::GamePlay
