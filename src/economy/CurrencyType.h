#pragma once
// The currency kinds. Only COIN is earned, spent or shown; MONEY and GEMS are valid values kept for
// saved records that may carry them.
#include <optional>
#include <string_view>

namespace Kelvane {

enum class CurrencyType : int {
    NONE = 0,
    COIN = 1,
    MONEY = 2,
    GEMS = 3,
};

// The name written to save files ("COIN"); "NONE" for a value outside the enumeration.
std::string_view CurrencyTypeName(CurrencyType type);
// The type with that exact name, or nothing.
std::optional<CurrencyType> CurrencyTypeFromName(std::string_view name);

} // namespace Kelvane
