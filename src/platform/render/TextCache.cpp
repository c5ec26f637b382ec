#include "platform/render/TextCache.h"

#include "platform/core/Log.h"
#include "platform/core/Utf8.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <tuple>

namespace engine::render {

namespace {

bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& out) {
    out.clear();
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    Sint64 size = SDL_RWsize(rw);
    if (size > 0) {
        out.resize(size_t(size));
        if (SDL_RWread(rw, out.data(), 1, out.size()) != out.size()) out.clear();
    }
    SDL_RWclose(rw);
    return !out.empty();
}

// A white coverage image widened by `radius` pixels in every direction (soft-edged disk), `radius`
// larger than the source on each side.
SDL_Surface* MakeOutline(SDL_Surface* source, int radius) {
    SDL_Surface* src = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0);
    if (!src) return nullptr;
    int w = src->w, h = src->h, ow = w + 2 * radius, oh = h + 2 * radius;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) {
        SDL_FreeSurface(src);
        return nullptr;
    }
    struct Offset {
        int dx, dy;
        float weight;
    };
    std::vector<Offset> disk;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            float d = std::sqrt(float(dx * dx + dy * dy));
            float weight = std::clamp(float(radius) + 0.5f - d, 0.0f, 1.0f);
            if (weight > 0) disk.push_back({dx, dy, weight});
        }
    std::vector<float> alpha(size_t(ow) * oh, 0.0f);
    const auto* sp = static_cast<const uint8_t*>(src->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float a = sp[y * src->pitch + x * 4 + 3] / 255.0f;
            if (a <= 0) continue;
            int cx = x + radius, cy = y + radius;
            for (const Offset& o : disk) {
                float& dst = alpha[size_t(cy + o.dy) * ow + (cx + o.dx)];
                dst = std::max(dst, a * o.weight);
            }
        }
    auto* op = static_cast<uint8_t*>(out->pixels);
    for (int y = 0; y < oh; ++y)
        for (int x = 0; x < ow; ++x) {
            uint8_t* p = op + y * out->pitch + x * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = uint8_t(std::lround(alpha[size_t(y) * ow + x] * 255.0f));
        }
    SDL_FreeSurface(src);
    return out;
}

// The fallback chain: fonts for the scripts the primary font does not set well, in the order they are
// tried for a character no script claims.
struct FallbackFace {
    const char* regular;
    const char* bold; // null: the regular face
    int index;        // face in a collection
    const char* script;
    bool rtl;
    bool bitmap; // fixed-size colour pictures, scaled to the text's size
};
enum Slot { kArabic, kDevanagari, kBengali, kCjk, kEmoji, kHebrew, kNoto, kSymbols, kSymbols2, kSlots };
constexpr FallbackFace kFaces[kSlots] = {
    {"NotoSansArabic-Regular.ttf", "NotoSansArabic-Bold.ttf", 0, "Arab", true, false},
    {"NotoSansDevanagari-Regular.ttf", "NotoSansDevanagari-Bold.ttf", 0, "Deva", false, false},
    {"NotoSansBengali-Regular.ttf", "NotoSansBengali-Bold.ttf", 0, "Beng", false, false},
    {"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 2, "Hani", false,
     false}, // face 2: simplified Chinese
    {"NotoColorEmoji.ttf", nullptr, 0, "Zyyy", false, true},
    {"NotoSansHebrew-Regular.ttf", "NotoSansHebrew-Bold.ttf", 0, "Hebr", true, false},
    {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf", 0, nullptr, false, false},
    {"NotoSansSymbols-Regular.ttf", "NotoSansSymbols-Bold.ttf", 0, nullptr, false, false},
    {"NotoSansSymbols2-Regular.ttf", nullptr, 0, nullptr, false, false},
};

// The fallback slot a character's script asks for; -1 when it has none of its own, -2 for characters
// that belong to whatever run they stand in (spaces, joiners, variation selectors, digits, marks).
int ScriptSlot(int cp) {
    if (cp == 0x200D || (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0x1F3FB && cp <= 0x1F3FF) || cp == 0x20E3)
        return -2;
    if (cp < 0x80) return (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') ? -1 : -2;
    if ((cp >= 0x0600 && cp <= 0x06FF) || (cp >= 0x0750 && cp <= 0x077F) || (cp >= 0x08A0 && cp <= 0x08FF) ||
        (cp >= 0xFB50 && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFF))
        return kArabic;
    if (cp >= 0x0590 && cp <= 0x05FF) return kHebrew;
    if (cp >= 0x0900 && cp <= 0x097F) return kDevanagari;
    if (cp >= 0x0980 && cp <= 0x09FF) return kBengali;
    if ((cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
        (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x3FFFF))
        return kCjk;
    if ((cp >= 0x1F000 && cp <= 0x1FAFF) || (cp >= 0x2600 && cp <= 0x27BF) || cp == 0x2B50 || cp == 0x2B55)
        return kEmoji;
    return -1;
}

bool IsRtl(int slot) {
    return slot >= 0 && kFaces[slot].rtl;
}

} // namespace

size_t TextCache::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<std::string>()(k.text);
    for (int v : {k.size, k.bold, k.wrap, k.align, k.outline})
        h = h * 1000003u ^ std::hash<int>()(v);
    return h;
}

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}

