/*
 * Works out, for a line of code points, which script each one belongs to and which way it runs,
 * and turns direction levels into a left-to-right drawing order. Two constant range tables
 * classify single characters; AnalyseLine then settles what the tables leave open (spaces,
 * punctuation, marks, digits, emoji parts) from the neighbours, giving one CharInfo per code
 * point. The levels it assigns are 0, 1 or 2, odd meaning right to left, and they are the kind of
 * input VisualOrder reorders by. The UTF-8 helpers convert to and from the code point form whose
 * indices the analysis uses. Nothing is kept between calls.
 */
#include "platform/render/ScriptRuns.h"

#include "platform/core/Utf8.h"

#include <algorithm>
#include <iterator>

namespace engine::render {

namespace {

// Both ends are inclusive, so a single character has first equal to last.
struct Range {
    char32_t first, last;
    Script script;
};

// Sorted by first code point. Anything not listed is Common.
constexpr Range kScripts[] = {
    {0x0041, 0x005A, Script::Latin},      {0x0061, 0x007A, Script::Latin},
    {0x00AA, 0x00AA, Script::Latin},      {0x00BA, 0x00BA, Script::Latin},
    {0x00C0, 0x00D6, Script::Latin},      {0x00D8, 0x00F6, Script::Latin},
    {0x00F8, 0x024F, Script::Latin},      {0x0250, 0x02AF, Script::Latin},
    {0x0300, 0x036F, Script::Inherited},  {0x0370, 0x03FF, Script::Greek},
    {0x0400, 0x052F, Script::Cyrillic},   {0x0531, 0x058F, Script::Armenian},
    {0x0591, 0x05FF, Script::Hebrew},     {0x0600, 0x065F, Script::Arabic},
    {0x066A, 0x06EF, Script::Arabic},     {0x06FA, 0x06FF, Script::Arabic},
    {0x0750, 0x077F, Script::Arabic},     {0x0870, 0x08FF, Script::Arabic},
    {0x0900, 0x097F, Script::Devanagari}, {0x0980, 0x09FF, Script::Bengali},
    {0x0A00, 0x0A7F, Script::Gurmukhi},   {0x0A80, 0x0AFF, Script::Gujarati},
    {0x0B00, 0x0B7F, Script::Oriya},      {0x0B80, 0x0BFF, Script::Tamil},
    {0x0C00, 0x0C7F, Script::Telugu},     {0x0C80, 0x0CFF, Script::Kannada},
    {0x0D00, 0x0D7F, Script::Malayalam},  {0x0D80, 0x0DFF, Script::Sinhala},
    {0x0E00, 0x0E7F, Script::Thai},       {0x10A0, 0x10FF, Script::Georgian},
    {0x1100, 0x11FF, Script::Hangul},     {0x1200, 0x139F, Script::Ethiopic},
    {0x1AB0, 0x1AFF, Script::Inherited},  {0x1C80, 0x1C8F, Script::Cyrillic},
    {0x1C90, 0x1CBF, Script::Georgian},   {0x1CD0, 0x1CFF, Script::Devanagari},
    {0x1DC0, 0x1DFF, Script::Inherited},  {0x1E00, 0x1EFF, Script::Latin},
    {0x1F00, 0x1FFF, Script::Greek},      {0x200C, 0x200D, Script::Inherited},
    {0x20D0, 0x20FF, Script::Inherited},  {0x2C60, 0x2C7F, Script::Latin},
    {0x2D00, 0x2D2F, Script::Georgian},   {0x2D80, 0x2DDF, Script::Ethiopic},
    {0x2DE0, 0x2DFF, Script::Cyrillic},   {0x2E80, 0x2FDF, Script::Han},
    {0x3005, 0x3007, Script::Han},        {0x3021, 0x3029, Script::Han},
    {0x3038, 0x303B, Script::Han},        {0x3041, 0x309F, Script::Hiragana},
    {0x30A1, 0x30FA, Script::Katakana},   {0x30FD, 0x30FF, Script::Katakana},
    {0x3131, 0x318F, Script::Hangul},     {0x31F0, 0x31FF, Script::Katakana},
    {0x3400, 0x4DBF, Script::Han},        {0x4E00, 0x9FFF, Script::Han},
    {0xA640, 0xA69F, Script::Cyrillic},   {0xA720, 0xA7FF, Script::Latin},
    {0xA8E0, 0xA8FF, Script::Devanagari}, {0xA960, 0xA97F, Script::Hangul},
    {0xAB00, 0xAB2F, Script::Ethiopic},   {0xAB30, 0xAB6F, Script::Latin},
    {0xAC00, 0xD7FF, Script::Hangul},     {0xF900, 0xFAFF, Script::Han},
    {0xFB00, 0xFB06, Script::Latin},      {0xFB1D, 0xFB4F, Script::Hebrew},
    {0xFB50, 0xFDFF, Script::Arabic},     {0xFE00, 0xFE0F, Script::Inherited},
    {0xFE20, 0xFE2F, Script::Inherited},  {0xFE70, 0xFEFF, Script::Arabic},
    {0xFF21, 0xFF3A, Script::Latin},      {0xFF41, 0xFF5A, Script::Latin},
    {0xFF66, 0xFF9F, Script::Katakana},   {0xFFA0, 0xFFDC, Script::Hangul},
    {0x20000, 0x3FFFF, Script::Han},      {0xE0100, 0xE01EF, Script::Inherited},
};

// Find runs the same binary search here as on kScripts, so new entries must keep the order and
// must not overlap. Characters that are emoji only when 0xFE0F follows, such as 0x2764, are not
// listed; AnalyseLine handles those.
constexpr Range kEmoji[] = {
    {0x231A, 0x231B, Script::Emoji},   {0x23E9, 0x23EC, Script::Emoji},   {0x23F0, 0x23F0, Script::Emoji},
    {0x23F3, 0x23F3, Script::Emoji},   {0x25FD, 0x25FE, Script::Emoji},   {0x2614, 0x2615, Script::Emoji},
    {0x2648, 0x2653, Script::Emoji},   {0x267F, 0x267F, Script::Emoji},   {0x2693, 0x2693, Script::Emoji},
    {0x26A1, 0x26A1, Script::Emoji},   {0x26AA, 0x26AB, Script::Emoji},   {0x26BD, 0x26BE, Script::Emoji},
    {0x26C4, 0x26C5, Script::Emoji},   {0x26CE, 0x26CE, Script::Emoji},   {0x26D4, 0x26D4, Script::Emoji},
    {0x26EA, 0x26EA, Script::Emoji},   {0x26F2, 0x26F3, Script::Emoji},   {0x26F5, 0x26F5, Script::Emoji},
    {0x26FA, 0x26FA, Script::Emoji},   {0x26FD, 0x26FD, Script::Emoji},   {0x2705, 0x2705, Script::Emoji},
    {0x270A, 0x270B, Script::Emoji},   {0x2728, 0x2728, Script::Emoji},   {0x274C, 0x274C, Script::Emoji},
    {0x274E, 0x274E, Script::Emoji},   {0x2753, 0x2755, Script::Emoji},   {0x2757, 0x2757, Script::Emoji},
    {0x2795, 0x2797, Script::Emoji},   {0x27B0, 0x27B0, Script::Emoji},   {0x27BF, 0x27BF, Script::Emoji},
    {0x2B1B, 0x2B1C, Script::Emoji},   {0x2B50, 0x2B50, Script::Emoji},   {0x2B55, 0x2B55, Script::Emoji},
    {0x1F004, 0x1F004, Script::Emoji}, {0x1F0CF, 0x1F0CF, Script::Emoji}, {0x1F18E, 0x1F18E, Script::Emoji},
    {0x1F191, 0x1F19A, Script::Emoji}, {0x1F1E6, 0x1F1FF, Script::Emoji}, {0x1F201, 0x1F251, Script::Emoji},
    {0x1F300, 0x1F64F, Script::Emoji}, {0x1F680, 0x1F6FF, Script::Emoji}, {0x1F7E0, 0x1F7EB, Script::Emoji},
    {0x1F90C, 0x1F9FF, Script::Emoji}, {0x1FA70, 0x1FAFF, Script::Emoji},
};

// Takes the last range that starts at or before c, then checks that c does not lie beyond its end.
// For 0x00D7 the search stops at the range starting at 0x00D8, steps back to 0x00C0..0x00D6, and
// returns null because 0x00D7 is past 0x00D6.
template <size_t N> const Range* Find(const Range (&table)[N], char32_t c) {
    auto it = std::upper_bound(std::begin(table), std::end(table), c,
                               [](char32_t v, const Range& r) { return v < r.first; });
    // c lies before the first range; stepping back from here would leave the table.
    if (it == std::begin(table)) return nullptr;
    --it;
    return c <= it->last ? &*it : nullptr;
}

// Decimal digits in ASCII, the two Arabic sets and the full-width forms. They need their own test
// because kScripts leaves them out, which makes them Common like punctuation.
bool IsDigit(char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9) ||
           (c >= 0xFF10 && c <= 0xFF19);
}

// Code points that continue the emoji before them.
bool ContinuesEmoji(char32_t c) {
    // In order: the joiner, the emoji selector, the enclosing keycap, the skin tones and the tag
    // characters used in some flags.
    return c == 0x200D || c == 0xFE0F || c == 0x20E3 || (c >= 0x1F3FB && c <= 0x1F3FF) ||
           (c >= 0xE0020 && c <= 0xE007F);
}

// Digit is kept apart from Neutral because a number reads left to right even inside right-to-left
// text. DirOf does not return it; AnalyseLine sets it.
enum class Dir : uint8_t { Neutral, L, R, Digit };

Dir DirOf(Script s) {
    switch (s) {
    case Script::Common:
    case Script::Inherited:
    case Script::Emoji:
        return Dir::Neutral;
    default:
        return IsRightToLeft(s) ? Dir::R : Dir::L;
    }
}

} // namespace

