/*
 * Stores rasterised pictures as files, one per picture path and requested size, so their pixels
 * can be loaded instead of drawn again. Read and Write both begin with Open, which prepares the
 * folder once per object and empties it when its build stamp differs. The mutex guards the open
 * state and the running byte total, while entries are read and written outside it. Write adds to
 * that total and trims the folder when it passes the limit. A damaged or outdated entry is just a
 * miss, but a failed write turns the cache off for the rest of the object's life.
 */
#include "platform/render/PictureDiskCache.h"

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::render {

namespace {

namespace fs = std::filesystem;

// Starts each entry. Change it together with the layout, so that files in the old layout are
// turned down.
constexpr char kMagic[8] = {'P', 'X', 'C', 'A', 'C', 'H', 'E', '2'};
constexpr const char* kEntrySuffix = ".px";
// Has no entry suffix, so clearing, counting and trimming pass over it.
constexpr const char* kBuildFile = "build";
constexpr int kMaxSide = 4096;
// Header strings longer than this are not ours.
constexpr uint32_t kMaxText = 4096;

void Put(std::string& out, const void* p, size_t n) {
    out.append(static_cast<const char*>(p), n);
}
// Copies the value's bytes in the machine's own order, so T must be a plain number and entries do
// not carry over to a machine of the other byte order.
template <class T> void PutValue(std::string& out, T v) {
    Put(out, &v, sizeof v);
}
// A 32-bit length followed by the bytes, with no terminator; Reader::Text expects exactly this.
void PutText(std::string& out, std::string_view s) {
    PutValue<uint32_t>(out, uint32_t(s.size()));
    out.append(s);
}

// Reads fields off the front of an entry; any read past the end fails the whole parse.
struct Reader {
    std::string_view data;
    size_t at = 0;
    bool ok = true;
    // Failure sticks and yields zero, so a caller can read a whole run of fields and test ok once
    // at the end. The memcpy is needed because fields after a text may be unaligned.
    template <class T> T Value() {
        T v{};
        if (!ok || data.size() - at < sizeof v) {
            ok = false;
            return v;
        }
        std::memcpy(&v, data.data() + at, sizeof v);
        at += sizeof v;
        return v;
    }
    // The returned view points into data and lasts only as long as that buffer.
    std::string_view Text() {
        uint32_t n = Value<uint32_t>();
        if (!ok || n > kMaxText || data.size() - at < n) {
            ok = false;
            return {};
        }
        std::string_view s = data.substr(at, n);
        at += n;
        return s;
    }
};

bool IsEntry(const fs::directory_entry& e) {
    std::error_code ec;
    return e.is_regular_file(ec) && e.path().extension() == kEntrySuffix;
}

// The entry checksum: FNV-1a over 8-byte words (the tail byte by byte), eight times fewer steps
// than over bytes for pictures of megabytes.
uint64_t Checksum(std::string_view bytes) {
    uint64_t h = 14695981039346656037ull;
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        h = (h ^ word) * 1099511628211ull;
    }
    // 19 bytes take two word steps and then three single ones.
    for (; i < bytes.size(); ++i)
        h = (h ^ (unsigned char)bytes[i]) * 1099511628211ull;
    return h;
}

} // namespace

// Passing an earlier result as the seed continues that hash, as if the two inputs had been joined.
uint64_t PictureDiskCache::Hash(std::string_view bytes, uint64_t seed) {
    uint64_t h = seed;
    for (unsigned char c : bytes)
        h = (h ^ c) * 1099511628211ull;
    return h;
}

PictureDiskCache::PictureDiskCache(std::string folder, std::string build, uint64_t maxBytes)
    : folder_(std::move(folder)), build_(std::move(build)), maxBytes_(maxBytes) {}

// The source's size and hash are left out of the name, so a changed picture overwrites its old
// entry. Two keys with the same hash would share a file; Read compares the stored path and sizes,
// so that ends in a miss and not in a wrong picture.
std::string PictureDiskCache::EntryPath(std::string_view path, int width, int height) const {
    const uint64_t key = Hash(fmt::format("{}|{}x{}", path, width, height));
    return fmt::format("{}/{:016x}{}", folder_, key, kEntrySuffix);
}

