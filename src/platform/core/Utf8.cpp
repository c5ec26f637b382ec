/*
 * Walks UTF-8 text one code point at a time with the utf8cpp library. The measuring, repairing and
 * cutting loops rest on Decode, which moves the index past a whole code point or one broken byte,
 * so they end on malformed input too. CodepointCount and PopBack look at bit patterns alone and
 * validate nothing.
 */
#include "platform/core/Utf8.h"

#include <utf8cpp/utf8/core.h>
#include <utf8cpp/utf8/unchecked.h>

#include <cstdint>
#include <iterator>

namespace engine::utf8 {

int Decode(std::string_view s, size_t& i) {
    const char* it = s.data() + i;
    uint32_t cp = 0;
    if (::utf8::internal::validate_next(it, s.data() + s.size(), cp) != ::utf8::internal::UTF8_OK) {
        // One byte only, so that a good character right after a broken lead byte is still read.
        ++i;
        return -1;
    }
    i = size_t(it - s.data());
    return int(cp);
}

void Append(std::string& out, int cp) {
    ::utf8::unchecked::append(uint32_t(cp), std::back_inserter(out));
}

size_t CodepointCount(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

bool IsValid(std::string_view s) {
    return ::utf8::is_valid(s.begin(), s.end());
}

size_t Utf16Length(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size();) {
        int cp = Decode(s, i);
        if (cp >= 0) n += cp >= 0x10000 ? 2 : 1;
    }
    return n;
}

std::string Repair(std::string_view s) {
    if (IsValid(s)) return std::string(s);
    std::string out;
    // A broken byte grows from one byte to three, so four of them use up the spare 8.
    out.reserve(s.size() + 8);
    for (size_t i = 0; i < s.size();) {
        const size_t at = i;
        if (Decode(s, i) < 0)
            out += "\xEF\xBF\xBD";
        else
            out.append(s.substr(at, i - at));
    }
    return out;
}

std::string Sanitize(std::string_view s, bool keepNewlines) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        int cp = Decode(s, i);
        if (cp < 0) continue;
        if ((cp < 0x20 && !(keepNewlines && cp == '\n')) || cp == 0x7F) continue;
        Append(out, cp);
    }
    return out;
}

std::string TruncateUtf16(std::string_view s, size_t maxUnits) {
    size_t units = 0, i = 0;
    while (i < s.size()) {
        size_t at = i;
        int cp = Decode(s, i);
        size_t u = cp < 0 ? 0 : cp >= 0x10000 ? 2 : 1;
        // With maxUnits 2, "a" and then an emoji give 1 + 2 > 2, so "a" is returned and the pair
        // is not split. Broken bytes cost 0 and stay in the prefix.
        if (units + u > maxUnits) return std::string(s.substr(0, at));
        units += u;
    }
    return std::string(s);
}

bool PopBack(std::string& s) {
    if (s.empty()) return false;
    size_t i = s.size() - 1;
    // Continuation bytes look like 10xxxxxx; text made only of them is erased whole.
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
        --i;
    s.erase(i);
    return true;
}

} // namespace engine::utf8
