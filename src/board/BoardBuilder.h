#pragma once
// Builds the points of a board kind as engine objects, from the board geometry: the shared track
// in board order (the children of the point container, so a point's sibling index is its track
// index), each colour's home column and house slots, and one PointData per colour. The board
// scene and the headless match tests both start from this.
//
//   Board
//     Points             track points "Point (i)", STAR or NONE
//     Home (COLOR)       the colour's home column, HOME points, the final point last
//     PawnHouse (COLOR)  the colour's house slots, DEATH points, one per pawn
//     Pawns              parent of the pawn objects
//
// SetupBoard builds every colour's path (MovePoints) once per match; GetPointData completes a
// colour's point set (house slots and stacking radii) for the seat of that colour.
#include "match/MatchTypes.h"
#include "match/PointData.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace Kelvane::GamePlay {

class Point;

class BuiltBoard {
public:
    BoardType boardType = BoardType::NONE;
    engine::GameObject* root = nullptr;
    engine::GameObject* pointHolder = nullptr;
    engine::GameObject* pawnHolder = nullptr;
    int lastPointIndex = -1; // the track has lastPointIndex + 1 points
    float activePawnRadius = 0.12f;
    float defaultPawnRadius = 0.05f;
    float PawnScaleSize = 1.0f;

    std::vector<Point*> CommonPoints; // the shared track in board order
    // One per colour of the board, in colour-cycle order: PawnColor, StartPoint and HomePoints
    // from the geometry; MovePoints and DeathPoints filled by SetupBoard and GetPointData.
    std::vector<PointData> PointDatas;

    struct PawnHouse {
        PawnColor pawnColor = PawnColor::NONE;
        std::vector<Point*> DeathPoints; // one slot per pawn, in pawn order
    };
    std::vector<PawnHouse> PawnHouses;

    bool empty() const { return CommonPoints.empty(); }

    // Every colour's path: from its start point along the shared track for lastPointIndex points
    // (wrapping from the last track point to the first), then the home column, or in BATTLE the
    // one more track point that closes the lap. House slot lists are emptied until GetPointData.
    void SetupBoard(bool isBattleMode);
    // The colour's point set with its house slots and the stacking radii given to all its points;
    // null when the board has no such colour. The pointer stays valid for the board's life.
    PointData* GetPointData(PawnColor pawnColor);
    const PawnHouse* GetPawnHouse(PawnColor pawnColor) const;
};

class BoardBuilder {
public:
    // A board of that kind under parent (or as a scene root). NONE gives an empty board (logged).
    static BuiltBoard Build(BoardType boardType, engine::GameObject* parent = nullptr);
};

} // namespace Kelvane::GamePlay
