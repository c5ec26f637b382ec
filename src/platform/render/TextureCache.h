#pragma once
// Pictures from the asset folder, loaded on first use and kept.
//
// Paths are relative to the asset root ("art/button.svg"). SVG files are rasterised at the pixel size
// they are drawn, rounded up to a size step so that an animated size reuses a handful of entries; PNG
// files are loaded once at their own size. A missing or broken file logs one warning and yields a
// magenta/white checker, so a mistake is visible on screen and never fatal.
#include "platform/core/Math.h"
#include "platform/render/Texture.h"

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

namespace engine::render {

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    void SetAssetRoot(std::string path);
    const std::string& AssetRoot() const { return root_; }

    // Never null. For SVG, (drawWidth, drawHeight) is the size in canvas pixels it will be drawn at;
    // zero for either keeps the picture's aspect from the other, both zero means its own size.
    // PNG ignores the size.
    const Texture* Get(std::string_view path, int drawWidth = 0, int drawHeight = 0);
    // The picture's own size in pixels (an SVG's document size); {0, 0} when it cannot be read.
    Vec2 NativeSize(std::string_view path);

    const Texture* Placeholder();
    // The rasterisation size used for a drawn size: multiples of 8 up to 64 px, then steps of at most
    // 1/8 of the size (each octave has eight steps), capped at 4096.
    static int QuantizeSize(int pixels);

    size_t EntryCount() const { return entries_.size(); }
    // Files decoded so far (cache misses that touched the disk).
    int LoadCount() const { return loads_; }
    size_t MemoryBytes() const;
    void Clear();

private:
    using Key = std::tuple<std::string, int, int>;
    std::unique_ptr<Texture> Load(const std::string& path, int width, int height);
    void ReportProblem(const std::string& path, const std::string& why);

    SDL_Renderer* renderer_;
    std::string root_;
    std::map<Key, std::unique_ptr<Texture>, std::less<>> entries_;
    std::unordered_map<std::string, Vec2> nativeSizes_;
    std::unordered_map<std::string, bool> reported_;
    std::unique_ptr<Texture> placeholder_;
    int loads_ = 0;
};

} // namespace engine::render
