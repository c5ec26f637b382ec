/*
 * Linear searches over the picture lists of pawn sets and boards; a missing entry gives a
 * default-constructed sprite, so the caller gets a value in every case.
 */
#include "economy/ItemData.h"

namespace InventorySystem {

engine::Sprite PawnItemData::GetPawnIcon(Kelvane::PawnColor color) const {
    for (const auto& info : pawnInfos)
        if (info.color == color) return info.icon;
    return {};
}

engine::Sprite BoardItemData::GetBoardSprite(Kelvane::BoardType boardType, bool battleBoard) const {
    for (const auto& info : boardInfos)
        if (info.boardType == boardType) return battleBoard ? info.battleBoard : info.normalBoard;
    return {};
}

} // namespace InventorySystem
