#pragma once
// UTF-8 text measured the way the game's length rules count it: in UTF-16 units (a character outside
// the Basic Multilingual Plane, such as most emoji, counts 2). Editing works on whole code points.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

// Reads the code point at `i` and advances `i`; returns -1 (and skips one byte) for a broken sequence.
int Decode(std::string_view s, size_t& i);
// Appends a valid code point.
void Append(std::string& out, int codepoint);
// Number of code points (each lead byte counts one; broken bytes count as they fall).
size_t CodepointCount(std::string_view s);
// True when the whole text is valid UTF-8.
bool IsValid(std::string_view s);
// Number of UTF-16 units of valid UTF-8 text (broken bytes are not counted).
size_t Utf16Length(std::string_view s);
// Every broken byte replaced with U+FFFD, so the text can be written anywhere UTF-8 is required;
// valid text comes back unchanged.
std::string Repair(std::string_view s);
// Valid code points only: broken sequences and control characters are dropped.
std::string Sanitize(std::string_view s, bool keepNewlines = false);
// The longest prefix (of whole code points) that fits in `maxUnits` UTF-16 units.
std::string TruncateUtf16(std::string_view s, size_t maxUnits);
// Removes the last code point; returns false when the text was empty.
bool PopBack(std::string& s);

} // namespace engine::utf8
