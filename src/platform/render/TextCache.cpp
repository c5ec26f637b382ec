/*
 * Turns strings into cached textures, with an optional outline, using SDL_ttf and a list of fonts
 * that fall back to one another. Get looks up a key of text and style; on a miss Build lays the
 * text out, draws its runs into surfaces and uploads them. Layout goes from paragraphs to wrapped
 * lines to runs that share one face, script and level, and Measure takes the same path without
 * drawing. Nothing is drawn until SetAssetRoot has found the first font. Fonts open on first use
 * and stay open until CloseFonts, while textures sit in a least-recently-used list held to a byte
 * budget.
 */
#include "platform/render/TextCache.h"

#include "platform/core/Log.h"
#include "platform/core/Utf8.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>

namespace engine::render {

namespace {

// Line height of a font in units of its size, for fonts that cannot say (bitmap emoji) and for
// estimates without a font.
constexpr float kLineHeightPerEm = 1.17f;

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// `src` (RGBA32) drawn over `dst` (RGBA32) at (x, y), both with straight alpha.
void Composite(SDL_Surface* dst, SDL_Surface* src, int x, int y) {
    for (int sy = 0; sy < src->h; ++sy) {
        int dy = y + sy;
        // Rows and columns that fall outside `dst` are skipped, so a glyph image may overhang the
        // target on any side.
        if (dy < 0 || dy >= dst->h) continue;
        const auto* sp = static_cast<const uint8_t*>(src->pixels) + sy * src->pitch;
        auto* dp = static_cast<uint8_t*>(dst->pixels) + dy * dst->pitch;
        for (int sx = 0; sx < src->w; ++sx) {
            int dx = x + sx;
            if (dx < 0 || dx >= dst->w) continue;
            const uint8_t* s = sp + sx * 4;
            uint8_t* d = dp + dx * 4;
            float sa = s[3] / 255.0f, da = d[3] / 255.0f;
            // Fully transparent source pixels leave the target as it is, and skipping them also
            // keeps `oa` above zero for the division below.
            if (sa <= 0) continue;
            // The colour is weighted by both alphas and divided by the combined one, because the
            // result is stored with straight alpha. White at alpha 128 over opaque black gives 128
            // in each channel and alpha 255.
            float oa = sa + da * (1 - sa);
            for (int c = 0; c < 3; ++c)
                d[c] = uint8_t(std::lround((s[c] * sa + d[c] * da * (1 - sa)) / oa));
            d[3] = uint8_t(std::lround(oa * 255.0f));
        }
    }
}

// A smooth resize of an RGBA32 surface (area average with premultiplied alpha), for bitmap glyphs
// drawn at another size than they are stored at.
SurfacePtr Resample(SDL_Surface* src, int w, int h) {
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!out) return out;
    const float sx = float(src->w) / float(w), sy = float(src->h) / float(h);
    const auto* sp = static_cast<const uint8_t*>(src->pixels);
    auto* op = static_cast<uint8_t*>(out->pixels);
    for (int y = 0; y < h; ++y) {
        // Each output pixel averages a box of whole source pixels, and neighbouring boxes may
        // overlap: going from 8 to 3 columns, the boxes are 0-2, 2-5 and 5-7. The max on the end
        // keeps at least one pixel in the box when enlarging.
        int y0 = std::min(src->h - 1, int(std::floor(y * sy)));
        int y1 = std::max(y0 + 1, std::min(src->h, int(std::ceil((y + 1) * sy))));
        for (int x = 0; x < w; ++x) {
            int x0 = std::min(src->w - 1, int(std::floor(x * sx)));
            int x1 = std::max(x0 + 1, std::min(src->w, int(std::ceil((x + 1) * sx))));
            float acc[4] = {0, 0, 0, 0};
            for (int yy = y0; yy < y1; ++yy)
                for (int xx = x0; xx < x1; ++xx) {
                    const uint8_t* p = sp + yy * src->pitch + xx * 4;
                    // Weighting by alpha keeps the hidden colour of transparent pixels from
                    // bleeding into the edges of the glyph.
                    float a = p[3] / 255.0f;
                    acc[0] += p[0] * a;
                    acc[1] += p[1] * a;
                    acc[2] += p[2] * a;
                    acc[3] += a;
                }
            // Colour is divided by the summed alpha, but alpha by the number of pixels in the box,
            // so a half-covered box keeps its full colour at half opacity.
            float n = float((y1 - y0) * (x1 - x0));
            uint8_t* o = op + y * out->pitch + x * 4;
            for (int c = 0; c < 3; ++c)
                o[c] = acc[3] > 0 ? uint8_t(std::clamp(std::lround(acc[c] / acc[3]), 0L, 255L)) : 0;
            o[3] = uint8_t(std::lround(acc[3] / n * 255.0f));
        }
    }
    return out;
}

// A white coverage image widened by `radius` pixels in every direction (soft-edged disk), `radius`
// larger than the source on each side.
SDL_Surface* MakeOutline(SDL_Surface* source, int radius) {
    // Works on a converted copy, so the source stays untouched and its alpha is sure to be the
    // fourth byte. The caller owns the returned surface and must free it; null means that a
    // surface could not be made.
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
            // Full weight inside, fading over the last pixel. With radius 2, a distance of 1 gives
            // 1, a distance of 2 gives 0.5, the offset (2, 1) about 0.26, and the corner (2, 2)
            // nothing.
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
                // No bounds check is needed: the centre is shifted by `radius` and no offset
                // exceeds it, so the index stays inside the enlarged image.
                float& dst = alpha[size_t(cy + o.dy) * ow + (cx + o.dx)];
                // The strongest contribution wins instead of the sum; adding up the overlapping
                // disks would turn the soft edge solid.
                dst = std::max(dst, a * o.weight);
            }
        }
    auto* op = static_cast<uint8_t*>(out->pixels);
    for (int y = 0; y < oh; ++y)
        for (int x = 0; x < ow; ++x) {
            uint8_t* p = op + y * out->pitch + x * 4;
            // Colour is white even where alpha is zero, so only alpha carries the shape and
            // filtering the texture brings in no dark fringe.
            p[0] = p[1] = p[2] = 255;
            p[3] = uint8_t(std::lround(alpha[size_t(y) * ow + x] * 255.0f));
        }
    SDL_FreeSurface(src);
    return out;
}

} // namespace

