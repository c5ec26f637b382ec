// Names in every script: the font chain, shaping, right-to-left runs and measuring the drawn text.
#include "platform/app/Backend.h"
#include "platform/core/DataPaths.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScriptRuns.h"
#include "platform/render/TextCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::render;
using engine::app::Backend;
using engine::app::BackendConfig;

namespace {

// The line as it reads on screen from left to right: runs reordered, right-to-left runs reversed.
std::u32string OnScreen(const std::u32string& line) {
    // AnalyseLine returns one entry per character, so info and line share the same index below.
    std::vector<CharInfo> info = AnalyseLine(line);
    std::vector<std::u32string> runs;
    std::vector<uint8_t> levels;
    for (size_t i = 0; i < line.size(); ++i) {
        // A run ends wherever the level changes. The i == 0 test opens the first run and keeps
        // info[i - 1] from reading before the start; an empty line makes no runs and gives an
        // empty result.
        if (i == 0 || info[i].level != info[i - 1].level) {
            runs.emplace_back();
            levels.push_back(info[i].level);
        }
        runs.back() += line[i];
    }
    std::u32string out;
    // VisualOrder takes one level per run, not per character, and gives run indexes from left to
    // right, so levels and runs must stay the same length.
    for (int r : VisualOrder(levels)) {
        std::u32string run = runs[size_t(r)];
        // An odd level means right to left. Reversal goes character by character, which would put
        // a combining mark before its base letter, so the right-to-left words in the table carry
        // none.
        if (levels[size_t(r)] % 2) run.assign(run.rbegin(), run.rend());
        out += run;
    }
    return out;
}

} // namespace

TEST(ScriptRunsTest, LinesReadInTheOrderOfTheirScripts) {
    // For "אב 12" the line runs right to left, so the word goes to the right and the number to the
    // left, but the digits keep their own order: "12 בא".
    struct Case {
        const char* name;
        std::u32string line, screen;
    } cases[] = {
        {"latin only", U"Zoë 12", U"Zoë 12"},
        {"hebrew in a latin line", U"abc אבג def", U"abc גבא def"},
        {"a right-to-left line", U"אבג abc", U"abc גבא"},
        {"digits read left to right", U"אב 12", U"12 בא"},
        {"digits after a right-to-left word", U"ab אב 12 cd", U"ab 12 בא cd"},
        {"arabic between other scripts", U"राज علي 李", U"राज يلع 李"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(OnScreen(c.line) == c.screen);
    }
    // Digits do not settle the direction; the first letter does. The Arabic letter after "12 "
    // makes the first line right to left, while the "A" of "Ali" makes the second left to right.
    EXPECT_TRUE(IsRightToLeftParagraph(U"12 علي"));
    EXPECT_FALSE(IsRightToLeftParagraph(U"Ali علي"));

    // Spaces take the script around them; emoji sequences (skin tone, joiner, selector) stay whole.
    std::vector<CharInfo> info = AnalyseLine(U"राज 👍🏽❤️👨‍👩‍👧");
    // The word before the space is three code points (letter, vowel sign, letter), so index 3 is
    // the space and the emoji start at 4.
    EXPECT_EQ(info[3].script, Script::Devanagari);
    for (size_t i = 4; i < info.size(); ++i)
        EXPECT_EQ(info[i].script, Script::Emoji) << i;
}

namespace {

class TextShapingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // One backend serves the whole suite, so its renderer and text cache carry over from test
        // to test.
        backend_ = new Backend();
        BackendConfig config;
        config.headless = true;
        config.audio = false;
        config.assetRoot = DataPaths::Assets();
        ASSERT_TRUE(backend_->Init(config));
    }
    static void TearDownTestSuite() {
        delete backend_;
        backend_ = nullptr;
    }
    Renderer& R() { return backend_->GetRenderer(); }

    // Bright pixels of `text` drawn white on black at the canvas's top-left, as a mask of `box`.
    std::vector<bool> Ink(const std::string& text, int size = 80, Rect box = {0, 0, 900, 200}) {
        // The frame is cleared on each call, so the mask holds this text alone. Left and top
        // alignment then give every text the same origin, which lets two masks be compared pixel
        // by pixel.
        R().BeginFrame(Color::Black());
        TextStyle style;
        style.size = size;
        style.hAlign = HAlign::Left;
        style.vAlign = VAlign::Top;
        R().DrawText(text, box, style);
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(R().ReadCanvas(rgba));
        std::vector<bool> mask(size_t(box.w * box.h), false);
        for (int y = 0; y < int(box.h); ++y)
            for (int x = 0; x < int(box.w); ++x) {
                // Canvas rows are kCanvasWidth pixels of four bytes, while mask rows are box.w
                // wide. The box's own x and y are not added, so the mask matches only a box placed
                // at the origin.
                const uint8_t* p = &rgba[(size_t(y) * kCanvasWidth + size_t(x)) * 4];
                // The three channels must sum to more than 288 of 765, an average above 96, so
                // faint smoothed edges do not count as ink.
                mask[size_t(y) * size_t(box.w) + size_t(x)] = p[0] + p[1] + p[2] > 3 * 96;
            }
        return mask;
    }
    static int Count(const std::vector<bool>& mask) {
        return int(std::count(mask.begin(), mask.end(), true));
    }

    static inline Backend* backend_ = nullptr;
};

} // namespace