// Unlisted characters come out as Common. That includes the digits 0x0660 to 0x0669, which fall in
// a gap between two Arabic ranges.
Script ScriptOf(char32_t c) {
    if (IsEmojiPresentation(c)) return Script::Emoji;
    const Range* r = Find(kScripts, c);
    return r ? r->script : Script::Common;
}

bool IsEmojiPresentation(char32_t c) {
    return Find(kEmoji, c) != nullptr;
}

// Four-letter ISO 15924 codes. Common and Emoji share the fallback "Zyyy".
const char* ScriptTag(Script s) {
    switch (s) {
    case Script::Latin:
        return "Latn";
    case Script::Greek:
        return "Grek";
    case Script::Cyrillic:
        return "Cyrl";
    case Script::Armenian:
        return "Armn";
    case Script::Hebrew:
        return "Hebr";
    case Script::Arabic:
        return "Arab";
    case Script::Devanagari:
        return "Deva";
    case Script::Bengali:
        return "Beng";
    case Script::Gurmukhi:
        return "Guru";
    case Script::Gujarati:
        return "Gujr";
    case Script::Oriya:
        return "Orya";
    case Script::Tamil:
        return "Taml";
    case Script::Telugu:
        return "Telu";
    case Script::Kannada:
        return "Knda";
    case Script::Malayalam:
        return "Mlym";
    case Script::Sinhala:
        return "Sinh";
    case Script::Thai:
        return "Thai";
    case Script::Georgian:
        return "Geor";
    case Script::Ethiopic:
        return "Ethi";
    case Script::Hangul:
        return "Hang";
    case Script::Hiragana:
        return "Hira";
    case Script::Katakana:
        return "Kana";
    case Script::Han:
        return "Hani";
    case Script::Inherited:
        return "Zinh";
    case Script::Common:
    case Script::Emoji:
        break;
    }
    return "Zyyy";
}

