/*
 * Reads a JSON number as an integer only when nothing is lost, whether it is stored as 3 or 3.0.
 * Read handles the three number forms and ReadInt narrows its result to int.
 */
#include "platform/storage/WholeNumber.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace engine {

std::optional<std::int64_t> WholeNumber::Read(const nlohmann::json& value) {
    // Tested first, because is_number_integer() is also true for unsigned values and
    // 9223372036854775808 would not survive the conversion below.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // 2^63 is exact as a double; anything from it up does not fit.
        constexpr double kLimit = 9223372036854775808.0;
        // The range is checked before the cast, which is undefined for values that do not fit.
        // -2^63 itself is accepted.
        if (!std::isfinite(d) || d != std::trunc(d) || d < -kLimit || d >= kLimit) return std::nullopt;
        return static_cast<std::int64_t>(d);
    }
    return std::nullopt;
}

std::optional<int> WholeNumber::ReadInt(const nlohmann::json& value) {
    const std::optional<std::int64_t> n = Read(value);
    if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*n);
}

} // namespace engine
