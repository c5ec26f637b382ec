#include "match/MatchTypes.h"

#include <utility>

namespace Kelvane {

namespace {

template <class E> struct NameEntry {
    E value;
    std::string_view name;
};

template <class E, size_t N> std::string NameOf(const NameEntry<E> (&table)[N], E value) {
    for (const auto& e : table)
        if (e.value == value) return std::string(e.name);
    return "NONE";
}

template <class E, size_t N> E ValueOf(const NameEntry<E> (&table)[N], std::string_view name) {
    for (const auto& e : table)
        if (e.name == name) return e.value;
    return E::NONE;
}

constexpr NameEntry<PawnColor> kPawnColorNames[] = {
    {PawnColor::RED, "RED"},     {PawnColor::BLUE, "BLUE"},     {PawnColor::YELLOW, "YELLOW"},
    {PawnColor::GREEN, "GREEN"}, {PawnColor::PURPLE, "PURPLE"}, {PawnColor::PINK, "PINK"},
    {PawnColor::NONE, "NONE"},
};

constexpr NameEntry<PlayerPosition> kPlayerPositionNames[] = {
    {PlayerPosition::BOTTOM_RIGHT, "BOTTOM_RIGHT"},
    {PlayerPosition::TOP_RIGHT, "TOP_RIGHT"},
    {PlayerPosition::TOP_LEFT, "TOP_LEFT"},
    {PlayerPosition::BOTTOM_LEFT, "BOTTOM_LEFT"},
    {PlayerPosition::BOTTOM_CENTER, "BOTTOM_CENTER"},
    {PlayerPosition::TOP_CENTER, "TOP_CENTER"},
    {PlayerPosition::NONE, "NONE"},
};

constexpr NameEntry<PlayerType> kPlayerTypeNames[] = {
    {PlayerType::NONE, "NONE"},     {PlayerType::COMPUTER, "COMPUTER"}, {PlayerType::PVP, "PVP"},
    {PlayerType::ONLINE, "ONLINE"}, {PlayerType::FRIENDS, "FRIENDS"},
};

constexpr NameEntry<GameMode> kGameModeNames[] = {
    {GameMode::NONE, "NONE"},   {GameMode::CLASSIC, "CLASSIC"}, {GameMode::BATTLE, "BATTLE"},
    {GameMode::QUICK, "QUICK"}, {GameMode::MINI, "MINI"},
};

constexpr NameEntry<BoardType> kBoardTypeNames[] = {
    {BoardType::NONE, "NONE"},
    {BoardType::FOUR_PLAYER, "FOUR_PLAYER"},
    {BoardType::FIVE_PLAYER, "FIVE_PLAYER"},
    {BoardType::SIX_PLAYER, "SIX_PLAYER"},
    {BoardType::MINI, "MINI"},
};

constexpr NameEntry<PlayerGroup> kPlayerGroupNames[] = {
    {PlayerGroup::NONE, "NONE"},     {PlayerGroup::TEAM_A, "TEAM_A"}, {PlayerGroup::TEAM_B, "TEAM_B"},
    {PlayerGroup::TEAM_C, "TEAM_C"}, {PlayerGroup::TEAM_D, "TEAM_D"},
};

constexpr NameEntry<PlayerModifyType> kPlayerModifyTypeNames[] = {
    {PlayerModifyType::NONE, "NONE"}, {PlayerModifyType::REMOVE, "REMOVE"}, {PlayerModifyType::ADD, "ADD"},
    {PlayerModifyType::AI, "AI"},     {PlayerModifyType::HUMAN, "HUMAN"},
};

constexpr NameEntry<GamePlay::PointType> kPointTypeNames[] = {
    {GamePlay::PointType::NONE, "NONE"},
    {GamePlay::PointType::STAR, "STAR"},
    {GamePlay::PointType::HOME, "HOME"},
    {GamePlay::PointType::DEATH, "DEATH"},
};

} // namespace

std::string ToString(PawnColor value) {
    return NameOf(kPawnColorNames, value);
}
std::string ToString(PlayerPosition value) {
    return NameOf(kPlayerPositionNames, value);
}
std::string ToString(PlayerType value) {
    return NameOf(kPlayerTypeNames, value);
}
std::string ToString(GameMode value) {
    return NameOf(kGameModeNames, value);
}
std::string ToString(BoardType value) {
    return NameOf(kBoardTypeNames, value);
}
std::string ToString(PlayerGroup value) {
    return NameOf(kPlayerGroupNames, value);
}
std::string ToString(PlayerModifyType value) {
    return NameOf(kPlayerModifyTypeNames, value);
}

PawnColor ParsePawnColor(std::string_view name) {
    return ValueOf(kPawnColorNames, name);
}
PlayerPosition ParsePlayerPosition(std::string_view name) {
    return ValueOf(kPlayerPositionNames, name);
}
PlayerType ParsePlayerType(std::string_view name) {
    return ValueOf(kPlayerTypeNames, name);
}
GameMode ParseGameMode(std::string_view name) {
    return ValueOf(kGameModeNames, name);
}
BoardType ParseBoardType(std::string_view name) {
    return ValueOf(kBoardTypeNames, name);
}
PlayerGroup ParsePlayerGroup(std::string_view name) {
    return ValueOf(kPlayerGroupNames, name);
}
PlayerModifyType ParsePlayerModifyType(std::string_view name) {
    return ValueOf(kPlayerModifyTypeNames, name);
}

namespace GamePlay {
std::string ToString(PointType value) {
    return NameOf(kPointTypeNames, value);
}
PointType ParsePointType(std::string_view name) {
    return ValueOf(kPointTypeNames, name);
}
} // namespace GamePlay

} // namespace Kelvane