TEST_F(TextShapingTest, EveryScriptDrawsRealGlyphsFromItsOwnFont) {
    TextCache& texts = R().Texts();
    ASSERT_TRUE(texts.HasFont());
    // A character no font has: the first font's empty box, once per character.
    const std::vector<bool> box = Ink("\xEE\x80\x80\xEE\x80\x80\xEE\x80\x80");
    // With a blank reference every text below would differ from it by its whole ink, and the
    // comparison would prove nothing.
    ASSERT_GT(Count(box), 0);
    struct Case {
        const char* name;
        std::string text;
        char32_t first;
        const char* font;
    } cases[] = {
        {"devanagari", "राज", U'र', "NotoSansDevanagari-Regular.ttf"},
        {"bengali", "রাজ", U'র', "NotoSansBengali-Regular.ttf"},
        {"arabic", "علي", U'ع', "NotoSansArabic-Regular.ttf"},
        {"urdu", "عمران", U'ع', "NotoSansArabic-Regular.ttf"},
        {"chinese", "李明", U'李', "NotoSansCJK-Regular.ttc"},
        {"latin stays first", "Zoë", U'Z', "DejaVuSans.ttf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(texts.FontFileFor(c.first), c.font);
        std::vector<bool> ink = Ink(c.text);
        EXPECT_GT(Count(ink), 200);
        int differ = 0;
        // A name drawn as three empty boxes would match the reference and give 0. Real glyphs must
        // differ in more than a quarter of their ink count: 2000 inked pixels need over 500
        // differences.
        for (size_t i = 0; i < ink.size(); ++i)
            differ += ink[i] != box[i];
        EXPECT_GT(differ, Count(ink) / 4) << "drawn as empty boxes";
    }
}

TEST_F(TextShapingTest, EmojiKeepTheirColoursWhateverTheTint) {
    TextCache& texts = R().Texts();
    EXPECT_EQ(texts.FontFileFor(U'😀'), "NotoColorEmoji.ttf");
    const TextTexture* t = texts.Get("😀", 60, false);
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->color, nullptr);
    EXPECT_NEAR(t->height, 70, 6); // scaled from its stored size to the text's

    R().BeginFrame(Color::Black());
    TextStyle style;
    style.size = 60;
    style.color = Color(0.2f, 0.2f, 0.2f); // a dark text colour must not darken the emoji
    // DrawText returns the area it covered. No alignment is set here, so the scan adds drawn.x and
    // drawn.y instead of assuming the origin.
    Rect drawn = R().DrawText("😀", {0, 0, 200, 100}, style);
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(R().ReadCanvas(rgba));
    int yellow = 0;
    for (int y = 0; y < int(drawn.h); ++y)
        for (int x = 0; x < int(drawn.w); ++x) {
            const uint8_t* p =
                &rgba[(size_t(y + int(drawn.y)) * kCanvasWidth + size_t(x + int(drawn.x))) * 4];
            // If the 0.2 tint were applied, a full channel of 255 would fall to 51, far below
            // these limits, and no pixel would count.
            yellow += p[0] > 180 && p[1] > 130 && p[2] < 100;
        }
    EXPECT_GT(yellow, 300);
}

