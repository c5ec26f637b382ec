#pragma once
// The player document's common case, read and written straight from and to its text.
//
// Nearly every record in a document is exactly what the game itself wrote: every field present
// once, whole numbers within their ranges, known names, texts without escapes. Such a record is read
// here in one pass without building a JSON tree. Anything else (a field missing or repeated, an
// unknown field, a value out of range, a fraction, an escape, invalid UTF-8) is not guessed at:
// Read gives up and the caller reads that record the careful way (ReadPlayer), which repairs and
// logs. So the outcome is always the careful reader's, only faster.
//
// Write produces the same bytes as nlohmann's dump of to_json (keys in their sorted order), so the
// file format does not change.
#include "profile/Player.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace Profile {

class PlainRecord {
public:
    // Reads the record that starts at text[pos] (after any white space). True when it is a plain
    // record: `player` holds it and `pos` is just past it. False otherwise: `pos` is unchanged and
    // `player` is to be read again by the caller.
    static bool Read(std::string_view text, std::size_t& pos, Player& player);

    // Appends `player` as the document stores it.
    static void Write(const Player& player, std::string& out);
    // The whole document as it is stored: {"players":[...]}.
    static std::string WriteDocument(const GameData& data);
};

} // namespace Profile
