#include "platform/render/TextureCache.h"

#include "platform/core/Log.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace engine::render {

namespace {

bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
    if (s.size() < suffix.size()) return false;
    for (size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower((unsigned char)s[s.size() - suffix.size() + i]) !=
            std::tolower((unsigned char)suffix[i]))
            return false;
    return true;
}

// The picture keeps its aspect when only one side is given.
void FitMissingSide(Vec2 native, int& w, int& h) {
    if (native.x <= 0 || native.y <= 0) return;
    if (w > 0 && h <= 0) h = std::max(1, int(std::lround(w * native.y / native.x)));
    if (h > 0 && w <= 0) w = std::max(1, int(std::lround(h * native.x / native.y)));
}

} // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

TextureCache::~TextureCache() = default;

void TextureCache::SetAssetRoot(std::string path) {
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\'))
        path.pop_back();
    if (path != root_) Clear();
    root_ = std::move(path);
}

int TextureCache::QuantizeSize(int pixels) {
    if (pixels <= 0) return 0;
    if (pixels <= 64) return (pixels + 7) / 8 * 8;
    int step = 8;
    while (pixels > step * 16)
        step *= 2; // 65..128 -> 8, 129..256 -> 16, ...
    return std::min(4096, (pixels + step - 1) / step * step);
}

const Texture* TextureCache::Placeholder() {
    if (placeholder_) return placeholder_.get();
    constexpr int kSize = 32, kCell = 8;
    SDL_Texture* texture = nullptr;
    if (renderer_) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface) {
            auto* px = static_cast<uint8_t*>(surface->pixels);
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x) {
                    uint8_t* p = px + y * surface->pitch + x * 4;
                    bool magenta = ((x / kCell) + (y / kCell)) % 2 == 0;
                    p[0] = 255;
                    p[1] = magenta ? 0 : 255;
                    p[2] = 255;
                    p[3] = 255;
                }
            texture = SDL_CreateTextureFromSurface(renderer_, surface);
            SDL_FreeSurface(surface);
        }
        if (texture) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        }
    }
    placeholder_ = std::make_unique<Texture>(texture, kSize, kSize, true);
    return placeholder_.get();
}

void TextureCache::ReportProblem(const std::string& path, const std::string& why) {
    if (reported_[path]) return;
    reported_[path] = true;
    Log::Warn("Picture '{}' could not be used ({}); showing a placeholder", path, why);
}

Vec2 TextureCache::NativeSize(std::string_view pathView) {
    std::string path(pathView);
    if (auto it = nativeSizes_.find(path); it != nativeSizes_.end()) return it->second;
    Vec2 size{0, 0};
    std::string full = root_.empty() ? path : root_ + "/" + path;
    if (SDL_Surface* surface = IMG_Load(full.c_str())) {
        size = {float(surface->w), float(surface->h)};
        SDL_FreeSurface(surface);
    }
    nativeSizes_[path] = size;
    return size;
}

std::unique_ptr<Texture> TextureCache::Load(const std::string& path, int width, int height) {
    ++loads_;
    std::string full = root_.empty() ? path : root_ + "/" + path;
    SDL_RWops* rw = SDL_RWFromFile(full.c_str(), "rb");
    if (!rw) {
        ReportProblem(path, "file not found");
        return nullptr;
    }
    SDL_Surface* surface = nullptr;
    if (EndsWithNoCase(path, ".svg")) {
        if (!IMG_isSVG(rw)) {
            SDL_RWclose(rw);
            ReportProblem(path, "not an SVG document");
            return nullptr;
        }
        // The rasteriser keeps the picture's aspect; for a stretched draw, rasterise large enough to
        // cover both sides (within reason) so the picture is scaled down, never up.
        int rasterW = width, rasterH = height;
        Vec2 native = NativeSize(path);
        if (width > 0 && height > 0 && native.x > 0 && native.y > 0) {
            float sx = width / native.x, sy = height / native.y;
            float s = std::min(std::max(sx, sy), 4 * std::min(sx, sy));
            rasterW = std::min(4096, int(std::lround(native.x * s)));
            rasterH = std::min(4096, int(std::lround(native.y * s)));
        }
        surface = IMG_LoadSizedSVG_RW(rw, rasterW, rasterH);
        SDL_RWclose(rw);
    } else {
        surface = IMG_Load_RW(rw, 1);
    }
    if (!surface || surface->w <= 0 || surface->h <= 0) {
        ReportProblem(path, surface ? std::string("empty picture") : std::string(IMG_GetError()));
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    auto texture = Texture::FromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!texture) ReportProblem(path, "texture upload failed");
    return texture;
}

const Texture* TextureCache::Get(std::string_view pathView, int drawWidth, int drawHeight) {
    bool svg = EndsWithNoCase(pathView, ".svg");
    int w = 0, h = 0;
    if (svg) {
        w = std::max(0, drawWidth);
        h = std::max(0, drawHeight);
        if ((w > 0) != (h > 0)) {
            std::string path(pathView);
            FitMissingSide(NativeSize(path), w, h);
        }
        w = QuantizeSize(w);
        h = QuantizeSize(h);
    }
    auto it = entries_.find(std::make_tuple(pathView, w, h));
    if (it != entries_.end()) return it->second ? it->second.get() : Placeholder();

    std::string path(pathView);
    auto texture = Load(path, w, h);
    // A failure is remembered too, so a broken file is not re-read every frame.
    Texture* result = texture.get();
    entries_.emplace(Key{path, w, h}, std::move(texture));
    return result ? result : Placeholder();
}

size_t TextureCache::MemoryBytes() const {
    size_t total = 0;
    for (auto& [key, texture] : entries_)
        if (texture) total += texture->Bytes();
    return total;
}

void TextureCache::Clear() {
    entries_.clear();
    nativeSizes_.clear();
    reported_.clear();
}

} // namespace engine::render