TextCache::~TextCache() {
    Clear();
    for (auto& [key, font] : fonts_)
        TTF_CloseFont(font);
    for (auto& [key, font] : fallbackFonts_)
        if (font) TTF_CloseFont(font);
}

bool TextCache::SetAssetRoot(const std::string& root) {
    Clear();
    for (auto& [key, font] : fonts_)
        TTF_CloseFont(font);
    fonts_.clear();
    for (auto& [key, font] : fallbackFonts_)
        if (font) TTF_CloseFont(font);
    fallbackFonts_.clear();
    fontFolder_ = root + "/fonts/";
    warnedNoFont_ = false;
    std::string regular = root + "/fonts/DejaVuSans.ttf";
    std::string bold = root + "/fonts/DejaVuSans-Bold.ttf";
    if (!ReadWholeFile(regular, regularData_)) {
        Log::Warn("Font '{}' not found: texts will not be drawn", regular);
        warnedNoFont_ = true;
        boldData_.clear();
        return false;
    }
    if (!ReadWholeFile(bold, boldData_))
        Log::Warn("Font '{}' not found: bold texts use the regular font", bold);
    return true;
}

TTF_Font* TextCache::Font(int size, bool bold) {
    if (regularData_.empty()) {
        if (!warnedNoFont_) {
            Log::Warn("No font loaded: texts will not be drawn");
            warnedNoFont_ = true;
        }
        return nullptr;
    }
    if (!TTF_WasInit()) return nullptr;
    size = std::clamp(size, 1, 1000);
    bold = bold && !boldData_.empty();
    auto key = std::make_pair(size, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const auto& data = bold ? boldData_ : regularData_;
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), int(data.size()));
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
    if (!font) Log::Warn("Font at size {} could not be opened: {}", size, TTF_GetError());
    fonts_[key] = font;
    return font;
}

int TextCache::LineHeight(int size, bool bold) {
    TTF_Font* font = Font(size, bold);
    return font ? TTF_FontLineSkip(font) : int(std::lround(size * 1.17f));
}

