#pragma once
// The summary of a match that the match manager hands to the player roster when a match starts
// and when it ends. (Not the statistics record of the profile, Profile::GameplayInfo.)
#include "match/MatchTypes.h"
#include "match/SelectionData.h"

#include <memory>

namespace Kelvane {

class GameplayInfo {
public:
    bool isGameOver = false;                      // false for the start report, true for the end report
    std::shared_ptr<SelectionData> selectionData; // the match configuration (shared, not copied)
    float matchTime = 0.0f;                       // seconds played so far
    int pawnsCaptured = 0;                        // captures made by the local player's seat
    int playerWinCount = 0;                       // the stored win streak
    bool winner = false;                          // the local side won
    PawnColor winColor = PawnColor::NONE;         // the match's current favoured colour
};

} // namespace Kelvane