// Call with mutex_ held.
bool PictureDiskCache::Open() {
    if (opened_) return usable_;
    // Set before the work, so a folder that failed once is not tried again.
    opened_ = true;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec || !fs::is_directory(folder_, ec)) {
        Log::Warn("picture cache folder {} cannot be used ({}); pictures are rasterised every run", folder_,
                  ec ? ec.message() : std::string("not a folder"));
        return usable_ = false;
    }
    const std::string stampPath = folder_ + "/" + kBuildFile;
    std::string stamp, why;
    // A missing or unreadable stamp counts as another build.
    const bool hasStamp = ReadPlainFile(stampPath, kMaxText, false, stamp, why);
    if (!hasStamp || stamp != build_) {
        // Pictures of another build (or of none we know) may differ pixel for pixel: start afresh.
        int removed = 0;
        for (const fs::directory_entry& e : fs::directory_iterator(folder_, ec))
            if (IsEntry(e) && fs::remove(e.path(), ec)) ++removed;
        if (removed) Log::Info("picture cache: {} entries of another build removed", removed);
        // The stamp is written after the removals: if the program stops in between, the old stamp
        // remains and the next run clears again. An entry that could not be removed is still
        // turned down by Read, which compares the build stored inside it.
        if (!AtomicFile::Write(stampPath, build_)) {
            Log::Warn("picture cache folder {} cannot be written; pictures are rasterised every run",
                      folder_);
            return usable_ = false;
        }
    }
    // The folder is measured once here; after that Write keeps the total up to date. The limit may
    // be lower than in an earlier run, hence the trim straight away.
    bytes_ = DiskBytes();
    usable_ = true;
    if (bytes_ > maxBytes_) TrimLocked();
    return true;
}

// A folder that cannot be listed counts as 0.
uint64_t PictureDiskCache::DiskBytes() const {
    uint64_t total = 0;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(folder_, ec))
        if (IsEntry(e)) total += e.file_size(ec);
    return total;
}

// Call with mutex_ held. Age is the file's modification time, which Read renews on a hit.
void PictureDiskCache::TrimLocked() {
    struct Item {
        fs::file_time_type used;
        uint64_t bytes;
        fs::path path;
    };
    std::vector<Item> items;
    std::error_code ec;
    uint64_t total = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(folder_, ec)) {
        if (!IsEntry(e)) continue;
        Item it{e.last_write_time(ec), e.file_size(ec), e.path()};
        total += it.bytes;
        items.push_back(std::move(it));
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.used < b.used; });
    // Going down to three quarters leaves room, so the next few writes do not each scan the
    // folder: a limit of 100 MiB trims to 75.
    const uint64_t target = maxBytes_ / 4 * 3;
    int removed = 0;
    for (const Item& it : items) {
        if (total <= target) break;
        // A file that cannot be removed stays in the total, since it still takes up space.
        if (fs::remove(it.path, ec)) {
            total -= it.bytes;
            ++removed;
        }
    }
    // Replaces the running total with what was just measured, which also corrects any drift.
    bytes_ = total;
    Log::Info("picture cache: {} least recently used entries removed; {} KiB kept", removed, total / 1024);
}

