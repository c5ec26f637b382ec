#pragma once
// Small match helpers shared by the lobby and the match.
#include "match/MatchTypes.h"
#include "match/SelectionData.h"

namespace Kelvane::GamePlay {

class GameUtility {
public:
    // The board a configuration is played on: 5 seats FIVE_PLAYER, 6 seats SIX_PLAYER, any other
    // count above 4 NONE; up to 4 seats MINI when the mode is MINI, otherwise FOUR_PLAYER.
    static BoardType GetBoardType(const SelectionData& selectionData);

    // The dice helpers (the number of a roll, the favoured colour) belong here as well; they are
    // written with the dice source.
};

} // namespace Kelvane::GamePlay
