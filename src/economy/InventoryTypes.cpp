#include "economy/InventoryTypes.h"

#include "platform/storage/WholeNumber.h"

#include <nlohmann/json.hpp>

#include <array>
#include <utility>

namespace InventorySystem {

namespace {

template <class E, size_t N> using Names = std::array<std::pair<E, const char*>, N>;

constexpr Names<InventoryType, 9> kInventoryTypes{{
    {InventoryType::NONE, "NONE"},
    {InventoryType::BOARD, "BOARD"},
    {InventoryType::PAWN, "PAWN"},
    {InventoryType::DICE, "DICE"},
    {InventoryType::THEME, "THEME"},
    {InventoryType::FRAME, "FRAME"},
    {InventoryType::EMOJI, "EMOJI"},
    {InventoryType::STICKER, "STICKER"},
    {InventoryType::AVATAR, "AVATAR"},
}};

constexpr Names<PurchaseType, 9> kPurchaseTypes{{
    {PurchaseType::NONE, "NONE"},
    {PurchaseType::ADS, "ADS"},
    {PurchaseType::TASK, "TASK"},
    {PurchaseType::COIN, "COIN"},
    {PurchaseType::GEMS, "GEMS"},
    {PurchaseType::LOCK, "LOCK"},
    {PurchaseType::EQUIPPED, "EQUIPPED"},
    {PurchaseType::EQUIPE, "EQUIPE"},
    {PurchaseType::EVENT, "EVENT"},
}};

constexpr Names<State, 5> kStates{{
    {State::NONE, "NONE"},
    {State::LOCK, "LOCK"},
    {State::UNLOCK, "UNLOCK"},
    {State::SELECTED, "SELECTED"},
    {State::UNSELECTED, "UNSELECTED"},
}};

constexpr Names<AvatarType, 5> kAvatarTypes{{
    {AvatarType::None, "None"},
    {AvatarType::Male, "Male"},
    {AvatarType::Female, "Female"},
    {AvatarType::Other, "Other"},
    {AvatarType::Bot, "Bot"},
}};

template <class E, size_t N> std::string NameOf(const Names<E, N>& names, E value) {
    for (const auto& [v, n] : names)
        if (v == value) return n;
    return names[0].second;
}

template <class E, size_t N> bool Parse(const Names<E, N>& names, std::string_view name, E& out) {
    for (const auto& [v, n] : names)
        if (name == n) {
            out = v;
            return true;
        }
    out = names[0].first;
    return false;
}

template <class E, size_t N> E FromJson(const Names<E, N>& names, const nlohmann::json& v, bool& known) {
    E out = names[0].first;
    known = false;
    if (v.is_string()) {
        known = Parse(names, v.get_ref<const std::string&>(), out);
    } else if (const auto n = engine::WholeNumber::Read(v)) {
        for (const auto& [value, name] : names)
            if (static_cast<std::int64_t>(value) == *n) {
                out = value;
                known = true;
            }
    }
    return out;
}

} // namespace

std::string ToString(InventoryType value) {
    return NameOf(kInventoryTypes, value);
}
std::string ToString(PurchaseType value) {
    return NameOf(kPurchaseTypes, value);
}
std::string ToString(State value) {
    return NameOf(kStates, value);
}
std::string ToString(AvatarType value) {
    return NameOf(kAvatarTypes, value);
}

InventoryType ParseInventoryType(std::string_view name) {
    InventoryType t;
    Parse(kInventoryTypes, name, t);
    return t;
}
PurchaseType ParsePurchaseType(std::string_view name) {
    PurchaseType t;
    Parse(kPurchaseTypes, name, t);
    return t;
}
AvatarType ParseAvatarType(std::string_view name) {
    AvatarType t;
    Parse(kAvatarTypes, name, t);
    return t;
}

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
