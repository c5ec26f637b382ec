// Pictures kept between runs and rasterised off the main thread: the disk cache's round trip, what
// it does with damaged, stale and foreign entries, its bound, and workers giving the main thread's
// pixels.
#include "platform/app/Backend.h"
#include "platform/core/DataPaths.h"
#include "platform/core/Log.h"
#include "platform/render/PictureDiskCache.h"
#include "platform/render/PictureLoader.h"
#include "platform/render/Renderer.h"
#include "platform/render/WorkerPool.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

using namespace engine;
using namespace engine::render;

namespace {

namespace fs = std::filesystem;

// The loader hands out bare surfaces that the caller has to free; wrapping them in a Surface takes
// care of that.
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The pixels of a surface as RGBA bytes, row after row (whatever its format and pitch).
std::string Pixels(SDL_Surface* s) {
    if (!s) return {};
    // RGBA32 means the bytes R, G, B, A in memory order on any machine, so results can be compared
    // byte for byte.
    Surface rgba(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0));
    std::string out;
    // Rows are copied one at a time because the pitch may be larger than width * 4, and the
    // padding holds no picture data.
    for (int y = 0; y < rgba->h; ++y)
        out.append(static_cast<const char*>(rgba->pixels) + y * rgba->pitch, size_t(rgba->w) * 4);
    return out;
}

size_t EntryFiles(const fs::path& dir) {
    size_t n = 0;
    std::error_code ec;
    // With the error code a missing folder gives an empty walk instead of an exception, so it
    // counts as zero entries.
    for (auto& e : fs::directory_iterator(dir, ec))
        if (e.path().extension() == ".px") ++n;
    return n;
}

// The circle covers the middle of the drawing, so the centre pixel shows the fill colour.
constexpr const char* kDot =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
    R"(<circle cx="50" cy="50" r="45" fill="#e53935"/></svg>)";

class PictureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        root_ = fs::path(::testing::TempDir()) /
                ("picture-cache-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a broken-off run with the same process id may have left.
        fs::remove_all(root_);
        fs::create_directories(root_ / "art");
        Write("art/dot.svg", kDot);
    }
    void TearDown() override { fs::remove_all(root_); }

    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything loads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(root_ / name) << text; }
    std::string Full(const std::string& name) const { return (root_ / name).string(); }
    // Only the path: SetUp does not create this folder, and the cache has to make it when it needs
    // it.
    fs::path CacheDir() const { return root_ / "cache"; }

    // The short name identifies the picture in the cache, and the full path is where its source is
    // read. The caller owns the surface in the result.
    PictureLoader::Result Load(PictureDiskCache& disk, const std::string& name = "art/dot.svg", int w = 64,
                               int h = 64) {
        return PictureLoader::Load(name, Full(name), w, h, &disk);
    }

    fs::path root_;
};

TEST_F(PictureCacheTest, ASecondLoadReadsTheSamePixelsBackFromDisk) {
    PictureDiskCache disk(CacheDir().string(), "build 1");
    PictureLoader::Result first = Load(disk);
    ASSERT_NE(first.surface, nullptr) << first.error;
    Surface a(first.surface);
    EXPECT_FALSE(first.fromDisk);
    // The path follows from the name and the size, so a test can find an entry without listing the
    // folder.
    EXPECT_TRUE(fs::is_regular_file(disk.EntryPath("art/dot.svg", 64, 64)));

    // Another run: a new cache object on the same folder.
    PictureDiskCache again(CacheDir().string(), "build 1");
    PictureLoader::Result second = Load(again);
    ASSERT_NE(second.surface, nullptr);
    Surface b(second.surface);
    // Equal pixels alone would not show where they came from, as rasterising again gives the same
    // ones.
    EXPECT_TRUE(second.fromDisk);
    EXPECT_EQ(b->w, a->w);
    EXPECT_EQ(b->h, a->h);
    EXPECT_EQ(Pixels(b.get()), Pixels(a.get()));
    // Another size is another entry.
    Surface c(Load(again, "art/dot.svg", 128, 128).surface);
    EXPECT_EQ(c->w, 128);
    EXPECT_EQ(EntryFiles(CacheDir()), 2u);
}

