#pragma once
// Reads the player document straight from its text, one player record at a time: each record is
// built, read into a Player and dropped before the next, instead of building the whole document as
// one tree first. A document of thousands of records reads several times faster and in a fraction
// of the memory; the outcome is that of ReadGameData on the parsed document.
#include "profile/Player.h"

#include <optional>
#include <string_view>

namespace Profile {

class DocumentStream {
public:
    // std::nullopt when the text is not valid JSON.
    static std::optional<DocumentRead> Read(std::string_view text, GameData& data);
};

} // namespace Profile
