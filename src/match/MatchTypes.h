#pragma once
// The vocabulary of a match: colours, seat places, kinds of match, modes, board kinds, teams,
// seat edits and kinds of board point. Values are fixed (they are compared numerically and some
// are counted on); stored formats write them by member name through the helpers below.
//
// ToString gives the member name ("RED"); an out-of-range value gives "NONE".
// ParseX takes a member name (exact, upper case) and gives NONE for anything it does not know.
#include <cstdint>
#include <string>
#include <string_view>

namespace Kelvane {

enum class PawnColor : int32_t { RED = 0, BLUE = 1, YELLOW = 2, GREEN = 3, PURPLE = 4, PINK = 5, NONE = -1 };

// A seat's place on the screen.
enum class PlayerPosition : int32_t {
    BOTTOM_RIGHT = 0,
    TOP_RIGHT = 1,
    TOP_LEFT = 2,
    BOTTOM_LEFT = 3,
    BOTTOM_CENTER = 4,
    TOP_CENTER = 5,
    NONE = 6
};

// The kind of match.
enum class PlayerType : int32_t { NONE = 0, COMPUTER = 1, PVP = 2, ONLINE = 3, FRIENDS = 4 };

enum class GameMode : int32_t { NONE = 0, CLASSIC = 1, BATTLE = 2, QUICK = 3, MINI = 4 };

enum class BoardType : int32_t { NONE = 0, FOUR_PLAYER = 1, FIVE_PLAYER = 2, SIX_PLAYER = 3, MINI = 4 };

// A seat's team. TEAM_D exists but is never handed out.
enum class PlayerGroup : int32_t { NONE = 0, TEAM_A = 1, TEAM_B = 2, TEAM_C = 3, TEAM_D = 4 };

// A seat edit asked for from the in-match seat editor.
enum class PlayerModifyType : int32_t { NONE = 0, REMOVE = 1, ADD = 2, AI = 3, HUMAN = 4 };

std::string ToString(PawnColor value);
std::string ToString(PlayerPosition value);
std::string ToString(PlayerType value);
std::string ToString(GameMode value);
std::string ToString(BoardType value);
std::string ToString(PlayerGroup value);
std::string ToString(PlayerModifyType value);

PawnColor ParsePawnColor(std::string_view name);
PlayerPosition ParsePlayerPosition(std::string_view name);
PlayerType ParsePlayerType(std::string_view name);
GameMode ParseGameMode(std::string_view name);
BoardType ParseBoardType(std::string_view name);
PlayerGroup ParsePlayerGroup(std::string_view name);
PlayerModifyType ParsePlayerModifyType(std::string_view name);

// The six playable colours in value order (NONE left out).
inline constexpr PawnColor kAllPawnColors[] = {PawnColor::RED,   PawnColor::BLUE,   PawnColor::YELLOW,
                                               PawnColor::GREEN, PawnColor::PURPLE, PawnColor::PINK};

} // namespace Kelvane

namespace Kelvane::GamePlay {

// The kind of a board point. NONE is an ordinary point where captures happen; the others are safe.
enum class PointType : int32_t { NONE = 0, STAR = 1, HOME = 2, DEATH = 3 };

std::string ToString(PointType value);
PointType ParsePointType(std::string_view name);

} // namespace Kelvane::GamePlay