// Has to cover the fields that tell two keys apart well enough to spread them; the multiply before
// each xor makes the order of the numbers count, so size 1 with bold 0 differs from size 0 with
// bold 1.
size_t TextCache::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<std::string>()(k.text);
    for (int v : {k.size, k.bold, k.wrap, k.align, k.outline})
        h = h * 1000003u ^ std::hash<int>()(v);
    return h;
}

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}

TextCache::~TextCache() {
    Clear();
    CloseFonts();
}

// A null entry records a size that failed to open, so it is skipped here. The choices in faceFor_
// are indexes into faces_ and must go with it, or they would point at faces of the next list.
void TextCache::CloseFonts() {
    for (Face& face : faces_)
        for (auto& [key, font] : face.fonts)
            if (font) TTF_CloseFont(font);
    faces_.clear();
    faceFor_.clear();
}

// Replaces the whole font set: cached textures go first since they were drawn with the old fonts.
// Returns false when the list is empty or the first file is missing, and the warning is given
// here, so Font stays quiet afterwards.
bool TextCache::SetAssetRoot(const std::string& root, std::vector<FontFace> fonts) {
    Clear();
    CloseFonts();
    warnedNoFont_ = false;
    fontDir_ = root + "/fonts/";
    for (FontFace& f : fonts) {
        Face face;
        face.desc = std::move(f);
        faces_.push_back(std::move(face));
    }
    primaryOk_ = false;
    if (faces_.empty()) {
        Log::Warn("No fonts listed: texts will not be drawn");
        warnedNoFont_ = true;
        return false;
    }
    // The first face is checked now (everything depends on it); the others when a text needs them.
    std::string first = fontDir_ + faces_[0].desc.file;
    if (SDL_RWops* rw = SDL_RWFromFile(first.c_str(), "rb")) {
        SDL_RWclose(rw);
        primaryOk_ = true;
    } else {
        Log::Warn("Font '{}' not found: texts will not be drawn", first);
        warnedNoFont_ = true;
        // Marking the face as tried and missing makes FaceFont return null for it at once, with no
        // second attempt or warning.
        faces_[0].tried = faces_[0].missing = true;
        return false;
    }
    return true;
}