// Returns a new surface that the caller must free, or null on a miss.
SDL_Surface* PictureDiskCache::Read(const Source& source, int width, int height) {
    {
        std::lock_guard lock(mutex_);
        if (!Open()) return nullptr;
    }
    const std::string path = EntryPath(source.path, width, height);
    std::string bytes, why;
    // Room for the largest picture, 64 MiB of pixels, plus the texts and the fixed fields, which
    // come to 56 bytes with the checksum.
    constexpr size_t kLimit = size_t(kMaxSide) * kMaxSide * 4 + 4 * kMaxText + 128;
    if (!ReadPlainFile(path, kLimit, false, bytes, why)) {
        // An empty reason means the file does not exist, which is an ordinary miss and not worth a
        // warning.
        if (!why.empty()) Log::Warn("picture cache: ignoring {} ({}); it will be written again", path, why);
        return nullptr;
    }
    auto damaged = [&](std::string_view what) -> SDL_Surface* {
        Log::Warn("picture cache: ignoring damaged entry {} ({}); it will be written again", path, what);
        return nullptr;
    };
    // The length test must come first: it keeps the memcmp inside the buffer and the subtraction
    // below from wrapping.
    if (bytes.size() < sizeof kMagic + sizeof(uint64_t) ||
        std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return damaged("not a picture cache entry");
    std::string_view body(bytes.data(), bytes.size() - sizeof(uint64_t));
    uint64_t stored = 0;
    std::memcpy(&stored, bytes.data() + body.size(), sizeof stored);
    if (Checksum(body) != stored) return damaged("checksum mismatch: cut short or changed");

    // Fields are read in the order Write puts them. Declarators in one statement are evaluated
    // left to right, so the pairs below keep that order too.
    Reader r{body, sizeof kMagic};
    std::string_view build = r.Text();
    std::string_view from = r.Text();
    const uint64_t size = r.Value<uint64_t>(), hash = r.Value<uint64_t>();
    const int32_t w = r.Value<int32_t>(), h = r.Value<int32_t>();
    const uint32_t pw = r.Value<uint32_t>(), ph = r.Value<uint32_t>();
    // The sides are bounded before they are multiplied, and the remaining bytes must match
    // exactly: 10 by 5 pixels need 200.
    if (!r.ok || pw == 0 || ph == 0 || pw > uint32_t(kMaxSide) || ph > uint32_t(kMaxSide) ||
        body.size() - r.at != size_t(pw) * ph * 4)
        return damaged("bad header");
    // Another picture, another version of this one, or another build: a plain miss.
    if (build != build_ || from != source.path || size != source.size || hash != source.hash || w != width ||
        h != height)
        return nullptr;

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, int(pw), int(ph), 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    const char* px = body.data() + r.at;
    // Row by row, because the surface's pitch may be wider than the packed rows in the file.
    for (uint32_t y = 0; y < ph; ++y)
        std::memcpy(static_cast<char*>(surface->pixels) + size_t(y) * surface->pitch, px + size_t(y) * pw * 4,
                    size_t(pw) * 4);
    // Recently used entries are the last to go when the folder is trimmed.
    ::utimensat(AT_FDCWD, path.c_str(), nullptr, 0);
    return surface;
}

// The caller keeps ownership of pixels; only a converted copy is freed here. Returns false when
// nothing was stored.
bool PictureDiskCache::Write(const Source& source, int width, int height, SDL_Surface* pixels) {
    if (!pixels || pixels->w <= 0 || pixels->h <= 0 || pixels->w > kMaxSide || pixels->h > kMaxSide)
        return false;
    {
        std::lock_guard lock(mutex_);
        if (!Open()) return false;
    }
    SDL_Surface* rgba = pixels->format->format == SDL_PIXELFORMAT_RGBA32
                            ? pixels
                            : SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    std::string out;
    const size_t rowBytes = size_t(rgba->w) * 4;
    out.reserve(256 + source.path.size() + build_.size() + rowBytes * size_t(rgba->h));
    Put(out, kMagic, sizeof kMagic);
    PutText(out, build_);
    PutText(out, source.path);
    PutValue<uint64_t>(out, source.size);
    PutValue<uint64_t>(out, source.hash);
    PutValue<int32_t>(out, width);
    PutValue<int32_t>(out, height);
    PutValue<uint32_t>(out, uint32_t(rgba->w));
    PutValue<uint32_t>(out, uint32_t(rgba->h));
    // Leaves out any padding at the end of a row, so the entry holds exactly width * height * 4
    // bytes of pixels.
    for (int y = 0; y < rgba->h; ++y)
        Put(out, static_cast<const char*>(rgba->pixels) + size_t(y) * rgba->pitch, rowBytes);
    if (rgba != pixels) SDL_FreeSurface(rgba);
    // Covers everything before it, the leading magic included, and has to be the last field
    // because Read takes it from the end.
    PutValue<uint64_t>(out, Checksum(out));

    const std::string path = EntryPath(source.path, width, height);
    std::error_code ec;
    // Must be measured before the write, which replaces the old entry.
    const uint64_t replaced = fs::is_regular_file(path, ec) ? fs::file_size(path, ec) : 0;
    if (!AtomicFile::Write(path, out)) {
        std::lock_guard lock(mutex_);
        // Another thread may have failed first; testing usable_ keeps the warning to one.
        if (usable_)
            Log::Warn("picture cache: {} could not be written ({}); pictures are rasterised every run", path,
                      AtomicFile::LastWriteError());
        usable_ = false;
        return false;
    }
    std::lock_guard lock(mutex_);
    // With 1000 bytes counted, a new entry of 300 replacing one of 200 gives 1100. The min stops
    // the unsigned total from wrapping if the old entry was larger than the count.
    bytes_ = bytes_ + out.size() - std::min(bytes_, replaced);
    if (bytes_ > maxBytes_) TrimLocked();
    return true;
}

// A missing file returns false and leaves why untouched, so pass it in empty to tell that case
// from a real failure.
bool ReadPlainFile(const std::string& path, size_t limit, bool followLinks, std::string& out,
                   std::string& why) {
    // Without followLinks, a symbolic link as the last part of the path makes open fail. O_CLOEXEC
    // keeps the descriptor out of programs started by exec.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        if (errno != ENOENT) why = std::strerror(errno);
        return false;
    }
    struct stat st {};
    // Asking the open descriptor, not the path, ensures that the file checked is the one read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = "not a plain file";
        return false;
    }
    // Tested before the resize, so an oversized file does not cause a huge allocation.
    if (uint64_t(st.st_size) > limit) {
        ::close(fd);
        why = "too large";
        return false;
    }
    out.resize(size_t(st.st_size));
    size_t done = 0;
    while (done < out.size()) {
        // One read may return less than asked, so the loop goes on until the buffer is full, the
        // file ends or an error other than an interruption occurs.
        ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    ::close(fd);
    // If reading stopped early, out holds just the bytes received and the result is still true;
    // Read notices through its checksum.
    out.resize(done);
    return true;
}

} // namespace engine::render
