/*
 * Maps the inventory enums to the names used in JSON and log messages, and back. Each enum has one
 * table of value and name pairs, wrapped together with a fallback value, and its conversion
 * functions all go through that table, so the spelling written is also the spelling read. The JSON
 * readers share one template, which also reports whether the value was recognised.
 */
#include "economy/InventoryTypes.h"

#include "platform/core/EnumNames.h"
#include "platform/storage/WholeNumber.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>

namespace InventorySystem {

namespace {

// These names are written into the saved inventory, so renaming one makes a group in an older save
// read as NONE. A new enumerator needs its own row here.
constexpr engine::EnumName<InventoryType> kInventoryTypeNames[] = {
    {InventoryType::NONE, "NONE"},   {InventoryType::BOARD, "BOARD"},     {InventoryType::PAWN, "PAWN"},
    {InventoryType::DICE, "DICE"},   {InventoryType::THEME, "THEME"},     {InventoryType::FRAME, "FRAME"},
    {InventoryType::EMOJI, "EMOJI"}, {InventoryType::STICKER, "STICKER"}, {InventoryType::AVATAR, "AVATAR"},
};

// EQUIPPED is worn and EQUIPE is owned but not worn. The two spellings are close, and swapping
// them would swap those states in stored data.
constexpr engine::EnumName<PurchaseType> kPurchaseTypeNames[] = {
    {PurchaseType::NONE, "NONE"},         {PurchaseType::ADS, "ADS"},       {PurchaseType::TASK, "TASK"},
    {PurchaseType::COIN, "COIN"},         {PurchaseType::GEMS, "GEMS"},     {PurchaseType::LOCK, "LOCK"},
    {PurchaseType::EQUIPPED, "EQUIPPED"}, {PurchaseType::EQUIPE, "EQUIPE"}, {PurchaseType::EVENT, "EVENT"},
};

constexpr engine::EnumName<State> kStateNames[] = {
    {State::NONE, "NONE"},
    {State::LOCK, "LOCK"},
    {State::UNLOCK, "UNLOCK"},
    {State::SELECTED, "SELECTED"},
    {State::UNSELECTED, "UNSELECTED"},
};

constexpr engine::EnumName<AvatarType> kAvatarTypeNames[] = {
    {AvatarType::None, "None"},   {AvatarType::Male, "Male"}, {AvatarType::Female, "Female"},
    {AvatarType::Other, "Other"}, {AvatarType::Bot, "Bot"},
};

// The second argument is the fallback, which FromJson returns for a value that matches no row.
constexpr engine::EnumNames<InventoryType> kInventoryTypes{kInventoryTypeNames, InventoryType::NONE};
constexpr engine::EnumNames<PurchaseType> kPurchaseTypes{kPurchaseTypeNames, PurchaseType::NONE};
constexpr engine::EnumNames<State> kStates{kStateNames, State::NONE};
constexpr engine::EnumNames<AvatarType> kAvatarTypes{kAvatarTypeNames, AvatarType::None};

// A stored value: a member name or, from hand-made files, its number.
template <class E> E FromJson(const engine::EnumNames<E>& names, const nlohmann::json& v, bool& known) {
    // Stays empty for an unknown name, an unknown number or a value of another kind, such as an
    // object. A string is looked up as a name only, so "3" in quotes is not taken as the number 3.
    std::optional<E> found;
    if (v.is_string())
        found = names.Find(v.get_ref<const std::string&>());
    else if (const auto n = engine::WholeNumber::Read(v))
        found = names.FromNumber(*n);
    // Set on both outcomes, so the caller need not prepare it. It tells a stored NONE (true) from
    // an unreadable value (false), though both return the same enum value.
    known = found.has_value();
    return found.value_or(names.fallback());
}

} // namespace

std::string ToString(InventoryType value) {
    return kInventoryTypes.ToString(value);
}
std::string ToString(PurchaseType value) {
    return kPurchaseTypes.ToString(value);
}
std::string ToString(State value) {
    return kStates.ToString(value);
}
std::string ToString(AvatarType value) {
    return kAvatarTypes.ToString(value);
}

// Returns no sign of whether the name was recognised; where that matters, the JSON reader with its
// known flag is the one to use.
InventoryType ParseInventoryType(std::string_view name) {
    return kInventoryTypes.Parse(name);
}
PurchaseType ParsePurchaseType(std::string_view name) {
    return kPurchaseTypes.Parse(name);
}
AvatarType ParseAvatarType(std::string_view name) {
    return kAvatarTypes.Parse(name);
}

// What to do with an unknown type is up to the caller: the catalogue skips such a category, while
// the saved inventory keeps the group as NONE.
InventoryType InventoryTypeFromJson(const nlohmann::json& v, bool& known) {
    return FromJson(kInventoryTypes, v, known);
}
PurchaseType PurchaseTypeFromJson(const nlohmann::json& v, bool& known) {
    return FromJson(kPurchaseTypes, v, known);
}
AvatarType AvatarTypeFromJson(const nlohmann::json& v, bool& known) {
    return FromJson(kAvatarTypes, v, known);
}

} // namespace InventorySystem
