/*
 * Turns the match enums into their member names and back, for logs, object names and stored
 * formats. Each enum has a table pairing values with texts, and a lookup object built from that
 * table and a fallback value. The public ToString and Parse overloads only forward to the lookup
 * object of their enum, so a new member needs a table row here and no new function. Tables and
 * lookups are constexpr, with no mutable state and no start-up order to respect.
 */
#include "match/MatchTypes.h"

#include "platform/core/EnumNames.h"

namespace Kelvane {

namespace {

// Each row names its value explicitly, because NONE is -1 here and a row's place could not stand
// for the value. The texts are also what stored data holds: change one and names written earlier
// read back as NONE.
constexpr engine::EnumName<PawnColor> kPawnColorNames[] = {
    {PawnColor::RED, "RED"},     {PawnColor::BLUE, "BLUE"},     {PawnColor::YELLOW, "YELLOW"},
    {PawnColor::GREEN, "GREEN"}, {PawnColor::PURPLE, "PURPLE"}, {PawnColor::PINK, "PINK"},
    {PawnColor::NONE, "NONE"},
};

// NONE is 6 in this enum, not 0, so a zeroed position means BOTTOM_RIGHT rather than no place.
constexpr engine::EnumName<PlayerPosition> kPlayerPositionNames[] = {
    {PlayerPosition::BOTTOM_RIGHT, "BOTTOM_RIGHT"},
    {PlayerPosition::TOP_RIGHT, "TOP_RIGHT"},
    {PlayerPosition::TOP_LEFT, "TOP_LEFT"},
    {PlayerPosition::BOTTOM_LEFT, "BOTTOM_LEFT"},
    {PlayerPosition::BOTTOM_CENTER, "BOTTOM_CENTER"},
    {PlayerPosition::TOP_CENTER, "TOP_CENTER"},
    {PlayerPosition::NONE, "NONE"},
};

constexpr engine::EnumName<PlayerType> kPlayerTypeNames[] = {
    {PlayerType::NONE, "NONE"},     {PlayerType::COMPUTER, "COMPUTER"}, {PlayerType::PVP, "PVP"},
    {PlayerType::ONLINE, "ONLINE"}, {PlayerType::FRIENDS, "FRIENDS"},
};

constexpr engine::EnumName<GameMode> kGameModeNames[] = {
    {GameMode::NONE, "NONE"},   {GameMode::CLASSIC, "CLASSIC"}, {GameMode::BATTLE, "BATTLE"},
    {GameMode::QUICK, "QUICK"}, {GameMode::MINI, "MINI"},
};

// MINI is also a GameMode name; the tables are separate, so the Parse function called decides
// which enum the text is read as.
constexpr engine::EnumName<BoardType> kBoardTypeNames[] = {
    {BoardType::NONE, "NONE"},
    {BoardType::FOUR_PLAYER, "FOUR_PLAYER"},
    {BoardType::FIVE_PLAYER, "FIVE_PLAYER"},
    {BoardType::SIX_PLAYER, "SIX_PLAYER"},
    {BoardType::MINI, "MINI"},
};

constexpr engine::EnumName<PlayerGroup> kPlayerGroupNames[] = {
    {PlayerGroup::NONE, "NONE"},     {PlayerGroup::TEAM_A, "TEAM_A"}, {PlayerGroup::TEAM_B, "TEAM_B"},
    {PlayerGroup::TEAM_C, "TEAM_C"}, {PlayerGroup::TEAM_D, "TEAM_D"},
};

constexpr engine::EnumName<PlayerModifyType> kPlayerModifyTypeNames[] = {
    {PlayerModifyType::NONE, "NONE"}, {PlayerModifyType::REMOVE, "REMOVE"}, {PlayerModifyType::ADD, "ADD"},
    {PlayerModifyType::AI, "AI"},     {PlayerModifyType::HUMAN, "HUMAN"},
};

constexpr engine::EnumName<GamePlay::PointType> kPointTypeNames[] = {
    {GamePlay::PointType::NONE, "NONE"},
    {GamePlay::PointType::STAR, "STAR"},
    {GamePlay::PointType::HOME, "HOME"},
    {GamePlay::PointType::DEATH, "DEATH"},
};

// The second argument is the result for an unknown name. For example, "GREEN" parses to 3, while
// "green" matches no row and gives NONE, -1.
constexpr engine::EnumNames<PawnColor> kPawnColors{kPawnColorNames, PawnColor::NONE};
constexpr engine::EnumNames<PlayerPosition> kPlayerPositions{kPlayerPositionNames, PlayerPosition::NONE};
constexpr engine::EnumNames<PlayerType> kPlayerTypes{kPlayerTypeNames, PlayerType::NONE};
constexpr engine::EnumNames<GameMode> kGameModes{kGameModeNames, GameMode::NONE};
constexpr engine::EnumNames<BoardType> kBoardTypes{kBoardTypeNames, BoardType::NONE};
constexpr engine::EnumNames<PlayerGroup> kPlayerGroups{kPlayerGroupNames, PlayerGroup::NONE};
constexpr engine::EnumNames<PlayerModifyType> kPlayerModifyTypes{kPlayerModifyTypeNames, PlayerModifyType::NONE};
constexpr engine::EnumNames<GamePlay::PointType> kPointTypes{kPointTypeNames, GamePlay::PointType::NONE};

} // namespace

std::string ToString(PawnColor value) {
    return kPawnColors.ToString(value);
}
std::string ToString(PlayerPosition value) {
    return kPlayerPositions.ToString(value);
}
std::string ToString(PlayerType value) {
    return kPlayerTypes.ToString(value);
}
std::string ToString(GameMode value) {
    return kGameModes.ToString(value);
}
std::string ToString(BoardType value) {
    return kBoardTypes.ToString(value);
}
std::string ToString(PlayerGroup value) {
    return kPlayerGroups.ToString(value);
}
std::string ToString(PlayerModifyType value) {
    return kPlayerModifyTypes.ToString(value);
}

// The text "NONE" and an unknown name give the same result, so a caller that must tell them apart
// has to check the text itself.
PawnColor ParsePawnColor(std::string_view name) {
    return kPawnColors.Parse(name);
}
PlayerPosition ParsePlayerPosition(std::string_view name) {
    return kPlayerPositions.Parse(name);
}
PlayerType ParsePlayerType(std::string_view name) {
    return kPlayerTypes.Parse(name);
}
GameMode ParseGameMode(std::string_view name) {
    return kGameModes.Parse(name);
}
BoardType ParseBoardType(std::string_view name) {
    return kBoardTypes.Parse(name);
}
PlayerGroup ParsePlayerGroup(std::string_view name) {
    return kPlayerGroups.Parse(name);
}
PlayerModifyType ParsePlayerModifyType(std::string_view name) {
    return kPlayerModifyTypes.Parse(name);
}

namespace GamePlay {
// Defined inside GamePlay because PointType and its declarations live there. This overload hides
// the outer ones from plain name lookup, yet ToString(PawnColor) still works in GamePlay, found
// through its argument's namespace.
std::string ToString(PointType value) {
    return kPointTypes.ToString(value);
}
PointType ParsePointType(std::string_view name) {
    return kPointTypes.Parse(name);
}
} // namespace GamePlay

} // namespace Kelvane
