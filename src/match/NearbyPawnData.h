#pragma once
// One opponent pawn near one of a seat's pawns: which pawn, and how many points along the
// observing pawn's own path it stands ahead or behind (1 to 10).
// There is deliberately no operator==: two entries are the same only when they are the same object.

namespace Kelvane::GamePlay {

class Pawn;

class NearbyPawnData {
public:
    class Pawn* Pawn = nullptr; // the opponent's pawn (owned by the match)
    int Distance = 0;

    NearbyPawnData() = default;
    NearbyPawnData(class Pawn* pawn, int distance) : Pawn(pawn), Distance(distance) {}
};

} // namespace Kelvane::GamePlay
