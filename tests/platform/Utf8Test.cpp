// The engine's UTF-8 reading: every broken form is one skipped byte, every valid one a code point.
#include "platform/core/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace utf8 = engine::utf8;

TEST(Utf8, DecodeReadsValidCodePointsAndSkipsOneByteOfEachBrokenForm) {
    struct Case {
        const char* what;
        std::string bytes;
        // A cut sequence gives one -1 for its lead and one for each byte left over, since reading
        // starts again at the next byte: E0 A4 gives two.
        std::vector<int> decoded; // -1 for a skipped byte
    } cases[] = {
        {"ascii", "Ab", {'A', 'b'}},
        {"two, three and four bytes", "\xC3\xA9\xE0\xA4\xB0\xF0\x9F\x98\x80", {0xE9, 0x930, 0x1F600}},
        {"a lone continuation byte",
         "\x80"
         "a",
         {-1, 'a'}},
        {"a sequence cut short", "\xE0\xA4", {-1, -1}},
        {"an overlong slash", "\xC0\xAF", {-1, -1}},
        {"a surrogate", "\xED\xA0\x80", {-1, -1, -1}},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", {-1, -1, -1, -1}},
        {"a five-byte lead", "\xF8\x88\x80\x80\x80", {-1, -1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> got;
        // The loop has no step of its own: Decode moves i past what it read, by one byte when the
        // form is broken.
        for (size_t i = 0; i < c.bytes.size();)
            got.push_back(utf8::Decode(c.bytes, i));
        EXPECT_EQ(got, c.decoded);
        const bool valid = std::find(c.decoded.begin(), c.decoded.end(), -1) == c.decoded.end();
        EXPECT_EQ(utf8::IsValid(c.bytes), valid);
        // Each broken byte becomes one U+FFFD; valid text stays as it is.
        const std::string repaired = utf8::Repair(c.bytes);
        EXPECT_TRUE(utf8::IsValid(repaired));
        if (valid) {
            EXPECT_EQ(repaired, c.bytes);
        } else {
            // The three bytes of the surrogate, for example, come back as three code points.
            EXPECT_EQ(utf8::CodepointCount(repaired), c.decoded.size());
        }
    }
}

TEST(Utf8, AppendRoundTripsAndLengthsCountUtf16Units) {
    std::string s;
    for (int cp : {int('x'), 0xE9, 0x930, 0x1F600})
        utf8::Append(s, cp);
    EXPECT_EQ(s, "x\xC3\xA9\xE0\xA4\xB0\xF0\x9F\x98\x80");
    EXPECT_EQ(utf8::CodepointCount(s), 4u);
    // 1 + 1 + 1 + 2 = 5: the code point above U+FFFF takes a surrogate pair.
    EXPECT_EQ(utf8::Utf16Length(s), 5u);
    EXPECT_EQ(utf8::TruncateUtf16(s, 4), "x\xC3\xA9\xE0\xA4\xB0"); // the emoji needs two units
    // The control character, the broken byte and the newline all go. The literal is split because
    // b is a hex digit and would otherwise join the \xFF escape.
    EXPECT_EQ(utf8::Sanitize("a\x01\xFF"
                             "b\n",
                             false),
              "ab");
    // Takes off all four bytes of the emoji at once.
    EXPECT_TRUE(utf8::PopBack(s));
    EXPECT_EQ(s, "x\xC3\xA9\xE0\xA4\xB0");
}
