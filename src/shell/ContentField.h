#pragma once
// Reading a field of a content table row without trusting its type: a missing field, or one of
// another type, gives the default (a table with a typo must not stop the game).
#include <nlohmann/json.hpp>

#include <string>

namespace Kelvane::Common {

template <class T> T ContentField(const nlohmann::json& row, const char* key, T fallback) {
    if (!row.is_object()) return fallback;
    auto it = row.find(key);
    if (it == row.end()) return fallback;
    if constexpr (std::is_same_v<T, bool>) {
        return it->is_boolean() ? it->template get<bool>() : fallback;
    } else if constexpr (std::is_arithmetic_v<T>) {
        return it->is_number() ? it->template get<T>() : fallback;
    } else {
        return it->is_string() ? it->template get<T>() : fallback;
    }
}

} // namespace Kelvane::Common
