/*
 * Reads a picture file whole into memory and works from that one buffer, either to produce an SDL
 * surface or to tell the picture's size. Load and NativeSize both start at ReadSource, so the same
 * byte limit holds for both. An SVG's size is looked for in the text of its root tag first, and
 * the picture is decoded just to measure it only when the text gives none. Load tries the disk
 * cache before it rasterises an SVG; after a miss it either writes the entry itself or returns
 * what the caller needs to write it. No state is kept here between calls.
 */
#include "platform/render/PictureLoader.h"

#include "platform/render/PictureDiskCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::render {

namespace {

// The casts matter: tolower and isspace are undefined for a negative char, which a byte above 127
// can be.
bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
    if (s.size() < suffix.size()) return false;
    for (size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower((unsigned char)s[s.size() - suffix.size() + i]) !=
            std::tolower((unsigned char)suffix[i]))
            return false;
    return true;
}

// The whole source picture, at most `limit` bytes.
std::optional<std::string> ReadSource(const std::string& path, size_t limit, std::string& why) {
    std::string bytes;
    // Links are followed for source pictures. ReadPlainFile leaves `why` empty for a file that is
    // not there, so a text is put in and a failed load has a message.
    if (!ReadPlainFile(path, limit, true, bytes, why)) {
        if (why.empty()) why = "file not found";
        return std::nullopt;
    }
    return bytes;
}

// The value of attribute `name` in the tag text, or nothing.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        // A plain text search, so a hit counts only as a whole word: looking for "width" finds it
        // inside "stroke-width" too, where the character before it is '-' and not a space.
        const bool startsWord = at > 0 && std::isspace((unsigned char)tag[at - 1]);
        size_t p = at + name.size();
        // The next search starts after this name whichever test below fails, so each `continue`
        // makes progress and the loop ends.
        at = p;
        if (!startsWord) continue;
        while (p < tag.size() && std::isspace((unsigned char)tag[p]))
            ++p;
        if (p >= tag.size() || tag[p] != '=') continue;
        ++p;
        while (p < tag.size() && std::isspace((unsigned char)tag[p]))
            ++p;
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) continue;
        const char quote = tag[p++];
        size_t end = tag.find(quote, p);
        if (end == std::string_view::npos) return std::nullopt;
        return tag.substr(p, end - p);
    }
    return std::nullopt;
}

// A length in pixels: a plain number or one ending in "px".
float Pixels(std::string_view v) {
    // strtof needs a terminated string, hence the copy. "24px" gives 24; "100%", "10em", a
    // negative or an infinite number give 0, which SvgDocumentSize treats as not stated.
    std::string s(v);
    char* end = nullptr;
    float f = std::strtof(s.c_str(), &end);
    if (end == s.c_str()) return 0;
    std::string_view rest(end);
    while (!rest.empty() && std::isspace((unsigned char)rest.back()))
        rest.remove_suffix(1);
    if (!rest.empty() && rest != "px") return 0;
    return std::isfinite(f) && f > 0 ? f : 0;
}

// The size the rasteriser makes of a document size (a fraction of a pixel counts as one).
Vec2 RasterSize(float w, float h) {
    return {std::ceil(w), std::ceil(h)};
}

Vec2 DecodedSize(const std::string& bytes) {
    Vec2 size{0, 0};
    // The stream reads straight out of `bytes` without copying. The int cast holds because the
    // bytes come from ReadSource, which stops at 32 MiB.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return size;
    if (SDL_Surface* s = IMG_Load_RW(rw, 1)) {
        size = {float(s->w), float(s->h)};
        SDL_FreeSurface(s);
    }
    return size;
}

Vec2 SizeOf(const std::string& bytes, bool svg) {
    if (svg) {
        Vec2 size = PictureLoader::SvgDocumentSize(bytes);
        if (size.x > 0 && size.y > 0) return size;
    }
    return DecodedSize(bytes);
}

} // namespace

bool PictureLoader::IsSvgPath(std::string_view path) {
    return EndsWithNoCase(path, ".svg");
}

