#pragma once
// The seat layouts of the three boards: which colour sits at which seat place, in which turn
// order, who plays with whom, and how far the board picture is turned so that the local colour
// sits at the first seat place.
//
// Each layout has a fixed list of seat places (clockwise from the bottom) and a colour cycle.
// Unturned, the picture shows the cycle's colours clockwise from the first seat place, RED first;
// choosing the colour at cycle index k turns the picture k seat places counter-clockwise
// (k * 90, 72 or 60 degrees) and the seats take the cycle starting at that colour.
//
// All operations are stateless. Colours that a layout does not have are refused (logged, no
// result); nothing throws.
#include "board/PlayerBoardData.h"
#include "match/BoardData.h"
#include "match/MatchTypes.h"

#include <optional>
#include <span>
#include <vector>

namespace Kelvane::GamePlay {

class BoardDataHelper {
public:
    // The layout for playerLimit seats: below 5 the four-seat layout, 5 and 6 their own; teams
    // set by SetPlayerGroup. No result for more than 6 seats, for a negative count, or for a
    // colour the layout does not have (PURPLE or PINK on the four-seat layout, PINK on five).
    static std::optional<PlayerBoardData> GetPlayerBoardData(int playerLimit, PawnColor pawnColor,
                                                             bool isTeam);

    // Four-seat seats: 2 seats give the first and third entry of the full list (diagonally
    // opposite), other counts the first playerLimit entries (at most 4, none when negative).
    // Empty for a colour the layout does not have.
    static std::vector<BoardData> GetFourPlayerBoardData(int playerLimit, PawnColor pawnColor);
    static float GetFourPlayerBoardRotationZ(PawnColor pawnColor);
    static std::vector<BoardData> GetFivePlayerBoardData(PawnColor pawnColor);
    static float GetFivePlayerBoardRotationZ(PawnColor pawnColor);
    static std::vector<BoardData> GetSixPlayerBoardData(PawnColor pawnColor);
    static float GetSixPlayerBoardRotationZ(PawnColor pawnColor);

    // Teams, in place: with 4 entries BOTTOM_LEFT + TOP_RIGHT are TEAM_A and TOP_LEFT +
    // BOTTOM_RIGHT TEAM_B; with 6 entries BOTTOM_CENTER + TOP_CENTER TEAM_A, TOP_RIGHT +
    // BOTTOM_LEFT TEAM_B, BOTTOM_RIGHT + TOP_LEFT TEAM_C; otherwise (or without isTeam) NONE.
    static void SetPlayerGroup(std::vector<BoardData>& boardDatas, bool isTeam);

    // The seat places of a layout in seat (and turn) order, clockwise from the bottom, and its
    // colour cycle. seatCount is 4 (also for the mini board), 5 or 6; anything else gives empty lists.
    static std::span<const PlayerPosition> SeatPlaces(int seatCount);
    static std::span<const PawnColor> ColorCycle(int seatCount);
    // Index of a colour in a layout's colour cycle, -1 when the layout does not have it.
    static int CycleIndex(int seatCount, PawnColor pawnColor);
};

} // namespace Kelvane::GamePlay
