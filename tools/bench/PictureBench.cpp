// What the disk cache of pictures saves: a picture rasterised from its SVG against the same pixels
// read back from the cache, at the sizes the loading screen and the lobby draw them; and the lobby's
// whole picture set rasterised on the main thread against the worker pool.
#include "platform/core/DataPaths.h"
#include "platform/core/Log.h"
#include "platform/render/PictureDiskCache.h"
#include "platform/render/PictureLoader.h"
#include "platform/render/WorkerPool.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

using namespace engine;
using namespace engine::render;

namespace {

struct Picture {
    const char* path;
    int width, height;
};
// The loading screen's background and logo at canvas size, and a lobby button.
const Picture kPictures[] = {
    {"art/background.svg", 1080, 1920}, {"art/logo.svg", 904, 392}, {"art/button_primary.svg", 720, 160}};

std::string Full(const char* path) {
    return DataPaths::Assets() + "/" + path;
}

void BM_RasteriseSvg(benchmark::State& state) {
    Log::SetConsole(false);
    const Picture& p = kPictures[state.range(0)];
    for (auto _ : state) {
        PictureLoader::Result r = PictureLoader::Load(p.path, Full(p.path), p.width, p.height, nullptr);
        benchmark::DoNotOptimize(r.surface);
        SDL_FreeSurface(r.surface);
    }
    state.SetLabel(p.path);
}
BENCHMARK(BM_RasteriseSvg)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_ReadFromDiskCache(benchmark::State& state) {
    Log::SetConsole(false);
    const Picture& p = kPictures[state.range(0)];
    const std::string dir = "/tmp/ludo-picture-bench-" + std::to_string(::getpid());
    PictureDiskCache disk(dir, "bench");
    SDL_FreeSurface(PictureLoader::Load(p.path, Full(p.path), p.width, p.height, &disk).surface);
    for (auto _ : state) {
        PictureLoader::Result r = PictureLoader::Load(p.path, Full(p.path), p.width, p.height, &disk);
        if (!r.fromDisk) state.SkipWithError("not read from the cache");
        SDL_FreeSurface(r.surface);
    }
    state.SetLabel(p.path);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_ReadFromDiskCache)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Every shipped picture under art/ (not the boards) at 200 x 200: on this thread, then on the pool.
void BM_ArtKit(benchmark::State& state) {
    Log::SetConsole(false);
    std::vector<std::string> paths;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(DataPaths::Assets() + "/art", ec))
        if (e.path().extension() == ".svg") paths.push_back("art/" + e.path().filename().string());
    const int threads = int(state.range(0));
    for (auto _ : state) {
        if (threads == 0) {
            for (const std::string& p : paths)
                SDL_FreeSurface(
                    PictureLoader::Load(p, DataPaths::Assets() + "/" + p, 200, 200, nullptr).surface);
        } else {
            WorkerPool pool(threads);
            for (const std::string& p : paths)
                pool.Submit([p] {
                    SDL_FreeSurface(
                        PictureLoader::Load(p, DataPaths::Assets() + "/" + p, 200, 200, nullptr).surface);
                });
            pool.Wait();
        }
    }
    state.SetLabel(threads == 0 ? "main thread" : std::to_string(threads) + " workers");
    state.counters["pictures"] = double(paths.size());
}
BENCHMARK(BM_ArtKit)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
