#pragma once
// Text rasterised with the game font and kept as textures.
//
// A text texture is keyed by (string, size, weight, wrap width, line alignment, outline thickness) and
// is built once; colour and alpha are applied as a tint when drawing, so a colour change or a fade does
// not rebuild it. Glyphs are rendered white; the outline (when asked for) is a second white texture
// made by widening the glyph coverage. Least recently used entries are evicted beyond a memory budget.
// Input is UTF-8. A one-line text in other scripts is set in fallback fonts from the same folder
// (Noto: Arabic and Urdu, Devanagari, Bengali, Chinese, Japanese and Korean, colour emoji, symbols),
// each run shaped with its script and direction (joined Arabic, right to left); runs follow the
// direction of the text's first strong letter. Characters no font has come out as the primary font's
// missing-glyph box.
#include "platform/core/Math.h"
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
#include <tuple>
#include <unordered_map>
#include <vector>

namespace engine::render {

struct TextTexture {
    std::unique_ptr<Texture> fill;    // white glyphs, nullptr for empty text
    std::unique_ptr<Texture> outline; // white widened glyphs, `outlinePad` larger on every side
    int outlinePad = 0;
    int width = 0, height = 0; // size of the text block (the fill)
};

class TextCache {
public:
    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Fonts are read from <root>/fonts/DejaVuSans.ttf and DejaVuSans-Bold.ttf. Returns false (and logs
    // once) when the regular font is missing; text then draws nothing and measures approximately.
    bool SetAssetRoot(const std::string& root);
    bool HasFont() const { return !regularData_.empty(); }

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

    TTF_Font* Font(int size, bool bold);
    // A fallback font of the chain (see TextCache.cpp) at this size, or null when it is not installed.
    TTF_Font* FallbackFont(int slot, int size, bool bold);
    // The run of fonts a one-line text needs beyond the primary font (empty: the primary does it all).
    struct Run {
        int slot; // -1: the primary font
        std::string text;
    };
    std::vector<Run> FallbackRuns(std::string_view text, int size, bool bold);
    SDL_Surface* RenderRuns(const std::vector<Run>& runs, int size, bool bold);
    std::unique_ptr<TextTexture> Build(const Key& key);
    void EvictOverBudget(const Key& keep);

    SDL_Renderer* renderer_;
    std::vector<unsigned char> regularData_, boldData_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::string fontFolder_;
    std::map<std::tuple<int, int, bool>, TTF_Font*> fallbackFonts_; // (slot, size, bold)
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::list<Key> lru_; // front = most recently used
    size_t bytes_ = 0;
    size_t budget_ = 48u << 20;
    int builds_ = 0;
    uint64_t generation_ = 0;
    bool warnedNoFont_ = false;
};

} // namespace engine::render
