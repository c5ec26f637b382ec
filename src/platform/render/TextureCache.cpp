/*
 * Turns a path and a draw size into a texture, keeping one entry per path and rounded size. Get
 * answers from the entries or loads the picture, either on the spot or through a worker job whose
 * result waits in a mutex-guarded list until Pump uploads it. Workers touch only that list and
 * what their job captured; entries, counters and the renderer belong to the thread calling Get and
 * Pump. Clear raises a generation number, by which Pump recognises and frees results requested
 * earlier.
 */
#include "platform/render/TextureCache.h"

#include "platform/core/Log.h"
#include "platform/render/PictureDiskCache.h"
#include "platform/render/PictureLoader.h"
#include "platform/render/WorkerPool.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

namespace {

// The picture keeps its aspect when only one side is given.
void FitMissingSide(Vec2 native, int& w, int& h) {
    // With no known native size there is no aspect to follow, so the missing side stays zero.
    if (native.x <= 0 || native.y <= 0) return;
    // For a 200x100 picture, w = 50 and h = 0 give h = 25; the next test then finds both sides set
    // and does nothing.
    if (w > 0 && h <= 0) h = std::max(1, int(std::lround(w * native.y / native.x)));
    if (h > 0 && w <= 0) w = std::max(1, int(std::lround(h * native.x / native.y)));
}

// A positive cell gives a magenta and white checker with squares of that many pixels; zero or less
// gives a fully transparent texture. Returns null when SDL cannot make it, which callers wrap in a
// Texture all the same, so they still have an object to hand out.
SDL_Texture* SolidTexture(SDL_Renderer* renderer, int size, int cell) {
    if (!renderer) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    auto* px = static_cast<uint8_t*>(surface->pixels);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Rows are found by pitch because SDL may pad them beyond size * 4 bytes.
            uint8_t* p = px + y * surface->pitch + x * 4;
            if (cell <= 0) {
                p[0] = p[1] = p[2] = p[3] = 0; // clear
                continue;
            }
            bool magenta = ((x / cell) + (y / cell)) % 2 == 0;
            p[0] = 255;
            p[1] = magenta ? 0 : 255;
            p[2] = 255;
            p[3] = 255;
        }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    }
    return texture;
}

} // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

TextureCache::~TextureCache() {
    workers_.reset(); // waits for running jobs
    // Results never pumped are raw surfaces with no other owner. They can be freed without the
    // lock because the workers are gone by now.
    for (Finished& f : finished_)
        if (f.surface) SDL_FreeSurface(f.surface);
}

void TextureCache::SetAssetRoot(std::string path) {
    // Trailing slashes are dropped so that "data/" and "data" count as the same root and do not
    // empty the cache. A lone "/" is kept.
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\'))
        path.pop_back();
    if (path != root_) Clear();
    root_ = std::move(path);
}

void TextureCache::SetDiskCache(const std::string& folder, const std::string& build, uint64_t maxBytes) {
    // Running jobs hold their own reference to the old one.
    disk_ = folder.empty() ? nullptr : std::make_shared<PictureDiskCache>(folder, build, maxBytes);
}

// The pool is created once, so a later call with another thread count does not resize it.
// Switching off first brings in everything pending but keeps the workers, which then write disk
// copies for synchronous loads.
void TextureCache::SetAsync(bool async, int threads) {
    if (async && !workers_) workers_ = std::make_unique<WorkerPool>(threads);
    if (!async) FinishPending();
    async_ = async;
}

int TextureCache::QuantizeSize(int pixels) {
    if (pixels <= 0) return 0;
    if (pixels <= 64) return (pixels + 7) / 8 * 8;
    int step = 8;
    // The step doubles until at most 16 of them cover the size: 100 keeps step 8 and becomes 104,
    // while 200 needs step 16 and becomes 208.
    while (pixels > step * 16)
        step *= 2; // 65..128 -> 8, 129..256 -> 16, ...
    return std::min(4096, (pixels + step - 1) / step * step);
}

const Texture* TextureCache::Placeholder() {
    if (!placeholder_) placeholder_ = std::make_unique<Texture>(SolidTexture(renderer_, 32, 8), 32, 32, true);
    return placeholder_.get();
}

const Texture* TextureCache::Blank() {
    if (!blank_) blank_ = std::make_unique<Texture>(SolidTexture(renderer_, 1, 0), 1, 1);
    return blank_.get();
}

void TextureCache::ReportProblem(const std::string& path, const std::string& why) {
    // Keyed by path alone, so a broken picture asked for at several sizes is logged once until
    // Clear.
    if (reported_[path]) return;
    reported_[path] = true;
    Log::Warn("Picture '{}' could not be used ({}); showing a placeholder", path, why);
}

std::string TextureCache::FullPath(const std::string& path) const {
    return root_.empty() ? path : root_ + "/" + path;
}

Vec2 TextureCache::NativeSize(std::string_view pathView) {
    std::string path(pathView);
    if (auto it = nativeSizes_.find(path); it != nativeSizes_.end()) return it->second;
    Vec2 size = PictureLoader::NativeSize(FullPath(path));
    nativeSizes_[path] = size;
    return size;
}

