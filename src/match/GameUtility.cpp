/*
 * Stateless helpers that pick the board, the favoured colour, the order by captures and the
 * starting positions of a match. The dice call only forwards to GameplayHelper. Seat lists are raw
 * pointers that may hold nulls, which the functions here skip, rank last or answer with NONE.
 */
#include "match/GameUtility.h"

#include "match/GameplayHelper.h"
#include "match/Pawn.h"
#include "match/Player.h"
#include "platform/core/Random.h"

#include <algorithm>

namespace Kelvane::GamePlay {

namespace {
// The help for a losing streak: from this many losses in a row (a draw in [5, 10]) the local seat
// is favoured in a match against the computer.
constexpr int kHelpLossesMin = 5, kHelpLossesMax = 10;
} // namespace

BoardType GameUtility::GetBoardType(const SelectionData& selectionData) {
    const int count = selectionData.playerCount;
    // The large boards are settled before the mode is looked at, so MINI with 5 seats still gives
    // FIVE_PLAYER.
    if (count == 5) return BoardType::FIVE_PLAYER;
    if (count == 6) return BoardType::SIX_PLAYER;
    if (count > 4) return BoardType::NONE;
    return selectionData.gameMode == GameMode::MINI ? BoardType::MINI : BoardType::FOUR_PLAYER;
}

int GameUtility::GetDiceNumber(Player* currentPlayer, PawnColor winColor,
                               const SelectionData& selectionData) {
    return GameplayHelper::GetDiceNumber(currentPlayer, winColor, selectionData);
}

PawnColor GameUtility::GetWinColor(const std::vector<Player*>& players, PlayerType playerType,
                                   int totalGameOverCount, int playerLossCount) {
    if (players.empty() || !players[0]) return PawnColor::NONE;
    const bool computerMatch = playerType == PlayerType::COMPUTER;
    if (computerMatch && totalGameOverCount <= 0) return players[0]->PawnColor();
    // The upper bound is exclusive, hence the + 1. The number is drawn even when the match is not
    // against the computer, so moving this line would shift the later random draws. With 7 losses
    // the local seat is favoured for a draw of 5, 6 or 7, three of the six values.
    const int k = engine::Random::Range(kHelpLossesMin, kHelpLossesMax + 1);
    if (computerMatch && playerLossCount >= k) return players[0]->PawnColor();
    const Player* seat = players[size_t(engine::Random::Range(0, int(players.size())))];
    return seat ? seat->PawnColor() : PawnColor::NONE;
}

std::vector<Player*> GameUtility::GetPlayersOderByKills(const std::vector<Player*>& activePlayers) {
    std::vector<Player*> seats = activePlayers;
    // A null seat ranks as -1, below a seat with no captures.
    const auto kills = [](const Player* p) { return p ? p->PawnKillCount() : -1; };
    for (size_t i = 0; i + 1 < seats.size(); ++i) {
        size_t best = i;
        for (size_t j = i + 1; j < seats.size(); ++j)
            if (kills(seats[j]) > kills(seats[best])) best = j;
        // The swap can reorder equals: seats A, B and C with 2, 2 and 5 captures come out as C, B,
        // A.
        std::swap(seats[i], seats[best]);
    }
    return seats;
}

void GameUtility::PawnForceMove(const std::vector<Player*>& players, int index, int count) {
    for (Player* seat : players) {
        if (!seat) continue;
        // Bounded by the seat's own pawns too, so a count above that moves all it has, and zero or
        // less moves none.
        for (int k = 0; k < count && k < int(seat->currentPawns.size()); ++k)
            seat->currentPawns[size_t(k)]->ForceMove(index);
    }
}

} // namespace Kelvane::GamePlay
