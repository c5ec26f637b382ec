#pragma once
// Turns a picture file into pixels, on whichever thread asks: reads the file once, looks in the disk
// cache, else rasterises (SVG) or decodes (PNG) it and stores the result for the next run. Nothing
// here touches the renderer, so the texture cache runs it on its worker threads and on the main
// thread alike, with the same pixels either way.
#include "platform/core/Math.h"
#include "platform/render/PictureDiskCache.h"

#include <SDL.h>

#include <string>
#include <string_view>

namespace engine::render {

class PictureLoader {
public:
    struct Result {
        SDL_Surface* surface = nullptr; // the caller frees it; null on failure
        std::string error;              // why there is no surface
        bool fromDisk = false;          // read from the disk cache
        // Rasterised, and to be stored in the disk cache by the caller (when it asked to store later).
        bool toStore = false;
        PictureDiskCache::Source source;
    };

    // Source files larger than this are refused (ours are a few KB).
    static constexpr size_t kMaxSourceBytes = 32u << 20;

    // `path` names the picture under the asset folder (messages, cache entries), `fullPath` is the
    // file. For SVG, (width, height) is the rasterisation size (0, 0: the document's own size); a
    // size of another aspect than the document's is covered, so the picture is only ever scaled
    // down when drawn. PNG ignores the size.
    // With `storeLater`, a picture rasterised is not written to `disk` here but marked toStore.
    static Result Load(const std::string& path, const std::string& fullPath, int width, int height,
                       PictureDiskCache* disk, bool storeLater = false);
    // The picture's own size in pixels; {0, 0} when it cannot be read.
    static Vec2 NativeSize(const std::string& fullPath);
    // An SVG document's size as the rasteriser sees it, from the root element's width and height
    // (plain or "px" numbers), else its viewBox; {0, 0} when the text does not say.
    static Vec2 SvgDocumentSize(std::string_view text);
    static bool IsSvgPath(std::string_view path);
};

} // namespace engine::render
