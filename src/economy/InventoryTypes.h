#pragma once
// The vocabulary of cosmetic items: categories, the single state field of an item, the look of an
// item card and the kind of person an avatar shows. Values are fixed; stored records write them by
// member name ("BOARD", "EQUIPPED", "Male").
//
// ToString gives the member name ("NONE" / "None" for a value outside the enumeration); ParseX takes
// an exact member name, or (from hand-made files) the number, and gives NONE for anything else.
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace InventorySystem {

enum class InventoryType : int {
    NONE = 0,
    BOARD = 1,
    PAWN = 2,
    DICE = 3,
    THEME = 4,
    FRAME = 5,
    EMOJI = 6,
    STICKER = 7,
    AVATAR = 8,
};

// How an item is obtained before it is owned, and whether it is worn once owned.
enum class PurchaseType : int {
    NONE = 0,     // no offer
    ADS = 1,      // after targetAmount rewarded adverts
    TASK = 2,     // after targetAmount counted steps
    COIN = 3,     // priced in coins (no purchase rule: requests change nothing)
    GEMS = 4,     // priced in gems (likewise)
    LOCK = 5,     // locked; cannot be requested
    EQUIPPED = 6, // owned and worn
    EQUIPE = 7,   // owned, not worn
    EVENT = 8,    // event item; requests change nothing
};

// The look of an item card.
enum class State : int { NONE = 0, LOCK = 1, UNLOCK = 2, SELECTED = 3, UNSELECTED = 4 };

enum class AvatarType : int { None = 0, Male = 1, Female = 2, Other = 3, Bot = 4 };

std::string ToString(InventoryType value);
std::string ToString(PurchaseType value);
std::string ToString(State value);
std::string ToString(AvatarType value);

InventoryType ParseInventoryType(std::string_view name);
PurchaseType ParsePurchaseType(std::string_view name);
AvatarType ParseAvatarType(std::string_view name);

// From a stored value: a member name or its number. Anything else (and an unknown name) gives
// NONE and sets `known` to false.
InventoryType InventoryTypeFromJson(const nlohmann::json& v, bool& known);
PurchaseType PurchaseTypeFromJson(const nlohmann::json& v, bool& known);
AvatarType AvatarTypeFromJson(const nlohmann::json& v, bool& known);

// Owned items: EQUIPPED or EQUIPE.
inline bool IsOwned(PurchaseType p) {
    return p == PurchaseType::EQUIPPED || p == PurchaseType::EQUIPE;
}

// The five categories the game reads, in catalogue order.
inline constexpr InventoryType kWornCategories[] = {InventoryType::BOARD, InventoryType::PAWN,
                                                    InventoryType::DICE, InventoryType::FRAME,
                                                    InventoryType::AVATAR};

} // namespace InventorySystem
