#pragma once
// Splitting a line of text into the pieces a shaper needs: each character's writing system and its
// direction level, with spaces, punctuation and digits resolved from their neighbours, emoji sequences
// kept whole, and the reordering from reading order to the order on screen.
//
// The direction rules are a compact form of the usual bidirectional algorithm: the first letter sets
// the line's direction, runs of right-to-left letters read right to left, digits always read left to
// right, and spaces or punctuation between two runs of the same direction take that direction.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::render {

enum class Script : uint8_t {
    Common,    // spaces, punctuation, digits, symbols: take the script around them
    Inherited, // combining marks, joiners, variation selectors: take the script before them
    Latin,
    Greek,
    Cyrillic,
    Armenian,
    Hebrew,
    Arabic,
    Devanagari,
    Bengali,
    Gurmukhi,
    Gujarati,
    Oriya,
    Tamil,
    Telugu,
    Kannada,
    Malayalam,
    Sinhala,
    Thai,
    Georgian,
    Ethiopic,
    Hangul,
    Hiragana,
    Katakana,
    Han,
    Emoji,
};

// The writing system of one code point, as it stands alone.
Script ScriptOf(char32_t c);
// The four-letter script tag the shaper expects ("Latn", "Arab", ...).
const char* ScriptTag(Script s);
bool IsRightToLeft(Script s);
// Characters with a coloured picture by default (without a variation selector).
bool IsEmojiPresentation(char32_t c);

struct CharInfo {
    Script script = Script::Common; // resolved: never Common or Inherited unless the line has no letter
    uint8_t level = 0;              // even reads left to right, odd right to left
};

// Valid UTF-8 decoded to code points (broken bytes are dropped).
std::u32string DecodeUtf8(const std::string& text);
std::string EncodeUtf8(const std::u32string& text, size_t begin, size_t end);

// True when the first letter of the line is from a right-to-left script.
bool IsRightToLeftParagraph(const std::u32string& line);
// Resolved script and level of every code point of one line (no '\n').
std::vector<CharInfo> AnalyseLine(const std::u32string& line);
// The order on screen (left to right) of runs given in reading order with their levels.
std::vector<int> VisualOrder(const std::vector<uint8_t>& levels);

} // namespace engine::render
