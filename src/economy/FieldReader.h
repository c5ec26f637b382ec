#pragma once
// Forgiving reads of single values from stored JSON records. Nothing here throws: a value of the
// wrong type, out of its range or missing gives the caller's safe value, and every problem is
// written to the log as a warning naming the record and the field, so a damaged file can be told
// apart from a clean one.
#include "platform/core/Utf8.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Kelvane {

class FieldReader {
public:
    // `record` names the record in log lines ("player", "inventory item").
    FieldReader(const nlohmann::json& object, std::string record);

    // False when the value given is not a JSON object (every read then gives its fallback).
    bool IsObject() const { return object_ != nullptr; }
    bool Has(std::string_view key) const;
    // The raw value under `key`, or null when missing.
    const nlohmann::json* Find(std::string_view key) const;

    // A whole number within [min, max]. Missing or null: `fallback`, silently when `optional`.
    // Not a whole number by WholeNumber's rule (text, fraction, beyond 64 bits; 5.0 is whole):
    // `fallback`. Outside the range: clamped to the nearer bound.
    int Int(std::string_view key, int fallback, int min, int max, bool optional = true);
    // A text, with invalid UTF-8 repaired. Not a text: `fallback`.
    std::string String(std::string_view key, const std::string& fallback, bool optional = true);
    bool Bool(std::string_view key, bool fallback, bool optional = true);

    // Problems found by this reader so far.
    int Problems() const { return problems_; }
    void Problem(std::string_view message);

private:
    const nlohmann::json* object_ = nullptr;
    std::string record_;
    int problems_ = 0;
};

// The engine's UTF-8 rules under the names the game's readers use: every invalid byte replaced with
// U+FFFD, so the text can always be written to a JSON file (valid text is returned unchanged).
inline std::string RepairUtf8(std::string_view text) {
    return engine::utf8::Repair(text);
}
inline bool IsValidUtf8(std::string_view text) {
    return engine::utf8::IsValid(text);
}

// A stored value as JSON text for a log line, cut after a few dozen bytes (a damaged file may hold
// a value of megabytes).
std::string Excerpt(const nlohmann::json& value);
std::string ExcerptText(std::string_view text);

} // namespace Kelvane
