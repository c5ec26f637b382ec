#include "match/PlayerData.h"

#include <cstdint>
#include <vector>

namespace Kelvane::GamePlay {

namespace {

// One decoded character: where its bytes are, and how many UTF-16 units it takes.
struct Utf8Char {
    std::string bytes;
    int units;
};

// Splits UTF-8 text into characters; every byte that does not start a well-formed sequence
// (stray continuation bytes, overlong forms, surrogates, values past U+10FFFF, cut-off
// sequences) becomes U+FFFD on its own.
std::vector<Utf8Char> DecodeUtf8(std::string_view s) {
    static const std::string kReplacement = "\xEF\xBF\xBD";
    std::vector<Utf8Char> out;
    size_t i = 0;
    while (i < s.size()) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        size_t len = 0;
        uint32_t cp = 0;
        if (b0 < 0x80) {
            len = 1;
            cp = b0;
        } else if (b0 >= 0xC2 && b0 <= 0xDF) {
            len = 2;
            cp = b0 & 0x1Fu;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            len = 3;
            cp = b0 & 0x0Fu;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            len = 4;
            cp = b0 & 0x07u;
        }
        bool ok = len > 0 && i + len <= s.size();
        for (size_t k = 1; ok && k < len; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            if ((b & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (b & 0x3Fu);
        }
        if (ok) {
            if (len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
            if (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ok = false;
        }
        if (!ok) {
            out.push_back({kReplacement, 1});
            ++i;
            continue;
        }
        out.push_back({std::string(s.substr(i, len)), cp >= 0x10000 ? 2 : 1});
        i += len;
    }
    return out;
}

} // namespace

void PlayerData::SetPlayerName(std::string_view _name) {
    const std::vector<Utf8Char> chars = DecodeUtf8(_name);
    int total = 0;
    for (const auto& c : chars)
        total += c.units;

    std::string result;
    if (total <= kMaxNameLength) {
        for (const auto& c : chars)
            result += c.bytes;
    } else {
        int units = 0;
        for (const auto& c : chars) {
            if (units + c.units > kShortNameLength) break;
            result += c.bytes;
            units += c.units;
        }
        result += "..";
    }
    _playerName = std::move(result);
}

} // namespace Kelvane::GamePlay