bool IsRightToLeft(Script s) {
    return s == Script::Hebrew || s == Script::Arabic;
}

// Negative results from the decoder are dropped, so indices into the result count decoded code
// points, not bytes. The byte count is enough to reserve, since a code point takes at least one
// byte.
std::u32string DecodeUtf8(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        // The loop has no step of its own: Decode has to move i forward, on a negative result too,
        // or it would not end.
        int c = utf8::Decode(text, i);
        if (c >= 0) out.push_back(char32_t(c));
    }
    return out;
}

// Encodes the half-open range from begin to end. An end past the text is cut to its size, and a
// begin at or past either limit gives an empty string.
std::string EncodeUtf8(const std::u32string& text, size_t begin, size_t end) {
    std::string out;
    for (size_t i = begin; i < end && i < text.size(); ++i)
        utf8::Append(out, int(text[i]));
    return out;
}

// The first character with a direction of its own decides. Digits, punctuation, marks and emoji
// are passed over, so "12 " before a Hebrew word still gives a right-to-left line; a line with no
// letters, or an empty one, is left to right.
bool IsRightToLeftParagraph(const std::u32string& line) {
    for (char32_t c : line) {
        Script s = ScriptOf(c);
        if (IsDigit(c)) continue;
        Dir d = DirOf(s);
        if (d != Dir::Neutral) return d == Dir::R;
    }
    return false;
}

