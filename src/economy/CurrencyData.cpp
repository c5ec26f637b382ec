/*
 * Keeps a player's balances as a list of lines and turns that list into JSON and back. Lookups go
 * through GetCurrencyInfo, which searches from the front, so if two lines share a type the first
 * one counts. AddAmount and SubAmount work in 64 bits, clamp, and hand the result to SetAmount,
 * which appends a missing line. On loading, ReadLine judges one line at a time, so a damaged line
 * does not cost the player the others.
 */
#include "economy/CurrencyData.h"

#include "platform/core/Log.h"
#include "platform/storage/WholeNumber.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>

namespace Kelvane {

namespace {

constexpr std::int64_t kIntMin = std::numeric_limits<int>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();

// Stops at the nearer end of the range: 2147483600 + 100 gives 2147483700, which comes back as
// 2147483647 and not as a negative number.
int ClampToInt(std::int64_t v) {
    if (v < kIntMin) return static_cast<int>(kIntMin);
    if (v > kIntMax) return static_cast<int>(kIntMax);
    return static_cast<int>(v);
}

// A whole number within the 32-bit range, or nothing.
std::optional<int> ReadInt(const nlohmann::json& v) {
    return engine::WholeNumber::ReadInt(v);
}

// The type of a stored line: its name, or (from older or hand-made files) its number.
std::optional<CurrencyType> ReadType(const nlohmann::json& v) {
    if (v.is_string()) return CurrencyTypeFromName(v.get_ref<const std::string&>());
    // The bounds are checked before the cast: 3 becomes GEMS, 4 is refused. This holds while GEMS
    // is the last kind and the values have no gaps.
    if (auto n = ReadInt(v); n && *n >= 0 && *n <= static_cast<int>(CurrencyType::GEMS))
        return static_cast<CurrencyType>(*n);
    return std::nullopt;
}

// Reads one line; false when it has no usable type.
bool ReadLine(const nlohmann::json& j, CurrencyInfo& info) {
    // Cleared first, so after a false return info is NONE with amount 0 and keeps nothing of what
    // the caller passed in.
    info = CurrencyInfo{};
    if (!j.is_object()) return false;
    auto t = j.find("currencyType");
    if (t == j.end()) return false;
    auto type = ReadType(*t);
    if (!type) return false;
    info.currencyType = *type;
    auto a = j.find("amount");
    if (a == j.end()) {
        engine::Log::Warn("currency: the {} line has no amount; reading it as 0", CurrencyTypeName(*type));
        return true;
    }
    if (auto amount = ReadInt(*a)) {
        info.amount = *amount;
    } else {
        engine::Log::Warn("currency: the {} amount {} is not a 32-bit whole number; reading it as 0",
                          CurrencyTypeName(*type), a->dump());
    }
    return true;
}

} // namespace

std::string_view CurrencyTypeName(CurrencyType type) {
    switch (type) {
    case CurrencyType::NONE:
        return "NONE";
    case CurrencyType::COIN:
        return "COIN";
    case CurrencyType::MONEY:
        return "MONEY";
    case CurrencyType::GEMS:
        return "GEMS";
    }
    return "NONE";
}

std::optional<CurrencyType> CurrencyTypeFromName(std::string_view name) {
    // Matching against CurrencyTypeName keeps reading and writing on one spelling; "coin" in small
    // letters is not found. A new currency must join this list too, or its saved name could not be
    // read back.
    for (CurrencyType t : {CurrencyType::NONE, CurrencyType::COIN, CurrencyType::MONEY, CurrencyType::GEMS})
        if (CurrencyTypeName(t) == name) return t;
    return std::nullopt;
}

CurrencyInfo* CurrencyData::GetCurrencyInfo(CurrencyType type) {
    for (auto& info : currencyInfos)
        if (info.currencyType == type) return &info;
    return nullptr;
}

const CurrencyInfo* CurrencyData::GetCurrencyInfo(CurrencyType type) const {
    for (const auto& info : currencyInfos)
        if (info.currencyType == type) return &info;
    return nullptr;
}

int CurrencyData::GetAmount(CurrencyType type) const {
    const CurrencyInfo* info = GetCurrencyInfo(type);
    return info ? info->amount : 0;
}

void CurrencyData::SetAmount(CurrencyType type, int amount) {
    if (CurrencyInfo* info = GetCurrencyInfo(type)) {
        info->amount = amount;
        return;
    }
    // Growing the list may move it, so a pointer taken earlier from GetCurrencyInfo must not be
    // used after a line is added.
    currencyInfos.push_back(CurrencyInfo{type, amount});
}

void CurrencyData::AddAmount(CurrencyType type, int amount) {
    SetAmount(type, ClampToInt(static_cast<std::int64_t>(GetAmount(type)) + amount));
}

void CurrencyData::SubAmount(CurrencyType type, int amount) {
    const CurrencyInfo* info = GetCurrencyInfo(type);
    if (!info) {
        SetAmount(type, 0);
        return;
    }
    SetAmount(type, ClampToInt(static_cast<std::int64_t>(info->amount) - amount));
}

void to_json(nlohmann::json& j, const CurrencyInfo& info) {
    j = nlohmann::json{{"currencyType", std::string(CurrencyTypeName(info.currencyType))},
                       {"amount", info.amount}};
}

void from_json(const nlohmann::json& j, CurrencyInfo& info) {
    if (!ReadLine(j, info)) engine::Log::Warn("currency: unreadable balance line {}", j.dump());
}

void to_json(nlohmann::json& j, const CurrencyData& data) {
    // Made an array up front so that an empty list is written as [] and not as null.
    nlohmann::json lines = nlohmann::json::array();
    for (const auto& info : data.currencyInfos)
        lines.push_back(info);
    j = nlohmann::json{{"currencyInfos", std::move(lines)}};
}

void from_json(const nlohmann::json& j, CurrencyData& data) {
    // The old balances go before the checks, so every early return leaves an empty record. A null
    // record or list counts as empty without a warning.
    data = CurrencyData{};
    if (j.is_null()) return;
    if (!j.is_object()) {
        engine::Log::Warn("currency: the balance record is not an object; starting with no balances");
        return;
    }
    auto lines = j.find("currencyInfos");
    if (lines == j.end() || lines->is_null()) return;
    if (!lines->is_array()) {
        engine::Log::Warn("currency: currencyInfos is not a list; starting with no balances");
        return;
    }
    for (const auto& line : *lines) {
        CurrencyInfo info;
        if (ReadLine(line, info)) {
            // Duplicates are kept in file order: with COIN 5 and then COIN 7, GetAmount gives 5,
            // and both lines are written out again.
            data.currencyInfos.push_back(info);
        } else {
            engine::Log::Warn("currency: skipped an unreadable balance line {}", line.dump());
        }
    }
}

} // namespace Kelvane
