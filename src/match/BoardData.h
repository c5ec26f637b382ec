#pragma once
// One seat of a board layout: where it sits, its colour and its team. The layout tables
// (BoardDataHelper) hand these out in turn order.
#include "match/MatchTypes.h"

namespace Kelvane::GamePlay {

class BoardData {
public:
    PlayerPosition playerPosition = PlayerPosition::NONE;
    PawnColor pawnColor = PawnColor::NONE;
    PlayerGroup playerGroup = PlayerGroup::NONE; // NONE unless the match is played in teams

    BoardData() = default;
    BoardData(PlayerPosition _playerPosition, PawnColor _pawnColor,
              PlayerGroup _playerGroup = PlayerGroup::NONE)
        : playerPosition(_playerPosition), pawnColor(_pawnColor), playerGroup(_playerGroup) {}

    bool operator==(const BoardData&) const = default;
};

} // namespace Kelvane::GamePlay
