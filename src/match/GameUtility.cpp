#include "match/GameUtility.h"

#include "match/GameplayHelper.h"
#include "match/Player.h"
#include "platform/core/Random.h"

namespace Kelvane::GamePlay {

namespace {
// The help for a losing streak: from this many losses in a row (a draw in [5, 10]) the local seat
// is favoured in a match against the computer.
constexpr int kHelpLossesMin = 5, kHelpLossesMax = 10;
} // namespace

BoardType GameUtility::GetBoardType(const SelectionData& selectionData) {
    const int count = selectionData.playerCount;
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
    const int k = engine::Random::Range(kHelpLossesMin, kHelpLossesMax + 1);
    if (computerMatch && playerLossCount >= k) return players[0]->PawnColor();
    const Player* seat = players[size_t(engine::Random::Range(0, int(players.size())))];
    return seat ? seat->PawnColor() : PawnColor::NONE;
}

} // namespace Kelvane::GamePlay
