#include "match/GameUtility.h"

namespace Kelvane::GamePlay {

BoardType GameUtility::GetBoardType(const SelectionData& selectionData) {
    const int count = selectionData.playerCount;
    if (count == 5) return BoardType::FIVE_PLAYER;
    if (count == 6) return BoardType::SIX_PLAYER;
    if (count > 4) return BoardType::NONE;
    return selectionData.gameMode == GameMode::MINI ? BoardType::MINI : BoardType::FOUR_PLAYER;
}

} // namespace Kelvane::GamePlay
