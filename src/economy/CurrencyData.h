#pragma once
// The balance record carried by the player document: one line per currency kind.
#include "economy/CurrencyType.h"

#include <nlohmann/json_fwd.hpp>

#include <vector>

namespace Kelvane {

// One balance line.
struct CurrencyInfo {
    CurrencyType currencyType = CurrencyType::NONE;
    int amount = 0;
};

class CurrencyData {
public:
    // The first line with that type, or null.
    CurrencyInfo* GetCurrencyInfo(CurrencyType type);
    const CurrencyInfo* GetCurrencyInfo(CurrencyType type) const;

    // The line's amount, 0 when there is no line.
    int GetAmount(CurrencyType type) const;
    // Overwrites the line's amount, or appends a new line.
    void SetAmount(CurrencyType type, int amount);
    // current + amount; the first add creates the line. The sum is held within the 32-bit range
    // instead of wrapping round.
    void AddAmount(CurrencyType type, int amount);
    // current - amount, with no lower bound (callers check affordability before they charge).
    // Without a line, a line with 0 is created. Held within the 32-bit range like AddAmount.
    void SubAmount(CurrencyType type, int amount);

    std::vector<CurrencyInfo> currencyInfos;
};

// File form: {"currencyInfos":[{"currencyType":"COIN","amount":120}]}. Reading never throws: a line
// with an unknown type is skipped, an amount that is not a 32-bit integer reads as 0, and anything
// that is not the expected shape leaves an empty record; each problem is logged.
void to_json(nlohmann::json& j, const CurrencyInfo& info);
void from_json(const nlohmann::json& j, CurrencyInfo& info);
void to_json(nlohmann::json& j, const CurrencyData& data);
void from_json(const nlohmann::json& j, CurrencyData& data);

} // namespace Kelvane