TEST_F(PictureCacheTest, ADamagedEntryIsIgnoredWithAWarningAndWrittenAgain) {
    // A throwaway cache object, made only to learn where the entry lives.
    const std::string entry = PictureDiskCache(CacheDir().string(), "b").EntryPath("art/dot.svg", 64, 64);
    struct Damage {
        const char* what;
        std::function<void(const std::string&)> apply;
    } damages[] = {
        {"cut short", [](const std::string& p) { fs::resize_file(p, fs::file_size(p) / 2); }},
        {"empty", [](const std::string& p) { fs::resize_file(p, 0); }},
        {"a pixel changed",
         [](const std::string& p) {
             // Opened for reading and writing so that the file keeps its contents; writing alone
             // would cut it to nothing.
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             // Half-way lies deep in the pixels, which take up nearly all of the file, so the
             // header stays intact.
             const auto at = std::streamoff(fs::file_size(p) / 2);
             f.seekg(at);
             const char was = char(f.get());
             // Reading moved the position on by one. The seek goes back to the same byte and is
             // also required when a file stream turns from reading to writing.
             f.seekp(at);
             // The complement differs from the old value whatever that was, so the damage is
             // certain.
             f.put(char(~was));
         }},
        {"not ours", [](const std::string& p) { std::ofstream(p, std::ios::trunc) << "hello"; }},
        {"a header claiming a huge picture",
         [](const std::string& p) {
             std::string bytes(64, '\0');
             std::memcpy(bytes.data(), "PXCACHE2", 8);
             // Every byte after the tag is set, so any number read from there is enormous or
             // negative. It has to be refused before it is used as a size.
             std::memset(bytes.data() + 8, 0xff, 56);
             std::ofstream(p, std::ios::trunc | std::ios::binary) << bytes;
         }},
        {"a folder in its place",
         [](const std::string& p) {
             fs::remove(p);
             // The inner folder makes this one non-empty, so a plain file removal cannot clear it
             // away.
             fs::create_directories(p + "/inside");
         }},
    };
    PictureDiskCache first(CacheDir().string(), "b");
    Surface good(Load(first).surface);
    // The reference picture, rasterised once before any damage is done.
    const std::string goodPixels = Pixels(good.get());
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        // remove_all is needed because the previous case may have left a folder here.
        fs::remove_all(entry);
        PictureDiskCache writer(CacheDir().string(), "b");
        // Only the entry on disk is wanted; the temporary frees the surface at once.
        Surface(Load(writer).surface);
        ASSERT_TRUE(fs::is_regular_file(entry));
        d.apply(entry);

        // A new object stands for a new run, with nothing remembered from the writer.
        PictureDiskCache reader(CacheDir().string(), "b");
        const int warnings = Log::WarningCount();
        PictureLoader::Result r = Load(reader);
        ASSERT_NE(r.surface, nullptr);
        Surface s(r.surface);
        EXPECT_FALSE(r.fromDisk);
        EXPECT_EQ(Pixels(s.get()), goodPixels);
        EXPECT_GT(Log::WarningCount(), warnings);

        // Rasterised again and stored: the next run reads it.
        PictureDiskCache next(CacheDir().string(), "b");
        PictureLoader::Result again = Load(next);
        Surface t(again.surface);
        // In the folder case no regular file may exist here, and then a miss is accepted. In the
        // others a miss would mean that the reader had not stored the entry: this load would then
        // have written it, leaving a regular file and failing the check.
        EXPECT_TRUE(again.fromDisk || !fs::is_regular_file(entry)) << "entry not rewritten";
    }
}

