#pragma once
// Small match helpers shared by the lobby and the match.
#include "match/MatchTypes.h"
#include "match/SelectionData.h"

#include <vector>

namespace Kelvane::GamePlay {

class Player;

class GameUtility {
public:
    // The board a configuration is played on: 5 seats FIVE_PLAYER, 6 seats SIX_PLAYER, any other
    // count above 4 NONE; up to 4 seats MINI when the mode is MINI, otherwise FOUR_PLAYER.
    static BoardType GetBoardType(const SelectionData& selectionData);

    // The dice source (GameUtilityDice.cpp). The number a roll shows is chosen before the dice
    // animation starts, and it is not a fair die: it leans towards a six after a dry spell,
    // towards captures and exact home arrivals, and away from capturing pawns of the favoured
    // colour. Every draw goes through engine::Random, one draw per choice; the order is written
    // next to GetRemoteDiceNumber.

    // The number of the current roll of currentPlayer, 1 to 6 (forwards to GetRemoteDiceNumber).
    static int GetDiceNumber(Player* currentPlayer, PawnColor winColor, const SelectionData& selectionData);
    static int GetRemoteDiceNumber(Player* currentPlayer, PawnColor winColor, const SelectionData& selectionData);

    // The favoured colour at match start; players are the seats in turn order, the local seat
    // first. NONE when there are no seats.
    static PawnColor GetWinColor(const std::vector<Player*>& players, PlayerType playerType, int totalGameOverCount,
                                 int playerLossCount);
};

} // namespace Kelvane::GamePlay
