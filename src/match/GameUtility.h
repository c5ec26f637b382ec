#pragma once
// Small match helpers shared by the lobby and the match.
#include "match/MatchTypes.h"
#include "match/SelectionData.h"

#include <functional>
#include <vector>

namespace Kelvane::GamePlay {

class Player;

class GameUtility {
public:
    // The board a configuration is played on: 5 seats FIVE_PLAYER, 6 seats SIX_PLAYER, any other
    // count above 4 NONE; up to 4 seats MINI when the mode is MINI, otherwise FOUR_PLAYER.
    static BoardType GetBoardType(const SelectionData& selectionData);

    // The number of the current roll of currentPlayer, 1 to 6: the dice source of the match
    // (GameplayHelper::GetDiceNumber, which works without a helper in the scene).
    static int GetDiceNumber(Player* currentPlayer, PawnColor winColor, const SelectionData& selectionData);

    // The favoured colour at match start; players are the seats in turn order, the local seat
    // first. A match against the computer favours the local seat while no match has ended on the
    // device, and after a losing streak (a draw of 5 to 10 losses); otherwise a seat at random
    // (one draw for the streak, one for the seat). NONE when there are no seats.
    static PawnColor GetWinColor(const std::vector<Player*>& players, PlayerType playerType,
                                 int totalGameOverCount, int playerLossCount);

    // The seats ordered by captures, most first: a selection sort in which a later seat replaces
    // the candidate only with a strictly higher count (equal counts may change order by the swaps).
    static std::vector<Player*> GetPlayersOderByKills(const std::vector<Player*>& activePlayers);

    // Starting positions: ForceMove(index) on the first count pawns of every seat's currentPawns.
    static void PawnForceMove(const std::vector<Player*>& players, int index, int count);
};

} // namespace Kelvane::GamePlay