TEST_F(PictureCacheTest, AChangedSourceIsRasterisedAgain) {
    PictureDiskCache disk(CacheDir().string(), "b");
    Surface red(Load(disk).surface);
    // Same length, another colour: only the content tells them apart.
    std::string blue = kDot;
    // Both colours are seven characters long, so the file size stays the same.
    blue.replace(blue.find("#e53935"), 7, "#1e88e5");
    Write("art/dot.svg", blue);
    PictureDiskCache next(CacheDir().string(), "b");
    PictureLoader::Result r = Load(next);
    Surface s(r.surface);
    EXPECT_FALSE(r.fromDisk);
    EXPECT_NE(Pixels(s.get()), Pixels(red.get()));
    // The pixel at (32, 32) of 64 x 64: rows are pitch bytes apart and pixels four. Byte 0 is red
    // and byte 2 is blue, so the new fill #1e88e5 gives about 30 against 229.
    const uint8_t* centre = static_cast<const uint8_t*>(s->pixels) + 32 * s->pitch + 32 * 4;
    EXPECT_GT(centre[2], centre[0]) << "the new picture is blue";
    // And the entry now holds the new one.
    PictureDiskCache third(CacheDir().string(), "b");
    PictureLoader::Result r3 = Load(third);
    Surface s3(r3.surface);
    // The entry was replaced and not merely passed over, or each later run would rasterise again.
    EXPECT_TRUE(r3.fromDisk);
    EXPECT_EQ(Pixels(s3.get()), Pixels(s.get()));
}

TEST_F(PictureCacheTest, AnotherBuildEmptiesTheCacheFirst) {
    {
        PictureDiskCache disk(CacheDir().string(), "version 1");
        Surface(Load(disk).surface);
        // A second size gives a second entry, so the check below can tell emptying the folder from
        // overwriting one entry.
        Surface(Load(disk, "art/dot.svg", 32, 32).surface);
    }
    ASSERT_EQ(EntryFiles(CacheDir()), 2u);
    PictureDiskCache newer(CacheDir().string(), "version 2");
    PictureLoader::Result r = Load(newer);
    Surface s(r.surface);
    EXPECT_FALSE(r.fromDisk);
    EXPECT_EQ(EntryFiles(CacheDir()), 1u) << "the old build's entries are gone, the new one is written";
    // Going back to the first build finds nothing of its own either.
    PictureDiskCache older(CacheDir().string(), "version 1");
    PictureLoader::Result o = Load(older);
    Surface so(o.surface);
    // The folder belongs to one build at a time, so switching back starts from nothing as well.
    EXPECT_FALSE(o.fromDisk);
}

TEST_F(PictureCacheTest, TheFolderStaysWithinItsBound) {
    // Each 64x64 entry is 16 KiB of pixels; the bound holds three.
    const uint64_t bound = 3 * (64 * 64 * 4 + 200);
    PictureDiskCache disk(CacheDir().string(), "b", bound);
    for (int i = 0; i < 8; ++i) {
        // The drawings are all alike, but the name is part of the key, so each gets its own entry.
        Write("art/dot" + std::to_string(i) + ".svg", kDot);
        Surface(Load(disk, "art/dot" + std::to_string(i) + ".svg").surface);
        // Checked after every store, because the bound must hold along the way and not only at the
        // end.
        EXPECT_LE(disk.DiskBytes(), bound) << "after entry " << i;
    }
    // A cache that stored nothing would also stay within the bound.
    EXPECT_GE(EntryFiles(CacheDir()), 1u);
    // The newest entry survives the trimming.
    PictureDiskCache next(CacheDir().string(), "b", bound);
    // dot7 was written last, so trimming must have taken older entries first.
    PictureLoader::Result r = Load(next, "art/dot7.svg");
    Surface s(r.surface);
    EXPECT_TRUE(r.fromDisk);
}

TEST_F(PictureCacheTest, AnUnusableCacheFolderOnlyCostsTheCache) {
    // A file where the folder should be.
    Write("cache", "not a folder");
    PictureDiskCache disk(CacheDir().string(), "b");
    // Counted after the cache is built, so the one expected warning has to come from the first
    // load.
    const int warnings = Log::WarningCount();
    PictureLoader::Result r = Load(disk);
    Surface s(r.surface);
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(r.fromDisk);
    EXPECT_EQ(Log::WarningCount(), warnings + 1);
    // Loads again through the same cache object, which must remember that it has already
    // complained.
    Surface(Load(disk).surface);
    EXPECT_EQ(Log::WarningCount(), warnings + 1) << "said once";
}

