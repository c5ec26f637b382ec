#pragma once
// A catalogue item: its texts, picture and initial saved record, and the kinds of item with their
// own pictures (pawn sets, boards, dice, frames, avatars). Catalogue items never change while the
// game runs.
#include "economy/ItemInfo.h"
#include "match/MatchTypes.h"
#include "platform/core/Sprite.h"

#include <vector>

namespace InventorySystem {

class ItemData {
public:
    virtual ~ItemData() = default;

    std::string itemName; // display title
    std::string typeName; // display subtitle
    ItemInfo info;        // the record of the default inventory
    engine::Sprite preview;

    // A fresh copy of the initial record every time; changes to it never reach the catalogue.
    ItemInfo GetItemInfo() const { return info; }
    const std::string& itemId() const { return info.itemId; }
};

struct PawnItemInfo {
    Kelvane::PawnColor color = Kelvane::PawnColor::NONE;
    engine::Sprite icon;
};

class PawnItemData : public ItemData {
public:
    std::vector<PawnItemInfo> pawnInfos;
    // The icon of the first entry with that colour; empty when there is none.
    engine::Sprite GetPawnIcon(Kelvane::PawnColor color) const;
};

struct BoardItemInfo {
    Kelvane::BoardType boardType = Kelvane::BoardType::NONE;
    engine::Sprite normalBoard;
    engine::Sprite battleBoard;
};

class BoardItemData : public ItemData {
public:
    std::vector<BoardItemInfo> boardInfos;
    // The first entry of that board kind: its battle picture when `battleBoard`, else the normal
    // one; empty when no entry matches.
    engine::Sprite GetBoardSprite(Kelvane::BoardType boardType, bool battleBoard) const;
};

class DiceItemData : public ItemData {
public:
    engine::Sprite idleSprite; // the die at rest
    engine::Sprite baseMap;    // the faces of the rolling die
};

class FrameItemData : public ItemData {};

class AvatarItemData : public ItemData {
public:
    AvatarType avatarType = AvatarType::None;
};

} // namespace InventorySystem
