#pragma once
// Pictures from the asset folder, loaded on first use and kept.
//
// Paths are relative to the asset root ("art/button.svg"). SVG files are rasterised at the pixel size
// they are drawn, rounded up to a size step so that an animated size reuses a handful of entries; PNG
// files are loaded once at their own size. A missing or broken file logs one warning and yields a
// magenta/white checker, so a mistake is visible on screen and never fatal.
//
// Two ways to load. Synchronous (the default): Get rasterises a new picture before it returns, so
// the frame that asks for it shows it (headless runs and screenshots). Asynchronous (SetAsync): Get
// hands a new picture to worker threads and returns a blank picture until it is in; Pump, on the
// main thread, uploads what the workers finished. Either way the pixels are the same, and with a disk
// cache (SetDiskCache) a picture rasterised once is read back on the next run.
#include "platform/core/Math.h"
#include "platform/render/Texture.h"

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::render {

class PictureDiskCache;
class WorkerPool;

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    void SetAssetRoot(std::string path);
    const std::string& AssetRoot() const { return root_; }

    // Keeps rasterised pictures in `folder` between runs; `build` names this build of the program
    // (entries of another build are not used). An empty folder turns the disk cache off.
    void SetDiskCache(const std::string& folder, const std::string& build, uint64_t maxBytes = 128ull << 20);
    PictureDiskCache* DiskCache() { return disk_.get(); }
    // On: new pictures are rasterised on worker threads (`threads` <= 0: by the machine's cores).
    void SetAsync(bool async, int threads = 0);
    bool IsAsync() const { return async_; }

    // Never null. For SVG, (drawWidth, drawHeight) is the size in canvas pixels it will be drawn at;
    // zero for either keeps the picture's aspect from the other, both zero means its own size.
    // PNG ignores the size. Asynchronous, a picture not in yet is the same picture at another size
    // when one is in (scaled for a few frames), else a blank (transparent) one.
    const Texture* Get(std::string_view path, int drawWidth = 0, int drawHeight = 0);
    // The picture's own size in pixels (an SVG's document size); {0, 0} when it cannot be read.
    Vec2 NativeSize(std::string_view path);

    // Uploads the pictures the workers finished (main thread). Returns how many came in.
    int Pump();
    // Pictures asked for and not in yet.
    int Pending() const { return pending_; }
    // Waits for every picture asked for and uploads them.
    void FinishPending();

    const Texture* Placeholder();
    // What Get returns for a picture still being rasterised.
    const Texture* Blank();
    // The rasterisation size used for a drawn size: multiples of 8 up to 64 px, then steps of at most
    // 1/8 of the size (each octave has eight steps), capped at 4096.
    static int QuantizeSize(int pixels);

    size_t EntryCount() const { return entries_.size(); }
    // Files decoded so far (cache misses that touched the disk).
    int LoadCount() const { return loads_; }
    // Of those, pictures read back from the disk cache instead of rasterised.
    int DiskHits() const { return diskHits_; }
    size_t MemoryBytes() const;
    void Clear();

private:
    struct Key {
        std::string path;
        int width, height;
    };
    struct KeyView {
        std::string_view path;
        int width, height;
    };
    struct KeyLess {
        using is_transparent = void;
        template <class A, class B> bool operator()(const A& a, const B& b) const {
            if (a.width != b.width) return a.width < b.width;
            if (a.height != b.height) return a.height < b.height;
            return std::string_view(a.path) < std::string_view(b.path);
        }
    };
    struct Entry {
        std::unique_ptr<Texture> texture; // null: failed (the placeholder is shown) or pending
        bool pending = false;
    };
    // A finished job, waiting for its upload on the main thread.
    struct Finished {
        Key key;
        uint64_t generation;
        SDL_Surface* surface;
        std::string error;
        bool fromDisk;
    };

    std::unique_ptr<Texture> Upload(const std::string& path, SDL_Surface* surface, const std::string& error);
    void ReportProblem(const std::string& path, const std::string& why);
    // What a pending picture shows meanwhile.
    const Texture* Standin(std::string_view path);
    std::string FullPath(const std::string& path) const;

    SDL_Renderer* renderer_;
    std::string root_;
    std::map<Key, Entry, KeyLess> entries_;
    std::unordered_map<std::string, Vec2> nativeSizes_;
    std::unordered_map<std::string, const Texture*> anySize_; // the last size of each picture in
    std::unordered_map<std::string, bool> reported_;
    std::unique_ptr<Texture> placeholder_, blank_;
    std::shared_ptr<PictureDiskCache> disk_;
    bool async_ = false;
    int loads_ = 0, diskHits_ = 0, pending_ = 0;
    uint64_t generation_ = 0; // bumped by Clear: jobs of an older generation are dropped

    std::mutex finishedMutex_;
    std::vector<Finished> finished_;
    // Last: destroyed first, so no job outlives what it writes to.
    std::unique_ptr<WorkerPool> workers_;
};

} // namespace engine::render