TEST(PictureLoaderTest, WorkersGiveTheMainThreadsPixels) {
    const std::string assets = DataPaths::Assets();
    std::vector<std::pair<std::string, int>> pictures;
    for (const char* name : {"art/background.svg", "art/logo.svg", "art/pawn_red.svg", "art/dice_6.svg",
                             "art/button_primary.svg", "art/avatar_default.svg"})
        if (fs::exists(assets + "/" + name))
            for (int size : {48, 200})
                pictures.emplace_back(name, size);
    // Names that do not exist are skipped above, so without this check a wrong asset folder would
    // pass with nothing compared.
    ASSERT_FALSE(pictures.empty()) << "no art under " << assets;

    std::vector<std::string> main;
    for (auto& [name, size] : pictures) {
        // No disk cache is passed, here or on the workers, so both sides really rasterise.
        PictureLoader::Result r = PictureLoader::Load(name, assets + "/" + name, size, size, nullptr);
        Surface s(r.surface);
        ASSERT_NE(s, nullptr) << name << ": " << r.error;
        main.push_back(Pixels(s.get()));
    }
    // Sized before the jobs start: each job writes only its own element and the vector never
    // grows, so no lock is needed.
    std::vector<std::string> workers(pictures.size());
    {
        WorkerPool pool(4);
        // The index is copied into the job because the loop moves on while jobs wait. Everything
        // else is taken by reference and stays alive until Wait returns.
        for (size_t i = 0; i < pictures.size(); ++i)
            pool.Submit([&, i] {
                auto& [name, size] = pictures[i];
                Surface s(PictureLoader::Load(name, assets + "/" + name, size, size, nullptr).surface);
                workers[i] = Pixels(s.get());
            });
        pool.Wait();
    }
    for (size_t i = 0; i < pictures.size(); ++i)
        EXPECT_TRUE(workers[i] == main[i]) << pictures[i].first << " at " << pictures[i].second;
}

TEST(PictureLoaderTest, DocumentSizeIsReadFromTheRootElement) {
    // {0, 0} means that the text does not settle the size. Sizes in per cent fall back to the
    // viewBox, fractions round up (806.40 gives 807), and units such as mm, negative sizes and an
    // unclosed tag give nothing. stroke-width must not be taken for width, nor a tag inside a
    // comment for the root.
    struct {
        const char* text;
        Vec2 size;
    } cases[] = {
        {R"(<svg xmlns="x" width="120" height="80">)", {120, 80}},
        {R"(<?xml version="1.0"?><!-- <svgish> --><svg width="10px" height='20px' viewBox="0 0 1 1">)",
         {10, 20}},
        {R"(<svg viewBox="0 0 300 150" xmlns="x">)", {300, 150}},
        {R"(<svg width="50%" height="50%" viewBox="0,0,64,32">)", {64, 32}},
        {R"(<svg stroke-width="3" width="806.40" height="806.40">)", {807, 807}},
        {R"(<svg width="100mm" height="100mm">)", {0, 0}},
        {R"(<svg width="-5" height="10">)", {0, 0}},
        {R"(<html><body>not a picture</body></html>)", {0, 0}},
        {R"(<svg width="10" height="10")", {0, 0}},
        {"", {0, 0}},
    };
    for (auto& c : cases)
        EXPECT_EQ(PictureLoader::SvgDocumentSize(c.text), c.size) << c.text;
}

