#pragma once
// The one rule for whole numbers read from stored JSON: a number whose value is whole reads as that
// number, whichever way it was written (5, 5.0 and 5e0 are all 5); a fraction (5.5), a value that is
// not a number (text, true, null) or one beyond the range asked for reads as nothing, and the caller
// uses its own default. Every reader of a stored whole number goes through here, so one stored value
// never reads differently in two places.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>

namespace engine {

class WholeNumber {
public:
    // The value as a 64-bit integer, or nothing.
    static std::optional<std::int64_t> Read(const nlohmann::json& value);
    // The value as a 32-bit integer, or nothing.
    static std::optional<int> ReadInt(const nlohmann::json& value);
};

} // namespace engine