// Takes over the surface and frees it whether or not the upload works. Null means failure, already
// reported.
std::unique_ptr<Texture> TextureCache::Upload(const std::string& path, SDL_Surface* surface,
                                              const std::string& error) {
    if (!surface) {
        ReportProblem(path, error.empty() ? std::string("unreadable") : error);
        return nullptr;
    }
    auto texture = Texture::FromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!texture) ReportProblem(path, "texture upload failed");
    return texture;
}

const Texture* TextureCache::Get(std::string_view pathView, int drawWidth, int drawHeight) {
    int w = 0, h = 0;
    // Other formats keep 0x0 in their key, so every draw size shares one entry.
    if (PictureLoader::IsSvgPath(pathView)) {
        w = std::max(0, drawWidth);
        h = std::max(0, drawHeight);
        // Runs when exactly one side is given, and before rounding, so the aspect comes from the
        // exact size: a 200x100 picture asked for at width 100 gets height 50, then becomes
        // 104x56.
        if ((w > 0) != (h > 0)) FitMissingSide(NativeSize(pathView), w, h);
        w = QuantizeSize(w);
        h = QuantizeSize(h);
    }
    // The view key lets a hit be found without building a string.
    auto it = entries_.find(KeyView{pathView, w, h});
    if (it != entries_.end()) {
        if (it->second.pending) return Standin(pathView);
        return it->second.texture ? it->second.texture.get() : Placeholder();
    }

    Key key{std::string(pathView), w, h};
    ++loads_;
    if (async_ && workers_) {
        // The pending entry goes in before the job is submitted, so asking again next frame finds
        // it instead of queuing a second job.
        entries_.emplace(key, Entry{nullptr, true});
        ++pending_;
        // Everything the job reads is captured by value, so a later change of root, disk cache or
        // generation does not reach it.
        workers_->Submit([this, key, full = FullPath(key.path), disk = disk_, generation = generation_] {
            PictureLoader::Result r = PictureLoader::Load(key.path, full, key.width, key.height, disk.get());
            std::lock_guard lock(finishedMutex_);
            finished_.push_back({key, generation, r.surface, std::move(r.error), r.fromDisk});
        });
        return Standin(key.path);
    }
    // Waiting for this picture, but not for its copy on disk: the workers (when there are) write it.
    const bool storeLater = workers_ != nullptr;
    PictureLoader::Result r =
        PictureLoader::Load(key.path, FullPath(key.path), w, h, disk_.get(), storeLater);
    if (r.fromDisk) ++diskHits_;
    // The worker needs its own copy because Upload below frees the original. If duplication fails,
    // the picture is still shown but not stored.
    if (r.toStore && r.surface) {
        // Shared, so a job dropped unstarted (the cache going away) still frees its copy.
        if (SDL_Surface* raw = SDL_DuplicateSurface(r.surface)) {
            std::shared_ptr<SDL_Surface> copy(raw, SDL_FreeSurface);
            workers_->Submit(
                [disk = disk_, source = r.source, w, h, copy] { disk->Write(source, w, h, copy.get()); });
        }
    }
    // A failure is remembered too, so a broken file is not re-read every frame.
    auto texture = Upload(key.path, r.surface, r.error);
    // This pointer survives the move into the entry below, since only the unique_ptr moves, not
    // the texture.
    Texture* result = texture.get();
    if (result) anySize_[key.path] = result;
    entries_.emplace(std::move(key), Entry{std::move(texture), false});
    return result ? result : Placeholder();
}

int TextureCache::Pump() {
    std::vector<Finished> done;
    {
        std::lock_guard lock(finishedMutex_);
        // Swapping the list out keeps the lock short, so workers can deliver more while these are
        // uploaded.
        done.swap(finished_);
    }
    int uploaded = 0;
    for (Finished& f : done) {
        // The key alone is not enough: after a Clear the same key may be pending again, perhaps
        // under another root, and an old result must not fill it.
        auto it = f.generation == generation_ ? entries_.find(f.key) : entries_.end();
        if (it == entries_.end() || !it->second.pending) {
            // Asked for before a Clear: nobody is waiting for it any more.
            if (f.surface) SDL_FreeSurface(f.surface);
            continue;
        }
        if (f.fromDisk) ++diskHits_;
        it->second.texture = Upload(f.key.path, f.surface, f.error);
        it->second.pending = false;
        if (it->second.texture) anySize_[f.key.path] = it->second.texture.get();
        // Failed pictures count as in too; their null texture makes Get show the placeholder.
        // Dropped results skip this because Clear already zeroed the count.
        --pending_;
        ++uploaded;
    }
    return uploaded;
}

void TextureCache::FinishPending() {
    if (workers_) workers_->Wait();
    Pump();
}

size_t TextureCache::MemoryBytes() const {
    size_t total = 0;
    for (auto& [key, entry] : entries_)
        if (entry.texture) total += entry.texture->Bytes();
    return total;
}

const Texture* TextureCache::Standin(std::string_view path) {
    auto it = anySize_.find(std::string(path));
    return it != anySize_.end() ? it->second : Blank();
}

// Invalidates the textures Get returned from entries, and with them the raw pointers in anySize_,
// so both maps are emptied together. The placeholder and blank textures survive. Jobs already
// submitted are not cancelled.
void TextureCache::Clear() {
    anySize_.clear();
    entries_.clear();
    nativeSizes_.clear();
    reported_.clear();
    pending_ = 0;
    ++generation_;
}

} // namespace engine::render