TTF_Font* TextCache::FaceFont(int index, int size, bool bold) {
    // Nothing is recorded when SDL_ttf is not initialised, so a later call can still open the
    // font.
    if (index < 0 || index >= int(faces_.size()) || !TTF_WasInit()) return nullptr;
    Face& face = faces_[size_t(index)];
    if (face.missing) return nullptr;
    size = std::clamp(size, 1, 1000);
    // Coloured faces have no separate bold, so bold and regular requests share one entry.
    bool wantBold = bold && !face.desc.colour;
    auto key = std::make_pair(face.fixedSize ? 0 : size, wantBold);
    // May return a cached null: a size that failed once is neither retried nor warned about again.
    if (auto it = face.fonts.find(key); it != face.fonts.end()) return it->second;

    auto open = [&](const std::string& file, int faceIndex, int pt) -> TTF_Font* {
        std::string path = fontDir_ + file;
        SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
        // The 1 hands the stream over to SDL_ttf, which closes it with the font, or at once if
        // opening fails.
        return rw ? TTF_OpenFontIndexRW(rw, 1, pt, faceIndex) : nullptr;
    };
    // First use of a face: it is opened at 10 and 100 points, and equal heights mean a bitmap font
    // that ignores the requested size. Such a face keeps one font under size 0, and ShapeRun works
    // out the scale.
    if (!face.tried) {
        face.tried = true;
        TTF_Font* small = open(face.desc.file, face.desc.index, 10);
        if (!small) {
            face.missing = true;
            Log::Warn("Font '{}{}' could not be opened ({}): its characters fall back to other fonts",
                      fontDir_, face.desc.file, TTF_GetError());
            return nullptr;
        }
        TTF_Font* large = open(face.desc.file, face.desc.index, 100);
        face.fixedSize = large && TTF_FontHeight(small) == TTF_FontHeight(large);
        TTF_CloseFont(small);
        if (large) TTF_CloseFont(large);
        // The key was built before the probe and still holds the requested size; without this the
        // first font would be filed where later lookups don't search.
        if (face.fixedSize) key.first = 0;
        // Checks only that the bold file exists, once per face, so the warning is not repeated for
        // every size.
        if (!face.desc.boldFile.empty()) {
            std::string boldPath = fontDir_ + face.desc.boldFile;
            SDL_RWops* rw = SDL_RWFromFile(boldPath.c_str(), "rb");
            if (rw)
                SDL_RWclose(rw);
            else {
                face.boldMissing = true;
                Log::Warn("Font '{}' not found: its bold texts are emboldened from the regular font",
                          boldPath);
            }
        }
        if (auto it = face.fonts.find(key); it != face.fonts.end()) return it->second;
    }
    TTF_Font* font = nullptr;
    int pt = face.fixedSize ? 10 : size;
    bool boldFromFile = wantBold && !face.desc.boldFile.empty() && !face.boldMissing;
    if (boldFromFile) font = open(face.desc.boldFile, face.desc.boldIndex, pt);
    // Reached for regular text, and for bold when there is no bold file or it would not open; in
    // the bold case SDL_ttf thickens the regular glyphs.
    if (!font) {
        font = open(face.desc.file, face.desc.index, pt);
        if (font && wantBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    if (!font)
        Log::Warn("Font '{}' at size {} could not be opened: {}", face.desc.file, size, TTF_GetError());
    face.fonts[key] = font;
    return font;
}

TTF_Font* TextCache::Font(int size, bool bold) {
    if (!primaryOk_) {
        if (!warnedNoFont_) {
            Log::Warn("No font loaded: texts will not be drawn");
            warnedNoFont_ = true;
        }
        return nullptr;
    }
    return FaceFont(0, size, bold);
}

bool TextCache::FaceHas(int face, char32_t c) {
    // The size hardly matters for asking which glyphs exist; a fixed 16 keeps these checks on one
    // open font per face.
    TTF_Font* font = FaceFont(face, 16, false);
    return font && TTF_GlyphIsProvided32(font, Uint32(c)) != 0;
}

// `script` is the resolved script from the line, while `own` is that of the character alone.
// `previous` is the face of the character before it, or -1 at the start. Returns -1 when no face
// has the glyph.
int TextCache::PickFace(char32_t c, Script script, int previous) {
    Script own = ScriptOf(c);
    // Marks and joiners stay with the glyph they belong to; spaces and punctuation with their run.
    if (previous >= 0 && (own == Script::Inherited || c == 0x200D || c == 0xFE0F)) return previous;
    // Keeping a space or comma in the current face avoids splitting the run. Emoji and coloured
    // faces are left out, so a space after an emoji goes back to a text font.
    if (previous >= 0 && own == Script::Common && script != Script::Emoji &&
        !faces_[size_t(previous)].desc.colour && FaceHas(previous, c))
        return previous;
    // The script is part of the key because the same comma may need another face in Arabic than in
    // Latin text. Choices that follow `previous` return before this point, as they depend on
    // context and must not be stored.
    uint64_t key = (uint64_t(c) << 8) | uint64_t(script);
    if (auto it = faceFor_.find(key); it != faceFor_.end()) return it->second;
    int found = -1;
    // List order is priority: first the faces that name this script, then any face with the glyph.
    // A failure is stored as well, so an unsupported character is searched for only once.
    for (int i = 0; i < int(faces_.size()) && found < 0; ++i) {
        const auto& scripts = faces_[size_t(i)].desc.scripts;
        if (std::find(scripts.begin(), scripts.end(), script) != scripts.end() && FaceHas(i, c)) found = i;
    }
    for (int i = 0; i < int(faces_.size()) && found < 0; ++i) {
        // Coloured faces only draw emoji: their plain digits and symbols would look out of place.
        if (faces_[size_t(i)].desc.colour && script != Script::Emoji) continue;
        if (FaceHas(i, c)) found = i;
    }
    faceFor_[key] = found;
    return found;
}

std::string TextCache::FontFileFor(char32_t codepoint) {
    int face = PickFace(codepoint, ScriptOf(codepoint), -1);
    return face >= 0 ? faces_[size_t(face)].desc.file : std::string();
}

// Fills in the run's scale and measurements without drawing. When the font can't be opened, the
// run keeps the values it came with.
void TextCache::ShapeRun(Run& run, int size, bool bold) {
    TTF_Font* font = FaceFont(run.face, size, bold);
    if (!font) return;
    // Script and direction are settings of the shared font, not of the text, so they are set
    // before each measurement and again in Build before drawing.
    TTF_SetFontScriptName(font, ScriptTag(run.script));
    TTF_SetFontDirection(font, run.rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, run.text.c_str(), &w, &h) != 0) w = 0;
    run.scale = 1;
    // Brings a bitmap font to the line height of a normal one. At size 20 with a height of 128 the
    // scale is 23.4 / 128, about 0.18, so a glyph 136 wide takes 25 pixels.
    if (faces_[size_t(run.face)].fixedSize && TTF_FontHeight(font) > 0)
        run.scale = float(size) * kLineHeightPerEm / float(TTF_FontHeight(font));
    run.width = int(std::lround(float(w) * run.scale));
    run.ascent = int(std::lround(float(TTF_FontAscent(font)) * run.scale));
    // SDL_ttf gives the descent as a negative number; the sign is turned so that ascent plus
    // descent is the height.
    run.descent = int(std::lround(float(-TTF_FontDescent(font)) * run.scale));
}

TextCache::Line TextCache::MakeLine(const std::u32string& text, const std::vector<CharInfo>& info,
                                    const std::vector<int>& faces, size_t begin, size_t end, int size,
                                    bool bold) {
    Line line;
    std::vector<Run> runs;
    std::vector<uint8_t> levels;
    // Runs are cut wherever level, script or face changes, since a run is shaped with one font and
    // one set of font settings.
    for (size_t i = begin; i < end;) {
        size_t j = i + 1;
        while (j < end && info[j].level == info[i].level && info[j].script == info[i].script &&
               faces[j] == faces[i])
            ++j;
        Run run;
        run.text = EncodeUtf8(text, i, j);
        // With no face found (-1) the first face is used, so the character still goes through a
        // real font.
        run.face = std::max(0, faces[i]);
        run.script = info[i].script;
        run.rtl = info[i].level % 2 == 1;
        ShapeRun(run, size, bold);
        runs.push_back(std::move(run));
        levels.push_back(info[i].level);
        i = j;
    }
    // Runs are shaped in reading order and then moved into screen order; Build can draw them from
    // left to right without looking at levels.
    for (int index : VisualOrder(levels))
        line.runs.push_back(std::move(runs[size_t(index)]));
    // Starting from the first face keeps a line of only small fallback glyphs, or no glyphs, at
    // normal height; taller runs can only raise it.
    if (TTF_Font* primary = Font(size, bold)) {
        line.ascent = TTF_FontAscent(primary);
        line.descent = -TTF_FontDescent(primary);
    }
    for (const Run& r : line.runs) {
        line.width += r.width;
        line.ascent = std::max(line.ascent, r.ascent);
        line.descent = std::max(line.descent, r.descent);
    }
    return line;
}

void TextCache::LayoutParagraph(const std::u32string& text, int size, bool bold, int wrap, Layout& out) {
    // Scripts, levels and faces are worked out once for the whole paragraph, so a word keeps its
    // direction and font wherever the line breaks.
    const std::vector<CharInfo> info = AnalyseLine(text);
    std::vector<int> faces(text.size(), -1);
    for (size_t i = 0; i < text.size(); ++i)
        faces[i] = PickFace(text[i], info[i].script, i > 0 ? faces[i - 1] : -1);
    auto isSpace = [](char32_t c) { return c == ' ' || c == 0x3000 || c == '\t'; };
    auto line = [&](size_t b, size_t e) {
        while (e > b && isSpace(text[e - 1]))
            --e; // trailing spaces take no room
        out.lines.push_back(MakeLine(text, info, faces, b, e, size, bold));
    };
    if (wrap <= 0) {
        line(0, text.size());
        return;
    }
    // Break opportunities: after spaces, and between the characters of scripts written without spaces.
    auto canBreakBefore = [&](size_t i) {
        // The ends are not break points here; the wrapping loop accepts the end of the text by
        // itself.
        if (i == 0 || i >= text.size()) return false;
        if (isSpace(text[i - 1]) && !isSpace(text[i])) return true;
        auto dense = [](Script s) {
            return s == Script::Han || s == Script::Hiragana || s == Script::Katakana || s == Script::Thai;
        };
        Script own = ScriptOf(text[i]);
        // No break before a mark or punctuation, so a full stop stays with the Han character
        // before it. A word starting with a digit after a space has already passed the space test
        // above.
        if (own == Script::Inherited || own == Script::Common) return false;
        return dense(info[i].script) || dense(info[i - 1].script);
    };
    auto width = [&](size_t b, size_t e) {
        while (e > b && isSpace(text[e - 1]))
            --e;
        // Measures by building the actual line: shaping and kerning mean that the width of a piece
        // is not the sum of its characters.
        return e > b ? MakeLine(text, info, faces, b, e, size, bold).width : 0;
    };
    size_t start = 0;
    while (start < text.size()) {
        // Greedy: `fit` moves from one break point to the next until the width passes `wrap`. With
        // a wrap of 100 and widths of 40, 85 and 130 after one, two and three words, the line ends
        // after the second.
        size_t fit = start; // end of the longest run of whole words that fits
        for (size_t i = start + 1; i <= text.size(); ++i) {
            if (i < text.size() && !canBreakBefore(i)) continue;
            if (width(start, i) > wrap) break;
            fit = i;
        }
        if (fit == start) {
            // A word wider than the line: cut it between characters (never before a mark).
            fit = start + 1;
            // One character is taken whatever its width, so the outer loop always advances even
            // when `wrap` is narrower than a glyph.
            for (size_t i = start + 2; i <= text.size(); ++i) {
                if (i < text.size() && ScriptOf(text[i]) == Script::Inherited) continue;
                if (width(start, i) > wrap) break;
                fit = i;
            }
            while (fit < text.size() && ScriptOf(text[fit]) == Script::Inherited)
                ++fit;
        }
        line(start, fit);
        start = fit;
        // Spaces at the break belong to neither line, so a wrapped line never starts with one.
        while (start < text.size() && isSpace(text[start]))
            ++start;
    }
}

TextCache::Layout TextCache::MakeLayout(std::string_view text, int size, bool bold, int wrap) {
    Layout layout;
    size_t from = 0;
    // The `<=` lets a final newline open one more line: "a\n" gives "a" and an empty line, and an
    // empty text gives one empty line.
    while (from <= text.size()) {
        size_t nl = text.find('\n', from);
        if (nl == std::string_view::npos) nl = text.size();
        std::u32string paragraph = DecodeUtf8(std::string(text.substr(from, nl - from)));
        size_t before = layout.lines.size();
        if (!paragraph.empty()) LayoutParagraph(paragraph, size, bold, wrap, layout);
        // An empty paragraph, or one whose bytes all fail to decode, still takes the height of the
        // first face, so blank lines keep their room.
        if (layout.lines.size() == before) {
            Line empty;
            if (TTF_Font* primary = Font(size, bold)) {
                empty.ascent = TTF_FontAscent(primary);
                empty.descent = -TTF_FontDescent(primary);
            }
            layout.lines.push_back(std::move(empty));
        }
        from = nl + 1;
    }
    for (const Line& l : layout.lines) {
        layout.width = std::max(layout.width, l.width);
        layout.height += l.ascent + l.descent;
    }
    return layout;
}

// Without a font the height is estimated: size 20 gives 23.4, rounded to 23.
int TextCache::LineHeight(int size, bool bold) {
    TTF_Font* font = Font(size, bold);
    return font ? TTF_FontLineSkip(font) : int(std::lround(size * kLineHeightPerEm));
}

// Never returns null: a result without a fill texture means nothing to draw, which Get caches.
// Plain glyphs go white into one surface and coloured ones into another, so the text can be tinted
// without changing the emoji.
std::unique_ptr<TextTexture> TextCache::Build(const Key& key) {
    auto result = std::make_unique<TextTexture>();
    if (!Font(key.size, key.bold != 0) || key.text.empty()) return result;
    ++builds_;
    Layout layout = MakeLayout(key.text, key.size, key.bold != 0, key.wrap);
    if (layout.width <= 0 || layout.height <= 0) return result;
    SurfacePtr fill(
        SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32, SDL_PIXELFORMAT_RGBA32));
    SurfacePtr color;
    if (!fill) return result;
    SDL_FillRect(fill.get(), nullptr, 0);
    bool inked = false;
    int y = 0;
    for (const Line& line : layout.lines) {
        int x = key.align == int(HAlign::Center)  ? (layout.width - line.width) / 2
                : key.align == int(HAlign::Right) ? layout.width - line.width
                                                  : 0;
        for (const Run& run : line.runs) {
            TTF_Font* font = FaceFont(run.face, key.size, key.bold != 0);
            if (font && run.width > 0) {
                TTF_SetFontScriptName(font, ScriptTag(run.script));
                TTF_SetFontDirection(font, run.rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
                SurfacePtr glyphs(
                    TTF_RenderUTF8_Blended(font, run.text.c_str(), SDL_Color{255, 255, 255, 255}));
                if (glyphs) {
                    SurfacePtr rgba(SDL_ConvertSurfaceFormat(glyphs.get(), SDL_PIXELFORMAT_RGBA32, 0));
                    if (rgba && run.scale != 1.0f)
                        rgba = Resample(rgba.get(), std::max(1, int(std::lround(rgba->w * run.scale))),
                                        std::max(1, int(std::lround(rgba->h * run.scale))));
                    bool colour = faces_[size_t(run.face)].desc.colour;
                    // The colour surface is made only when a coloured run turns up, so ordinary
                    // text needs no second texture.
                    if (colour && !color) {
                        color.reset(SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32,
                                                                   SDL_PIXELFORMAT_RGBA32));
                        if (color) SDL_FillRect(color.get(), nullptr, 0);
                    }
                    SDL_Surface* target = colour ? color.get() : fill.get();
                    if (rgba && target) {
                        // Runs share a baseline: with a line ascent of 20 and a run ascent of 15,
                        // the glyphs are placed 5 pixels lower.
                        Composite(target, rgba.get(), x, y + line.ascent - run.ascent);
                        inked = true;
                    }
                }
            }
            // Advances even when the run could not be drawn, so the later runs stay where the
            // layout put them.
            x += run.width;
        }
        y += line.ascent + line.descent;
    }
    if (!inked) {
        // Nothing visible (only zero-width characters) is not a problem worth a warning.
        Log::Debug("Text not rendered: {}", TTF_GetError());
        return result;
    }
    result->width = layout.width;
    result->height = layout.height;
    result->fill = Texture::FromSurface(renderer_, fill.get());
    if (color) result->color = Texture::FromSurface(renderer_, color.get());
    if (key.outline > 0) {
        SDL_Surface* coverage = fill.get();
        SurfacePtr merged;
        // Emoji are merged into a copy of the text, so the outline goes round both. MakeOutline
        // reads only alpha, so their colours don't matter.
        if (color) {
            merged.reset(SDL_ConvertSurfaceFormat(fill.get(), SDL_PIXELFORMAT_RGBA32, 0));
            if (merged) {
                Composite(merged.get(), color.get(), 0, 0);
                coverage = merged.get();
            }
        }
        if (SDL_Surface* outline = MakeOutline(coverage, key.outline)) {
            result->outline = Texture::FromSurface(renderer_, outline);
            result->outlinePad = key.outline;
            SDL_FreeSurface(outline);
        }
    }
    return result;
}

