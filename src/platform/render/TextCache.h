#pragma once
// Text shaped with a chain of fonts, rasterised and kept as textures.
//
// A text texture is keyed by (string, size, weight, wrap width, line alignment, outline thickness) and
// is built once; colour and alpha are applied as a tint when drawing, so a colour change or a fade does
// not rebuild it. Glyphs are rendered white; the outline (when asked for) is a second white texture
// made by widening the glyph coverage. Coloured glyphs (emoji) go to a third texture drawn untinted.
// Least recently used entries are evicted beyond a memory budget.
//
// Input is UTF-8. Each line is split into runs by script, direction and the font that has the glyphs
// (see FontList.h); every run is shaped on its own (joining, reordering and marks), right-to-left runs
// read right to left, and the runs are joined on a common baseline. Measuring lays out the same runs
// without drawing them, so a measured width is the drawn width. Characters no font has come out as
// the first font's missing-glyph box.
#include "platform/core/Math.h"
#include "platform/render/FontList.h"
#include "platform/render/TextStyle.h"
#include "platform/render/Texture.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::render {

struct TextTexture {
    std::unique_ptr<Texture> fill;    // white glyphs, nullptr for empty text
    std::unique_ptr<Texture> outline; // white widened glyphs, `outlinePad` larger on every side
    std::unique_ptr<Texture> color;   // coloured glyphs at the fill's place and size, or nullptr
    int outlinePad = 0;
    int width = 0, height = 0; // size of the text block (the fill)
};

class TextCache {
public:
    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Fonts are read from <root>/fonts/ as the font list names them. Returns false (and logs once) when
    // the first font is missing; text then draws nothing and measures approximately. A missing fallback
    // font is a warning: its characters fall to the next font that has them.
    bool SetAssetRoot(const std::string& root, std::vector<FontFace> fonts = DefaultFontList());
    bool HasFont() const { return primaryOk_; }
    // The file of the font that draws `codepoint` standing alone (empty when no font has it), for
    // tests and diagnostics.
    std::string FontFileFor(char32_t codepoint);

    // The cached texture for a text; built on a miss. wrapWidth 0 means one line per '\n'-free run.
    const TextTexture* Get(std::string_view text, int size, bool bold, int wrapWidth = 0,
                           HAlign lineAlign = HAlign::Left, int outline = 0);
    // The block size of a text without drawing it (wrapped texts are built to be measured).
    Vec2 Measure(std::string_view text, int size, bool bold, int wrapWidth = 0);
    int LineHeight(int size, bool bold);

    // Number of texts rasterised so far (every cache miss): repeated draws of the same text do not add
    // to it.
    int BuildCount() const { return builds_; }
    // Changes whenever an entry is dropped (evicted or cleared). A pointer returned by Get stays valid
    // as long as this value is unchanged.
    uint64_t Generation() const { return generation_; }
    size_t EntryCount() const { return entries_.size(); }
    size_t MemoryBytes() const { return bytes_; }
    void SetMemoryBudget(size_t bytes);
    size_t MemoryBudget() const { return budget_; }
    void Clear();

private:
    struct Key {
        std::string text;
        int size, bold, wrap, align, outline;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        TextTexture texture;
        size_t bytes = 0;
        std::list<Key>::iterator lru;
    };

    struct Face {
        FontFace desc;
        bool tried = false, missing = false, boldMissing = false;
        bool fixedSize = false; // a bitmap font with one size: scaled to the size asked for
        std::map<std::pair<int, bool>, TTF_Font*> fonts;
    };
    struct Run {
        std::string text;
        int face = 0;
        Script script = Script::Common;
        bool rtl = false;
        int width = 0, ascent = 0, descent = 0;
        float scale = 1; // fixed-size faces: drawn size / rasterised size
    };
    struct Line {
        std::vector<Run> runs; // in order on screen, left to right
        int width = 0, ascent = 0, descent = 0;
    };
    struct Layout {
        std::vector<Line> lines;
        int width = 0, height = 0;
    };

    TTF_Font* Font(int size, bool bold); // the first face
    TTF_Font* FaceFont(int face, int size, bool bold);
    bool FaceHas(int face, char32_t c);
    int PickFace(char32_t c, Script script, int previous);
    void ShapeRun(Run& run, int size, bool bold);
    void LayoutParagraph(const std::u32string& text, int size, bool bold, int wrap, Layout& out);
    Line MakeLine(const std::u32string& text, const std::vector<CharInfo>& info,
                  const std::vector<int>& faces, size_t begin, size_t end, int size, bool bold);
    Layout MakeLayout(std::string_view text, int size, bool bold, int wrap);
    std::unique_ptr<TextTexture> Build(const Key& key);
    void EvictOverBudget(const Key& keep);
    void CloseFonts();

    SDL_Renderer* renderer_;
    std::string fontDir_;
    std::vector<Face> faces_;
    bool primaryOk_ = false;
    std::unordered_map<uint64_t, int> faceFor_; // (codepoint, script) -> face, -1 for none
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::list<Key> lru_; // front = most recently used
    size_t bytes_ = 0;
    size_t budget_ = 48u << 20;
    int builds_ = 0;
    uint64_t generation_ = 0;
    bool warnedNoFont_ = false;
};

} // namespace engine::render
