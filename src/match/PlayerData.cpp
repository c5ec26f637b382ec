#include "match/PlayerData.h"

#include "platform/core/Utf8.h"

#include <vector>

namespace Kelvane::GamePlay {

namespace {

// One character: its bytes, and how many UTF-16 units it takes.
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
    for (size_t i = 0; i < s.size();) {
        const size_t at = i;
        const int cp = engine::utf8::Decode(s, i);
        if (cp < 0)
            out.push_back({kReplacement, 1});
        else
            out.push_back({std::string(s.substr(at, i - at)), cp >= 0x10000 ? 2 : 1});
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