// Runs in passes that build on each other: scripts first, then marks, then borrowed scripts, then
// directions and levels. The script and the direction are tracked separately, so a space can
// borrow a script in one pass and get its level from different neighbours in a later one.
std::vector<CharInfo> AnalyseLine(const std::u32string& line) {
    const size_t n = line.size();
    std::vector<CharInfo> info(n);
    std::vector<Dir> dirs(n, Dir::Neutral);
    // Scripts as they stand, with emoji sequences (joiners, skin tones, keycaps, flags) kept whole.
    for (size_t i = 0; i < n; ++i) {
        char32_t c = line[i];
        Script s = ScriptOf(c);
        bool nextIsEmojiSelector = i + 1 < n && line[i + 1] == 0xFE0F;
        // The selector turns the character before it into an emoji. For the keycap '1', 0xFE0F,
        // 0x20E3 the digit becomes Emoji here, and the other two then follow it through the test
        // below.
        if (s != Script::Emoji && nextIsEmojiSelector && c != 0x200D) s = Script::Emoji;
        // Relies on the previous entry being final already. Anything after a joiner that itself
        // belongs to an emoji is pulled in, so 0x2640 joins the sequence even without a selector;
        // a joiner between ordinary letters has no such effect.
        if (i > 0 && info[i - 1].script == Script::Emoji &&
            (ContinuesEmoji(c) || line[i - 1] == 0x200D || (c >= 0x1F1E6 && c <= 0x1F1FF)))
            s = Script::Emoji;
        if (c == 0x20E3 && i > 0 && info[i - 1].script == Script::Emoji) s = Script::Emoji;
        info[i].script = s;
        // A digit inside a keycap is neutral like other emoji, not a number.
        dirs[i] = IsDigit(c) && s != Script::Emoji ? Dir::Digit : DirOf(s);
    }
    // Marks take the script before them; spaces and punctuation the script before, else after.
    for (size_t i = 0; i < n; ++i)
        if (info[i].script == Script::Inherited && i > 0) {
            // Going left to right lets stacked marks pass the script along. The direction is
            // copied too: a mark left neutral between a Hebrew letter and a Latin one would take
            // the line's direction and could part from its letter.
            info[i].script = info[i - 1].script;
            dirs[i] = dirs[i - 1] == Dir::Digit ? Dir::Neutral : dirs[i - 1];
        }
    // Emoji neither lend their script nor reset last, so a space after "a" and an emoji still
    // becomes Latin.
    Script last = Script::Common;
    for (size_t i = 0; i < n; ++i) {
        Script& s = info[i].script;
        if (s == Script::Common || s == Script::Inherited) {
            if (last != Script::Common) s = last;
        } else if (s != Script::Emoji) {
            last = s;
        }
    }
    // After the forward pass only characters ahead of the first real script are still open, such
    // as an opening bracket before a Cyrillic word. With no script in the line they end up Common,
    // a leading mark included.
    Script next = Script::Common;
    for (size_t i = n; i-- > 0;) {
        Script& s = info[i].script;
        if (s == Script::Common || s == Script::Inherited)
            s = next;
        else if (s != Script::Emoji)
            next = s;
    }
    // Levels: letters by their direction, digits left to right above a right-to-left run, neutrals
    // from the strong letters on both sides (digits count as right-to-left for that), else the line's.
    const bool rtl = IsRightToLeftParagraph(line);
    const uint8_t base = rtl ? 1 : 0;
    // Starts as the line's direction, so a number opening a left-to-right line counts as
    // left-to-right text.
    Dir prevStrong = rtl ? Dir::R : Dir::L;
    for (size_t i = 0; i < n; ++i) {
        if (dirs[i] == Dir::L || dirs[i] == Dir::R) prevStrong = dirs[i];
        // In a left-to-right line, digits after Latin text simply join it at level 0. In "abc", a
        // Hebrew word, "12", the last strong letter is right to left, so the digits stay Digit and
        // get level 2.
        if (dirs[i] == Dir::Digit && prevStrong == Dir::L && !rtl) dirs[i] = Dir::L;
    }
    std::vector<Dir> resolved = dirs;
    for (size_t i = 0; i < n;) {
        if (dirs[i] != Dir::Neutral) {
            ++i;
            continue;
        }
        // From i up to j is a whole neutral stretch, so dirs[i - 1] and dirs[j], where they exist,
        // are not neutral.
        size_t j = i;
        while (j < n && dirs[j] == Dir::Neutral)
            ++j;
        auto side = [&](Dir d) { return d == Dir::Digit ? Dir::R : d; };
        // The ends of the line act as letters of the line's own direction.
        Dir before = i == 0 ? (rtl ? Dir::R : Dir::L) : side(dirs[i - 1]);
        Dir after = j == n ? (rtl ? Dir::R : Dir::L) : side(dirs[j]);
        // Example: in a left-to-right line, a space between two Hebrew words has R on both sides
        // and takes level 1, while a space between a Latin and a Hebrew word takes the line's
        // direction and level 0.
        Dir d = before == after ? before : (rtl ? Dir::R : Dir::L);
        for (size_t k = i; k < j; ++k)
            resolved[k] = d;
        i = j;
    }
    for (size_t i = 0; i < n; ++i) {
        switch (resolved[i]) {
        case Dir::R:
            info[i].level = 1;
            break;
        case Dir::Digit:
            info[i].level = 2;
            break;
        default:
            // Left-to-right text inside a right-to-left line needs an even level above 1, so that
            // it is turned back to reading order.
            info[i].level = base == 1 ? 2 : 0;
            break;
        }
    }
    return info;
}

