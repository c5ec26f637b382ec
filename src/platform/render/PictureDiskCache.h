#pragma once
// Rasterised pictures kept on disk between runs, so a second start reads pixels instead of parsing
// and rasterising SVG again.
//
// One file an entry, "<hash of path and size>.px" in the cache folder, holding a header (the build,
// the source path, the source file's size and content hash, the requested size), the RGBA pixels and
// a checksum of all of it. An entry is used only when every field matches the picture asked for, so
// a changed source file or another build reads as a miss, and a damaged or cut-short file is
// ignored with a warning and written again. A file "build" in the folder names the build that wrote
// the entries; another build empties the folder first. Writes go through AtomicFile (a crash leaves
// the old entry or the new one). The folder is bounded: once its entries pass the byte limit the
// least recently used ones are removed until a quarter of the limit is free.
//
// Read and Write may be called from any thread at once, as long as two threads never write the
// same entry (the texture cache asks for each picture once).
#include <SDL.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

namespace engine::render {

class PictureDiskCache {
public:
    // What a picture was made from: its path under the asset folder and its bytes' fingerprint.
    struct Source {
        std::string path;
        uint64_t size = 0;
        uint64_t hash = 0;
    };

    static constexpr uint64_t kDefaultMaxBytes = 128ull << 20;

    // `build` names the program build (a different one invalidates every entry).
    PictureDiskCache(std::string folder, std::string build, uint64_t maxBytes = kDefaultMaxBytes);

    const std::string& Folder() const { return folder_; }
    const std::string& Build() const { return build_; }

    // An RGBA32 surface with the entry's pixels, or nullptr (a miss; a damaged entry is logged).
    SDL_Surface* Read(const Source& source, int width, int height);
    // Stores `pixels` (any format; converted to RGBA32) for the picture. False when it could not
    // be written (logged); the game goes on without the entry.
    bool Write(const Source& source, int width, int height, SDL_Surface* pixels);

    // The entry file of a picture (tests damage it).
    std::string EntryPath(std::string_view path, int width, int height) const;
    // Bytes held by the entries now (walks the folder).
    uint64_t DiskBytes() const;

    // FNV-1a, 64 bits: the content hash of source files and the key of entries.
    static uint64_t Hash(std::string_view bytes, uint64_t seed = 14695981039346656037ull);

private:
    // Creates the folder and clears entries of another build, once, on first use.
    bool Open();
    void TrimLocked();

    std::string folder_, build_;
    uint64_t maxBytes_;
    std::mutex mutex_;
    bool opened_ = false, usable_ = false;
    uint64_t bytes_ = 0; // entries' bytes, known from the first Open
};

// The whole of a plain file, at most `limit` bytes, into `out`. False for anything else: `why` says what
// was wrong, and stays empty for a file that is not there. A link is followed only when `followLinks`.
bool ReadPlainFile(const std::string& path, size_t limit, bool followLinks, std::string& out,
                   std::string& why);

} // namespace engine::render
