#pragma once
// One team at the end of a team match, for the ranking: the team and its seats in finishing order.
#include "match/MatchTypes.h"

#include <vector>

namespace Kelvane::GamePlay {

class Player; // the seat

class PlayerGroupData {
public:
    PlayerGroup playerGroup = PlayerGroup::NONE;
    std::vector<Player*> players; // in finishing order; the seats belong to the match

    // The sum of the seats' PawnKillCount (0 for a team without players; null entries count 0).
    // Declared here, defined next to Player (the seat needs to be a complete type), so that this
    // header stays usable everywhere without pulling the seat in.
    int totalKillCount() const;
};

} // namespace Kelvane::GamePlay