// The size read from the text is the size the rasteriser gives the whole document, for every
// picture we ship.
TEST(PictureLoaderTest, DocumentSizeAgreesWithTheRasteriserForTheShippedArt) {
    const std::string assets = DataPaths::Assets();
    int checked = 0;
    std::error_code ec;
    // A missing folder ends the walk at once with an error code, and the count at the bottom then
    // fails the test.
    for (auto& e : fs::recursive_directory_iterator(assets + "/art", ec)) {
        if (e.path().extension() != ".svg") continue;
        std::ifstream in(e.path());
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Vec2 read = PictureLoader::SvgDocumentSize(text);
        if (read.x <= 0) continue; // it leaves those to the rasteriser
        // Loaded without a target size, so the surface has the size that the rasteriser gives the
        // document.
        Surface s(IMG_Load(e.path().c_str()));
        ASSERT_NE(s, nullptr) << e.path();
        EXPECT_EQ(read, (Vec2{float(s->w), float(s->h)})) << e.path();
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

class AsyncTextureTest : public ::testing::Test {
protected:
    // The backend is started once for the whole suite and shared, since the texture caches need
    // its renderer. Running headless and without audio lets it start on a machine with no screen
    // or sound.
    static void SetUpTestSuite() {
        backend_ = new app::Backend();
        app::BackendConfig config;
        config.headless = true;
        config.audio = false;
        ASSERT_TRUE(backend_->Init(config));
    }
    static void TearDownTestSuite() {
        delete backend_;
        backend_ = nullptr;
    }
    static inline app::Backend* backend_ = nullptr;
};

TEST_F(AsyncTextureTest, PicturesShowBlankUntilTheWorkersFinishThem) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("async-pictures-" + std::to_string(::getpid()));
    fs::create_directories(dir / "art");
    std::ofstream(dir / "art" / "dot.svg") << kDot;
    TextureCache cache(backend_->GetRenderer().Sdl());
    cache.SetAssetRoot(dir.string());
    cache.SetDiskCache((dir / "cache").string(), "b");
    cache.SetAsync(true, 2);

    const Texture* blank = cache.Get("art/dot.svg", 64, 64);
    EXPECT_EQ(blank, cache.Blank());
    // A missing file looks the same as a slow one at first; only after its job has run does it
    // turn into the placeholder.
    EXPECT_EQ(cache.Get("art/missing.svg", 64, 64), cache.Blank());
    EXPECT_EQ(cache.Pending(), 2);
    // 60 x 60 is served by the 64 x 64 request already under way. The load count of 2 further down
    // covers the dot and the missing picture, with no third load for this size.
    EXPECT_EQ(cache.Get("art/dot.svg", 60, 60), blank) << "asked for once";
    cache.FinishPending();
    EXPECT_EQ(cache.Pending(), 0);
    // Asked for again because the earlier pointer was the shared blank, not a texture that later
    // fills in.
    const Texture* dot = cache.Get("art/dot.svg", 64, 64);
    EXPECT_EQ(dot->Width(), 64);
    EXPECT_FALSE(dot->IsPlaceholder());
    EXPECT_TRUE(cache.Get("art/missing.svg", 64, 64)->IsPlaceholder());
    EXPECT_EQ(cache.LoadCount(), 2);

    // Another size still on its way shows the size that is in, rather than nothing.
    EXPECT_EQ(cache.Get("art/dot.svg", 256, 256), dot);
    cache.FinishPending();
    EXPECT_EQ(cache.Get("art/dot.svg", 256, 256)->Width(), 256);

    // A second run reads it from disk, on the workers as well.
    TextureCache next(backend_->GetRenderer().Sdl());
    next.SetAssetRoot(dir.string());
    next.SetDiskCache((dir / "cache").string(), "b");
    next.SetAsync(true, 2);
    next.Get("art/dot.svg", 64, 64);
    next.FinishPending();
    // One hit: the first cache's run left the 64 x 64 entry in the same folder.
    EXPECT_EQ(next.DiskHits(), 1);
    EXPECT_EQ(next.Get("art/dot.svg", 64, 64)->Width(), 64);

    // Cleared while a job runs: its result is dropped, not uploaded into the new generation.
    next.Get("art/dot.svg", 128, 128);
    next.Clear();
    next.FinishPending();
    // Zero covers both the 64 x 64 texture that Clear removed and the 128 x 128 result that
    // arrived after it.
    EXPECT_EQ(next.EntryCount(), 0u);
    fs::remove_all(dir);
}

} // namespace
