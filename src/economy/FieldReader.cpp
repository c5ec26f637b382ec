/*
 * Reads single fields from a JSON object and falls back to a usable value when one is bad. Int,
 * String and Bool share one path: Find the key, treat null as missing, check the type, then return
 * the value or report through Problem, which logs and counts. The excerpt functions keep the
 * quoted values short.
 */
#include "economy/FieldReader.h"

#include "platform/core/Log.h"
#include "platform/core/Utf8.h"
#include "platform/storage/WholeNumber.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>

namespace Kelvane {

std::string ExcerptText(std::string_view text) {
    constexpr size_t kShown = 60;
    if (text.size() <= kShown) return std::string(text);
    size_t cut = kShown;
    // Bytes of the form 10xxxxxx continue a UTF-8 character. If a three-byte character starts at
    // byte 59, byte 60 is one of these, so the cut moves back to 59 and drops the whole character.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut; // not inside a character
    return fmt::format("{}... ({} bytes)", text.substr(0, cut), text.size());
}

std::string Excerpt(const nlohmann::json& value) {
    // By default dump throws on invalid UTF-8; the replace handler keeps a damaged text from
    // turning a warning into an exception.
    return ExcerptText(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

FieldReader::FieldReader(const nlohmann::json& object, std::string record) : record_(std::move(record)) {
    // Only the address is kept, so the JSON object must outlive the reader and must not be a
    // temporary.
    if (object.is_object()) object_ = &object;
}

bool FieldReader::Has(std::string_view key) const {
    // True for a key that holds null as well, although Int, String and Bool treat null as missing.
    return Find(key) != nullptr;
}

const nlohmann::json* FieldReader::Find(std::string_view key) const {
    if (!object_) return nullptr;
    auto it = object_->find(key);
    if (it == object_->end()) return nullptr;
    return &*it;
}

void FieldReader::Problem(std::string_view message) {
    ++problems_;
    engine::Log::Warn("{}: {}", record_, message);
}

int FieldReader::Int(std::string_view key, int fallback, int min, int max, bool optional) {
    const nlohmann::json* v = Find(key);
    if (!v || v->is_null()) {
        if (!optional) Problem(fmt::format("{} is missing; using {}", key, fallback));
        return fallback;
    }
    if (!v->is_number()) {
        Problem(fmt::format("{} = {} is not a number; using {}", key, Excerpt(*v), fallback));
        return fallback;
    }
    const std::optional<std::int64_t> whole = engine::WholeNumber::Read(*v);
    if (!whole) {
        Problem(fmt::format("{} = {} is not a whole number; using {}", key, Excerpt(*v), fallback));
        return fallback;
    }
    const std::int64_t d = *whole;
    // Compared in 64 bits before narrowing; 4294967297 cast straight to int would become 1. With a
    // range of 0 to 100, 250 gives 100 and -3 gives 0, each counted as a problem even for an
    // optional field.
    if (d < min) {
        Problem(fmt::format("{} = {} is below {}; using {}", key, Excerpt(*v), min, min));
        return min;
    }
    if (d > max) {
        Problem(fmt::format("{} = {} is above {}; using {}", key, Excerpt(*v), max, max));
        return max;
    }
    return static_cast<int>(d);
}

std::string FieldReader::String(std::string_view key, const std::string& fallback, bool optional) {
    const nlohmann::json* v = Find(key);
    if (!v || v->is_null()) {
        if (!optional) Problem(fmt::format("{} is missing; using \"{}\"", key, fallback));
        return fallback;
    }
    if (!v->is_string()) {
        Problem(fmt::format("{} = {} is not a text; using \"{}\"", key, Excerpt(*v), fallback));
        return fallback;
    }
    const auto& s = v->get_ref<const std::string&>();
    if (!engine::utf8::IsValid(s)) {
        std::string repaired = engine::utf8::Repair(s);
        Problem(fmt::format("{} held invalid UTF-8; repaired to \"{}\"", key, ExcerptText(repaired)));
        return repaired;
    }
    return s;
}

bool FieldReader::Bool(std::string_view key, bool fallback, bool optional) {
    const nlohmann::json* v = Find(key);
    if (!v || v->is_null()) {
        if (!optional) Problem(fmt::format("{} is missing; using {}", key, fallback));
        return fallback;
    }
    // Numbers and texts are not converted: 1 and "true" both give the fallback.
    if (!v->is_boolean()) {
        Problem(fmt::format("{} = {} is not true or false; using {}", key, Excerpt(*v), fallback));
        return fallback;
    }
    return v->get<bool>();
}

} // namespace Kelvane