Vec2 PictureLoader::SvgDocumentSize(std::string_view text) {
    size_t start = 0;
    // The root element: the first "<svg" followed by a space (comments and a prologue may come first).
    while ((start = text.find("<svg", start)) != std::string_view::npos) {
        // A space must follow, so a longer tag name that begins with "<svg" is passed over.
        if (start + 4 < text.size() && std::isspace((unsigned char)text[start + 4])) break;
        start += 4;
    }
    if (start == std::string_view::npos) return {0, 0};
    size_t end = text.find('>', start);
    if (end == std::string_view::npos) return {0, 0};
    std::string_view tag = text.substr(start, end - start);
    float w = 0, h = 0;
    if (auto v = Attribute(tag, "width")) w = Pixels(*v);
    if (auto v = Attribute(tag, "height")) h = Pixels(*v);
    if ((w <= 0 || h <= 0)) {
        // The viewBox fills in only the side that is missing: width="48", no height and viewBox="0
        // 0 24 24" give 48 x 24. Commas become spaces because strtof skips spaces but stops at a
        // comma.
        if (auto box = Attribute(tag, "viewBox")) {
            std::string s(*box);
            for (char& c : s)
                if (c == ',') c = ' ';
            float b[4] = {0, 0, 0, 0};
            const char* p = s.c_str();
            int n = 0;
            for (; n < 4; ++n) {
                char* next = nullptr;
                b[n] = std::strtof(p, &next);
                if (next == p) break;
                p = next;
            }
            if (n == 4 && std::isfinite(b[2]) && std::isfinite(b[3]) && b[2] > 0 && b[3] > 0) {
                if (w <= 0) w = b[2];
                if (h <= 0) h = b[3];
            }
        }
    }
    // An absurdly large size counts as unknown as well, which sends SizeOf on to decoding.
    if (w <= 0 || h <= 0 || w > 1e6f || h > 1e6f) return {0, 0};
    return RasterSize(w, h);
}

Vec2 PictureLoader::NativeSize(const std::string& fullPath) {
    std::string why;
    auto bytes = ReadSource(fullPath, kMaxSourceBytes, why);
    if (!bytes) return {0, 0};
    return SizeOf(*bytes, IsSvgPath(fullPath));
}

PictureLoader::Result PictureLoader::Load(const std::string& path, const std::string& fullPath, int width,
                                          int height, PictureDiskCache* disk, bool storeLater) {
    Result result;
    auto bytes = ReadSource(fullPath, kMaxSourceBytes, result.error);
    if (!bytes) return result;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
    if (!rw) {
        result.error = SDL_GetError();
        return result;
    }
    if (!IsSvgPath(path)) {
        // The 1 makes SDL_image close the stream, even on failure. The SVG path below has to close
        // it itself on each way out. Pictures taking this branch never touch the disk cache.
        result.surface = IMG_Load_RW(rw, 1);
        if (!result.surface) result.error = IMG_GetError();
        return result;
    }
    if (!IMG_isSVG(rw)) {
        SDL_RWclose(rw);
        result.error = "not an SVG document";
        return result;
    }
    // The entry is keyed by the size asked for, not by the raster size worked out below, so the
    // next run's identical request finds it.
    const PictureDiskCache::Source source{path, uint64_t(bytes->size()), PictureDiskCache::Hash(*bytes)};
    if (disk) {
        if (SDL_Surface* cached = disk->Read(source, width, height)) {
            SDL_RWclose(rw);
            result.surface = cached;
            result.fromDisk = true;
            return result;
        }
    }
    // The rasteriser keeps the picture's aspect; for a stretched draw, rasterise large enough to
    // cover both sides (within reason) so the picture is scaled down, never up.
    int rasterW = width, rasterH = height;
    if (width > 0 && height > 0) {
        Vec2 native = SizeOf(*bytes, true);
        if (native.x > 0 && native.y > 0) {
            float sx = width / native.x, sy = height / native.y;
            // The larger factor covers both sides, up to four times the smaller one. A 100 x 50
            // document asked for at 200 x 200 has factors 2 and 4 and is rasterised at 400 x 200;
            // a 100 x 100 one asked for at 1000 x 10 has 10 and 0.1, so 0.4 applies and it comes
            // out 40 x 40.
            float s = std::min(std::max(sx, sy), 4 * std::min(sx, sy));
            rasterW = std::clamp(int(std::lround(native.x * s)), 1, 4096);
            rasterH = std::clamp(int(std::lround(native.y * s)), 1, 4096);
        }
    }
    result.surface = IMG_LoadSizedSVG_RW(rw, rasterW, rasterH);
    SDL_RWclose(rw);
    if (!result.surface) {
        result.error = IMG_GetError();
        return result;
    }
    if (result.surface->w <= 0 || result.surface->h <= 0) {
        SDL_FreeSurface(result.surface);
        result.surface = nullptr;
        result.error = "empty picture";
        return result;
    }
    // Either way the surface stays with the result and the caller frees it. A failed Write is not
    // an error here, since the pixels are already in hand.
    if (disk && storeLater) {
        result.toStore = true;
        result.source = source;
    } else if (disk) {
        disk->Write(source, width, height, result.surface);
    }
    return result;
}

} // namespace engine::render
