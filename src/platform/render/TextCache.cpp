#include "platform/render/TextCache.h"

#include "platform/core/Log.h"
#include "platform/core/Utf8.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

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
}

bool TextCache::SetAssetRoot(const std::string& root) {
    Clear();
    for (auto& [key, font] : fonts_)
        TTF_CloseFont(font);
    fonts_.clear();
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

std::unique_ptr<TextTexture> TextCache::Build(const Key& key) {
    auto result = std::make_unique<TextTexture>();
    TTF_Font* font = Font(key.size, key.bold != 0);
    if (!font || key.text.empty()) return result;
    ++builds_;
    TTF_SetFontWrappedAlign(font, key.align == int(HAlign::Center)  ? TTF_WRAPPED_ALIGN_CENTER
                                  : key.align == int(HAlign::Right) ? TTF_WRAPPED_ALIGN_RIGHT
                                                                    : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(),
                                                          SDL_Color{255, 255, 255, 255}, Uint32(key.wrap));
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
    if (wrapWidth <= 0 && text.find('\n') == std::string_view::npos) {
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
