/*
 * Reads, writes, cleans and cuts UTF-8 text. Decode is the base: it takes one code point and moves
 * the index on, and the length count, the cleaning and the cutting are loops around it. A bad byte
 * gives -1 and moves the index by one, so these loops end on any input.
 */
#include "platform/ui/Utf8.h"

namespace engine::ui::utf8 {

// The index must be below s.size() on entry. For the bytes C3 A9, the lead gives 3 and the next
// byte 0x29, so cp = (3 << 6) | 0x29 = 0xE9 and i grows by 2.
int Decode(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    int len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
        ++i;
        return -1;
    }
    int cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len; ++k) {
        unsigned char cc = byte(i + k);
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return -1;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    // The smallest code point that needs each length, indexed by len. C0 80 would decode to 0,
    // which is below 0x80, and is refused as overlong; surrogates and values past 0x10FFFF are
    // refused too.
    static const int kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return -1;
    }
    i += len;
    return cp;
}

void Append(std::string& out, int cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

size_t Utf16Length(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size();) {
        int cp = Decode(s, i);
        if (cp >= 0) n += cp >= 0x10000 ? 2 : 1;
    }
    return n;
}

// Drops malformed bytes, control characters and DEL; a tab goes even when newlines are kept. The
// result is never longer than the input, so one reserve is enough.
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

// Cuts before the code point that would pass the limit, so a surrogate pair is never split: "a"
// and an emoji with a limit of 2 give "a", as 1 + 2 > 2. Malformed bytes count as 0 and stay in.
std::string TruncateUtf16(std::string_view s, size_t maxUnits) {
    size_t units = 0, i = 0;
    while (i < s.size()) {
        size_t at = i;
        int cp = Decode(s, i);
        size_t u = cp < 0 ? 0 : cp >= 0x10000 ? 2 : 1;
        if (units + u > maxUnits) return std::string(s.substr(0, at));
        units += u;
    }
    return std::string(s);
}

// Steps back over continuation bytes to the lead byte, so a whole code point goes, not one byte.
bool PopBack(std::string& s) {
    if (s.empty()) return false;
    size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    s.erase(i);
    return true;
}

} // namespace engine::ui::utf8