TEST_F(TextShapingTest, ArabicJoinsAndReadsRightToLeft) {
    TextCache& texts = R().Texts();
    // Lam and alef join into one narrow ligature; standing alone they are two letters side by side.
    EXPECT_LT(texts.Measure("لا", 80, false).x,
              0.8f * (texts.Measure("ل", 80, false).x + texts.Measure("ا", 80, false).x));

    // A wide word then a one-stroke word: right to left, the first word is on the right.
    std::vector<bool> ink = Ink("ممممم ا");
    // These must equal the default box of Ink, because w is used as the row length when indexing
    // its mask.
    const int w = 900, h = 200;
    std::vector<bool> column(w, false);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            column[size_t(x)] = column[size_t(x)] || ink[size_t(y) * w + size_t(x)];
    std::vector<std::pair<int, int>> words; // inked stretches separated by a gap of 8 columns or more
    // The gap starts large so that the first inked column opens a word; otherwise words.back()
    // would be called on an empty list.
    for (int x = 0, gap = 1000; x < w; ++x) {
        if (!column[size_t(x)]) {
            ++gap;
            continue;
        }
        if (gap >= 8) words.push_back({x, x});
        words.back().second = x;
        gap = 0;
    }
    ASSERT_EQ(words.size(), 2u);
    // The stretches are stored from left to right, so the narrow single stroke, second in the
    // text, has to come first here.
    EXPECT_LT(words[0].second - words[0].first, words[1].second - words[1].first) << "left to right";
}

TEST_F(TextShapingTest, MeasuredSizeIsTheDrawnSize) {
    TextCache& texts = R().Texts();
    const std::string name = "राज علي 李 😀 Zoë";
    // Zero means no wrapping; 260 is narrow enough to force this name onto more than one line.
    for (int wrap : {0, 260}) {
        SCOPED_TRACE(wrap);
        Vec2 size = texts.Measure(name, 48, true, wrap);
        const TextTexture* t = texts.Get(name, 48, true, wrap);
        ASSERT_NE(t, nullptr);
        // Sizes are compared exactly: a layout that reserves room by Measure must get a texture of
        // just that size.
        EXPECT_EQ(size.x, float(t->width));
        EXPECT_EQ(size.y, float(t->height));
        if (wrap) {
            EXPECT_LE(size.x, float(wrap));
            // One line would be about one line height tall, so passing 1.5 shows that the text
            // really wrapped.
            EXPECT_GT(size.y, 1.5f * float(texts.LineHeight(48, true)));
        }
    }
}

TEST_F(TextShapingTest, MissingFallbackFontIsAWarningNotAFault) {
    // A separate cache keeps the broken font list away from the one the other tests share.
    TextCache cache(R().Sdl());
    std::vector<FontFace> fonts(2);
    fonts[0].file = "DejaVuSans.ttf";
    fonts[1].file = "NoSuchFont-Regular.ttf";
    fonts[1].scripts = {Script::Devanagari};
    ASSERT_TRUE(cache.SetAssetRoot(DataPaths::Assets(), fonts));
    // The count is taken after SetAssetRoot, so the one warning expected below comes from the
    // first text that needs the missing font, not from setting the list.
    int warnings = Log::WarningCount();
    EXPECT_NE(cache.Get("राज Ali", 40, false), nullptr); // the box glyph and the Latin name
    EXPECT_GT(cache.Measure("राज", 40, false).x, 0.0f);
    EXPECT_EQ(cache.FontFileFor(U'र'), "");
    EXPECT_EQ(Log::WarningCount(), warnings + 1); // once, not per text

    std::vector<FontFace> none(1);
    none[0].file = "NoSuchFont-Regular.ttf";
    // A missing fallback was accepted above, but with no usable font at all the call fails, and
    // the cache then returns null even for Latin text.
    EXPECT_FALSE(cache.SetAssetRoot(DataPaths::Assets(), none));
    EXPECT_EQ(cache.Get("Ali", 40, false), nullptr);
}