// Returns, for each place from left to right, the index of the item shown there. Levels 1 1 1 2 2
// (two Hebrew letters, a space, "12") first become 0 1 2 4 3 at level 2, then 3 4 2 1 0 at level
// 1: the number stands at the left, still readable, and the letters run from the right.
std::vector<int> VisualOrder(const std::vector<uint8_t>& levels) {
    std::vector<int> order(levels.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    if (levels.empty()) return order;
    uint8_t highest = *std::max_element(levels.begin(), levels.end());
    // 255 stands for no odd level found; nothing runs right to left then, and the order stays as
    // it was.
    uint8_t lowestOdd = 255;
    for (uint8_t l : levels)
        if (l % 2 == 1) lowestOdd = std::min(lowestOdd, l);
    if (lowestOdd == 255) return order;
    // From the highest level down to the lowest odd one, reverse every stretch at that level or above.
    for (int level = highest; level >= lowestOdd; --level) {
        for (size_t i = 0; i < order.size();) {
            // Levels are looked up through order, because earlier rounds may already have moved
            // items.
            if (levels[order[i]] < level) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < order.size() && levels[order[j]] >= level)
                ++j;
            std::reverse(order.begin() + long(i), order.begin() + long(j));
            i = j;
        }
    }
    return order;
}

} // namespace engine::render
