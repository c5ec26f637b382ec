/*
 * Works out who sits where from two fixed tables per layout, one of seat places and one of
 * colours, both read from the index of the local player's colour. That one index also gives the
 * board's rotation, which keeps picture and seats in step. GetPlayerBoardData is the full route:
 * it picks the layout from the seat count, collects rotation and seats, refuses a missing colour
 * and then assigns teams. The tables are constant and no state is kept between calls.
 */
#include "board/BoardDataHelper.h"

#include "platform/core/Log.h"

namespace Kelvane::GamePlay {

namespace {

using PP = PlayerPosition;
using PC = PawnColor;

constexpr PlayerPosition kFourPlaces[] = {PP::BOTTOM_LEFT, PP::TOP_LEFT, PP::TOP_RIGHT, PP::BOTTOM_RIGHT};
// BoardGeometry gives its colour slots their colours from these cycles too, so reordering one
// changes the board's points and picture as well as the seats. Each cycle must be as long as its
// list of places.
constexpr PawnColor kFourCycle[] = {PC::RED, PC::BLUE, PC::YELLOW, PC::GREEN};

constexpr PlayerPosition kFivePlaces[] = {PP::BOTTOM_CENTER, PP::BOTTOM_LEFT, PP::TOP_LEFT, PP::TOP_RIGHT,
                                          PP::BOTTOM_RIGHT};
constexpr PawnColor kFiveCycle[] = {PC::RED, PC::GREEN, PC::YELLOW, PC::PURPLE, PC::BLUE};

constexpr PlayerPosition kSixPlaces[] = {PP::BOTTOM_CENTER, PP::BOTTOM_LEFT, PP::TOP_LEFT,
                                         PP::TOP_CENTER,    PP::TOP_RIGHT,   PP::BOTTOM_RIGHT};
constexpr PawnColor kSixCycle[] = {PC::RED, PC::GREEN, PC::PINK, PC::YELLOW, PC::BLUE, PC::PURPLE};

// The full seat list of a layout for the chosen colour: seat place j takes cycle[(k + j) mod n].
std::vector<BoardData> FullList(int seatCount, PawnColor pawnColor) {
    // Both lists are empty for an unsupported seat count; the colour lookup then gives -1 and the
    // function leaves before the modulo by n.
    const auto places = BoardDataHelper::SeatPlaces(seatCount);
    const auto cycle = BoardDataHelper::ColorCycle(seatCount);
    const int k = BoardDataHelper::CycleIndex(seatCount, pawnColor);
    std::vector<BoardData> list;
    if (k < 0) {
        engine::Log::Error("BoardDataHelper: the {}-seat layout has no colour {}", seatCount,
                           ToString(pawnColor));
        return list;
    }
    const int n = int(places.size());
    // Choosing YELLOW with four seats gives k = 2, so the seats from BOTTOM_LEFT onwards take
    // YELLOW, GREEN, RED and BLUE. Entry 0 is the chosen colour.
    for (int j = 0; j < n; ++j)
        list.emplace_back(places[j], cycle[(k + j) % n]);
    return list;
}

// Each step along the cycle turns the picture one seat place counter-clockwise.
float RotationZ(int seatCount, PawnColor pawnColor) {
    const int k = BoardDataHelper::CycleIndex(seatCount, pawnColor);
    // Besides a missing colour this catches an unsupported seat count, including 0, before the
    // division below.
    if (k < 0) return 0.0f;
    // The integer division is exact for 4, 5 and 6 seats. YELLOW on four seats has index 2 and
    // turns the board 180 degrees.
    return float(k * (360 / seatCount));
}

} // namespace

// The spans refer to constant arrays with static lifetime, so callers may keep them.
std::span<const PlayerPosition> BoardDataHelper::SeatPlaces(int seatCount) {
    switch (seatCount) {
    case 4:
        return kFourPlaces;
    case 5:
        return kFivePlaces;
    case 6:
        return kSixPlaces;
    default:
        return {};
    }
}

std::span<const PawnColor> BoardDataHelper::ColorCycle(int seatCount) {
    switch (seatCount) {
    case 4:
        return kFourCycle;
    case 5:
        return kFiveCycle;
    case 6:
        return kSixCycle;
    default:
        return {};
    }
}

int BoardDataHelper::CycleIndex(int seatCount, PawnColor pawnColor) {
    const auto cycle = ColorCycle(seatCount);
    for (size_t i = 0; i < cycle.size(); ++i)
        if (cycle[i] == pawnColor) return int(i);
    return -1;
}

std::vector<BoardData> BoardDataHelper::GetFourPlayerBoardData(int playerLimit, PawnColor pawnColor) {
    std::vector<BoardData> full = FullList(4, pawnColor);
    if (full.empty() || playerLimit <= 0) return {};
    // Has to come before the general cut, which would seat two players side by side. With YELLOW
    // chosen, the opponent is RED at TOP_RIGHT.
    if (playerLimit == 2) return {full[0], full[2]};
    // Only ever shortens the list: 3 keeps the first three seats, while a limit above 4 leaves all
    // four.
    if (playerLimit < int(full.size())) full.resize(size_t(playerLimit));
    return full;
}

float BoardDataHelper::GetFourPlayerBoardRotationZ(PawnColor pawnColor) {
    return RotationZ(4, pawnColor);
}

std::vector<BoardData> BoardDataHelper::GetFivePlayerBoardData(PawnColor pawnColor) {
    return FullList(5, pawnColor);
}

float BoardDataHelper::GetFivePlayerBoardRotationZ(PawnColor pawnColor) {
    return RotationZ(5, pawnColor);
}

std::vector<BoardData> BoardDataHelper::GetSixPlayerBoardData(PawnColor pawnColor) {
    return FullList(6, pawnColor);
}

float BoardDataHelper::GetSixPlayerBoardRotationZ(PawnColor pawnColor) {
    return RotationZ(6, pawnColor);
}

// A limit of 0 with a valid colour still returns a result, with a rotation but no seats, so
// callers can't take a returned value as proof that seat 0 exists.
std::optional<PlayerBoardData> BoardDataHelper::GetPlayerBoardData(int playerLimit, PawnColor pawnColor,
                                                                   bool isTeam) {
    PlayerBoardData result;
    if (playerLimit < 0 || playerLimit > 6) {
        engine::Log::Warn("BoardDataHelper: no layout for {} seats", playerLimit);
        return std::nullopt;
    }
    // Two, three and four players share the four-seat board, so its rotation doesn't depend on how
    // many of them play.
    if (playerLimit < 5) {
        result.BoardRotationZ = GetFourPlayerBoardRotationZ(pawnColor);
        result.BoardDatas = GetFourPlayerBoardData(playerLimit, pawnColor);
    } else if (playerLimit == 5) {
        result.BoardRotationZ = GetFivePlayerBoardRotationZ(pawnColor);
        result.BoardDatas = GetFivePlayerBoardData(pawnColor);
    } else {
        result.BoardRotationZ = GetSixPlayerBoardRotationZ(pawnColor);
        result.BoardDatas = GetSixPlayerBoardData(pawnColor);
    }
    // A colour the layout lacks leaves no seat for the local player: refuse rather than hand out
    // a list without seat 0 (already logged by the list builder).
    if (CycleIndex(playerLimit < 5 ? 4 : playerLimit, pawnColor) < 0) return std::nullopt;
    SetPlayerGroup(result.BoardDatas, isTeam);
    return result;
}

// Teams follow the seat place, not the colour, and pair places that face each other. In lists
// built here, teammates are therefore half a round apart in turn order, and the local player in
// seat 0 is in TEAM_A.
void BoardDataHelper::SetPlayerGroup(std::vector<BoardData>& boardDatas, bool isTeam) {
    const size_t n = boardDatas.size();
    for (auto& seat : boardDatas) {
        PlayerGroup group = PlayerGroup::NONE;
        // The length of the list decides, so a team game with 2, 3 or 5 seats leaves everybody in
        // NONE.
        if (isTeam && n == 4) {
            switch (seat.playerPosition) {
            case PP::BOTTOM_LEFT:
            case PP::TOP_RIGHT:
                group = PlayerGroup::TEAM_A;
                break;
            case PP::TOP_LEFT:
            case PP::BOTTOM_RIGHT:
                group = PlayerGroup::TEAM_B;
                break;
            default:
                break;
            }
        } else if (isTeam && n == 6) {
            switch (seat.playerPosition) {
            case PP::BOTTOM_CENTER:
            case PP::TOP_CENTER:
                group = PlayerGroup::TEAM_A;
                break;
            case PP::TOP_RIGHT:
            case PP::BOTTOM_LEFT:
                group = PlayerGroup::TEAM_B;
                break;
            case PP::BOTTOM_RIGHT:
            case PP::TOP_LEFT:
                group = PlayerGroup::TEAM_C;
                break;
            default:
                break;
            }
        }
        // Written for each seat even without teams, which clears groups left from an earlier call.
        seat.playerGroup = group;
    }
}

} // namespace Kelvane::GamePlay