// The returned pointer refers to the cache's own entry, so it must not be kept past an eviction or
// Clear. Null means nothing to draw: empty text, no font, or no visible glyphs.
const TextTexture* TextCache::Get(std::string_view text, int size, bool bold, int wrapWidth, HAlign lineAlign,
                                  int outline) {
    if (text.empty()) return nullptr;
    // Values are normalised so that equal results share an entry: alignment counts only when the
    // text wraps or has a newline, and any negative wrap width becomes 0. Build relies on the size
    // and outline limits set here.
    Key key{std::string(text),
            std::clamp(size, 1, 1000),
            bold ? 1 : 0,
            std::max(0, wrapWidth),
            wrapWidth > 0 || text.find('\n') != std::string_view::npos ? int(lineAlign) : 0,
            std::clamp(outline, 0, 32)};
    if (auto it = entries_.find(key); it != entries_.end()) {
        // Splicing moves the node to the front without copying it, so the iterator stored in the
        // entry stays valid.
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
    // Relies on the key having just been pushed to the front; later hits use this iterator to find
    // their list node.
    entry.lru = lru_.begin();
    bytes_ += entry.bytes;
    auto [it, inserted] = entries_.emplace(key, std::move(entry));
    // Comes after the insert so that the new entry counts towards the budget; the key is passed so
    // that this entry survives for the return below.
    EvictOverBudget(key);
    return it->second.texture.fill ? &it->second.texture : nullptr;
}

// Drops entries from the least recently used end until the total fits. `keep` is at the front in
// both callers, so reaching it means it is the last one left, and it stays even if it alone
// exceeds the budget.
void TextCache::EvictOverBudget(const Key& keep) {
    while (bytes_ > budget_ && !lru_.empty()) {
        const Key& victim = lru_.back();
        if (victim == keep) break;
        auto it = entries_.find(victim);
        if (it != entries_.end()) {
            bytes_ -= it->second.bytes;
            entries_.erase(it);
        }
        // Popped last, because `victim` refers to this list element. The generation steps up with
        // it, as pointers handed out for that entry are no longer valid.
        lru_.pop_back();
        ++generation_;
    }
}

// Uses the same layout as Build, so with a font the size matches the texture Get makes for the
// same text, without the outline's padding. The layout is redone on every call.
Vec2 TextCache::Measure(std::string_view text, int size, bool bold, int wrapWidth) {
    if (text.empty()) return {0, float(LineHeight(size, bold))};
    if (!Font(size, bold))
        return {0.55f * size * float(utf8::CodepointCount(text)), float(LineHeight(size, bold))};
    Layout layout = MakeLayout(text, std::clamp(size, 1, 1000), bold, std::max(0, wrapWidth));
    return {float(layout.width), float(layout.height)};
}

void TextCache::SetMemoryBudget(size_t bytes) {
    budget_ = bytes;
    // A smaller budget takes effect at once, but the most recently used entry is kept.
    if (!lru_.empty()) EvictOverBudget(lru_.front());
}

void TextCache::Clear() {
    // The generation changes only if entries are really dropped, so clearing an empty cache
    // doesn't signal a change.
    if (!entries_.empty()) ++generation_;
    entries_.clear();
    lru_.clear();
    bytes_ = 0;
}

} // namespace engine::render
