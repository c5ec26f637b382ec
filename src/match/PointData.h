#pragma once
// The points that belong to one colour on a board. The board manager owns the instances and
// completes them at set-up; the points themselves belong to the board scene.
#include "match/MatchTypes.h"

#include <vector>

namespace Kelvane::GamePlay {

class Point;

class PointData {
public:
    Kelvane::PawnColor PawnColor = Kelvane::PawnColor::NONE; // the colour
    Point* StartPoint = nullptr;     // track point where this colour's pawns enter the track
    std::vector<Point*> DeathPoints; // house slots, one per pawn (pawn k waits on slot k)
    std::vector<Point*> HomePoints;  // home column; the last one is the final point
    // The colour's whole path: element 0 is StartPoint, then the shared track in board order, then
    // the home column (or, in BATTLE, one more shared point that closes the lap). See BoardPath.
    std::vector<Point*> MovePoints;

    // Gives both stacking radii to StartPoint and to every point of DeathPoints, HomePoints and
    // MovePoints (null entries are skipped). Defined with Point, which it calls.
    void SetRadius(float _activePawnRadius, float _defaultPawnRadius);
};

} // namespace Kelvane::GamePlay