TTF_Font* TextCache::FallbackFont(int slot, int size, bool bold) {
    if (slot < 0 || slot >= kSlots || !TTF_WasInit()) return nullptr;
    const FallbackFace& face = kFaces[slot];
    bold = bold && face.bold;
    const auto key = std::make_tuple(slot, face.bitmap ? 0 : size, bold);
    if (auto it = fallbackFonts_.find(key); it != fallbackFonts_.end()) return it->second;
    const std::string path = fontFolder_ + (bold ? face.bold : face.regular);
    // Colour emoji come in one picture size; the run is scaled to the text afterwards.
    TTF_Font* font = TTF_OpenFontIndex(path.c_str(), face.bitmap ? 109 : size, face.index);
    if (!font && bold) font = TTF_OpenFontIndex((fontFolder_ + face.regular).c_str(), size, face.index);
    if (!font) {
        Log::Debug("fallback font {} is not there: {}", path, TTF_GetError());
    } else {
        if (face.script) TTF_SetFontScriptName(font, face.script);
        TTF_SetFontDirection(font, face.rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    }
    fallbackFonts_[key] = font;
    return font;
}

std::vector<TextCache::Run> TextCache::FallbackRuns(std::string_view text, int size, bool bold) {
    std::vector<Run> runs;
    TTF_Font* primary = Font(size, bold);
    if (!primary) return runs;
    bool needed = false;
    // Spaces and other characters of no script wait for the next letter: they join its run when it
    // continues the current one, and stand on their own between two runs of which one reads right to
    // left (so the space between an Arabic word and the next word stays between them).
    std::string pending;
    auto place = [&](int slot) {
        if (pending.empty()) return;
        const bool apart =
            !runs.empty() && runs.back().slot != slot && (IsRtl(runs.back().slot) || IsRtl(slot));
        if (runs.empty() || apart) {
            runs.push_back({-1, std::move(pending)});
        } else {
            runs.back().text += pending;
        }
        pending.clear();
    };
    for (size_t i = 0; i < text.size();) {
        const size_t at = i;
        const int cp = utf8::Decode(text, i);
        int slot = cp < 0 ? -1 : ScriptSlot(cp);
        if (slot >= 0 && !FallbackFont(slot, size, bold)) slot = -1; // not installed: the primary tries
        if (slot == -1 && cp > 0x7F && !TTF_GlyphIsProvided32(primary, Uint32(cp))) {
            for (int s = kNoto; s < kSlots && slot == -1; ++s)
                if (TTF_Font* f = FallbackFont(s, size, bold); f && TTF_GlyphIsProvided32(f, Uint32(cp)))
                    slot = s;
            for (int s : {int(kCjk), int(kEmoji)})
                if (TTF_Font* f = FallbackFont(s, size, bold);
                    slot == -1 && f && TTF_GlyphIsProvided32(f, Uint32(cp)))
                    slot = s;
        }
        if (slot >= 0) needed = true;
        if (slot == -2) {
            pending.append(text.substr(at, i - at));
            continue;
        }
        place(slot);
        if (runs.empty() || runs.back().slot != slot) runs.push_back({slot, {}});
        runs.back().text.append(text.substr(at, i - at));
    }
    place(-1);
    if (!needed) runs.clear();
    return runs;
}

SDL_Surface* TextCache::RenderRuns(const std::vector<Run>& runs, int size, bool bold) {
    TTF_Font* primary = Font(size, bold);
    struct Piece {
        SDL_Surface* surface;
        int ascent;
    };
    std::vector<Piece> pieces;
    const int primaryAscent = TTF_FontAscent(primary);
    int width = 0, ascent = primaryAscent, descent = -TTF_FontDescent(primary);
    for (const Run& run : runs) {
        TTF_Font* font = run.slot < 0 ? primary : FallbackFont(run.slot, size, bold);
        if (!font) font = primary;
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, run.text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) continue;
        int runAscent = TTF_FontAscent(font);
        if (run.slot >= 0 && kFaces[run.slot].bitmap && s->h > 0) {
            // Emoji pictures are scaled to the height of the primary font's line.
            const int h = TTF_FontHeight(primary);
            const int w = std::max(1, int(std::lround(double(s->w) * h / s->h)));
            SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
            if (scaled) {
                SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
                SDL_BlitScaled(s, nullptr, scaled, nullptr);
                SDL_FreeSurface(s);
                s = scaled;
            }
            runAscent = primaryAscent; // the picture fills the primary font's line box
        }
        pieces.push_back({s, runAscent});
        width += s->w;
        ascent = std::max(ascent, runAscent);
        descent = std::max(descent, s->h - runAscent);
    }
    if (pieces.empty()) return nullptr;
    // Runs follow the text's direction: right to left when its first strong letter is.
    bool rtl = false;
    for (const Run& run : runs)
        if (run.slot != -1 || std::any_of(run.text.begin(), run.text.end(), [](char c) {
                return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c & 0x80);
            })) {
            rtl = IsRtl(run.slot);
            break;
        }
    if (rtl) std::reverse(pieces.begin(), pieces.end());
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), ascent + descent, 32, SDL_PIXELFORMAT_RGBA32);
    int x = 0;
    for (Piece& p : pieces) {
        if (out) {
            SDL_SetSurfaceBlendMode(p.surface, SDL_BLENDMODE_NONE);
            SDL_Rect at{x, ascent - p.ascent, p.surface->w, p.surface->h};
            SDL_BlitSurface(p.surface, nullptr, out, &at);
        }
        x += p.surface->w;
        SDL_FreeSurface(p.surface);
    }
    return out;
}

std::unique_ptr<TextTexture> TextCache::Build(const Key& key) {
    auto result = std::make_unique<TextTexture>();
    TTF_Font* font = Font(key.size, key.bold != 0);
    if (!font || key.text.empty()) return result;
    ++builds_;
    TTF_SetFontWrappedAlign(font, key.align == int(HAlign::Center)  ? TTF_WRAPPED_ALIGN_CENTER
                                  : key.align == int(HAlign::Right) ? TTF_WRAPPED_ALIGN_RIGHT
                                                                    : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Surface* surface = nullptr;
    if (key.text.find('\n') == std::string::npos) {
        std::vector<Run> runs = FallbackRuns(key.text, key.size, key.bold != 0);
        if (!runs.empty()) surface = RenderRuns(runs, key.size, key.bold != 0);
    }
    if (!surface)
        surface = TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), SDL_Color{255, 255, 255, 255},
                                                 Uint32(key.wrap));
    if (!surface) {
        // Nothing visible (only zero-width characters) is not a problem worth a warning.
        Log::Debug("Text not rendered: {}", TTF_GetError());
        return result;
    }
    result->width = surface->w;
    result->height = surface->h;
    result->fill = Texture::FromSurface(renderer_, surface);
    if (key.outline > 0) {
        if (SDL_Surface* outline = MakeOutline(surface, key.outline)) {
            result->outline = Texture::FromSurface(renderer_, outline);
            result->outlinePad = key.outline;
            SDL_FreeSurface(outline);
        }
    }
    SDL_FreeSurface(surface);
    return result;
}

const TextTexture* TextCache::Get(std::string_view text, int size, bool bold, int wrapWidth, HAlign lineAlign,
                                  int outline) {
    if (text.empty()) return nullptr;
    Key key{std::string(text),
            std::clamp(size, 1, 1000),
            bold ? 1 : 0,
            std::max(0, wrapWidth),
            wrapWidth > 0 || text.find('\n') != std::string_view::npos ? int(lineAlign) : 0,
            std::clamp(outline, 0, 32)};
    if (auto it = entries_.find(key); it != entries_.end()) {
        lru_.splice(lru_.begin(), lru_, it->second.lru);
        return it->second.texture.fill ? &it->second.texture : nullptr;
    }
    if (!Font(key.size, key.bold != 0)) return nullptr; // no font: nothing drawn, nothing cached
    auto built = Build(key);
    // A text with nothing visible is cached too (as empty), so it is not rebuilt every frame.
    lru_.push_front(key);
    Entry entry;
    entry.bytes = (built->fill ? built->fill->Bytes() : 0) + (built->outline ? built->outline->Bytes() : 0);
    entry.texture = std::move(*built);
    entry.lru = lru_.begin();
    bytes_ += entry.bytes;
    auto [it, inserted] = entries_.emplace(key, std::move(entry));
    EvictOverBudget(key);
    return it->second.texture.fill ? &it->second.texture : nullptr;
}

void TextCache::EvictOverBudget(const Key& keep) {
    while (bytes_ > budget_ && !lru_.empty()) {
        const Key& victim = lru_.back();
        if (victim == keep) break;
        auto it = entries_.find(victim);
        if (it != entries_.end()) {
            bytes_ -= it->second.bytes;
            entries_.erase(it);
        }
        lru_.pop_back();
        ++generation_;
    }
}

Vec2 TextCache::Measure(std::string_view text, int size, bool bold, int wrapWidth) {
    if (text.empty()) return {0, float(LineHeight(size, bold))};
    TTF_Font* font = Font(size, bold);
    if (!font) return {0.55f * size * float(utf8::CodepointCount(text)), float(LineHeight(size, bold))};
    if (wrapWidth <= 0 && text.find('\n') == std::string_view::npos &&
        FallbackRuns(text, size, bold).empty()) {
        int w = 0, h = 0;
        std::string s(text);
        if (TTF_SizeUTF8(font, s.c_str(), &w, &h) == 0) return {float(w), float(h)};
    }
    const TextTexture* t = Get(text, size, bold, wrapWidth);
    return t ? Vec2{float(t->width), float(t->height)} : Vec2{0, float(LineHeight(size, bold))};
}

void TextCache::SetMemoryBudget(size_t bytes) {
    budget_ = bytes;
    if (!lru_.empty()) EvictOverBudget(lru_.front());
}

void TextCache::Clear() {
    if (!entries_.empty()) ++generation_;
    entries_.clear();
    lru_.clear();
    bytes_ = 0;
}

} // namespace engine::render
