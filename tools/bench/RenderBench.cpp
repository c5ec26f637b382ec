// Frame cost of a busy screen against the floor of one full-screen copy and present, on the same
// renderer in the same run. Headless (software) by default; LUDO_BENCH_WINDOWED=1 uses a real window.
#include "FrameRatio.h"
#include "platform/app/Backend.h"
#include "platform/core/DataPaths.h"
#include "platform/core/Log.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::render;
using engine::app::Backend;
using engine::app::BackendConfig;

namespace {

// Times a synthetic screen of sprites, texts and shapes against a frame that only copies one
// full-screen texture. Both benchmarks draw through one shared screen object, so the renderer and
// its caches carry over from one to the other. The floor benchmark leaves its seconds per frame in
// a global, and the busy benchmark divides its own time by that, or measures the floor itself when
// the global is still zero. The result goes out as counters and into the summary.
struct BenchScreen {
    Backend backend;
    std::unique_ptr<Texture> background;
    std::vector<std::string> texts;

    BenchScreen() {
        Log::SetConsole(false);
        BackendConfig config;
        const char* windowed = std::getenv("LUDO_BENCH_WINDOWED");
        config.headless = !(windowed && *windowed == '1');
        config.audio = false;
        config.assetRoot = DataPaths::Assets();
        backend.Init(config);
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormat(0, kCanvasWidth, kCanvasHeight, 32, SDL_PIXELFORMAT_RGBA32);
        if (s) {
            for (int y = 0; y < s->h; ++y) {
                // The pitch counts bytes and may exceed width times four, so the row is found on a
                // byte pointer before the cast to 32-bit pixels.
                auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
                for (int x = 0; x < s->w; ++x)
                    row[x] = SDL_MapRGBA(s->format, Uint8(x / 5), Uint8(y / 8), 90, 255);
            }
            background = Texture::FromSurface(backend.GetRenderer().Sdl(), s);
            SDL_FreeSurface(s);
        }
        // DrawBusy indexes this list from 0 to 49, so its text loop and this count must change
        // together.
        for (int i = 0; i < 50; ++i)
            texts.push_back("Player " + std::to_string(i + 1) + "  " + std::to_string(i * 250) + " coins");
    }

    Renderer& R() { return backend.GetRenderer(); }

    void DrawFloor() {
        SpriteDraw bg;
        bg.dest = {0, 0, float(kCanvasWidth), float(kCanvasHeight)};
        R().BeginFrame(Color::Black());
        R().DrawSprite(background.get(), bg);
        R().EndFrame();
    }

    // The frame number only moves, turns and sweeps things; texts and picture sizes depend on the
    // index alone, so what was cached for one frame still fits the next.
    void DrawBusy(int frame) {
        static const char* pictures[] = {"art/pawn_red.svg",    "art/pawn_blue.svg",     "art/pawn_green.svg",
                                         "art/pawn_yellow.svg", "art/dice_4.svg",        "art/coin.svg",
                                         "art/star.svg",        "art/avatar_default.svg"};
        Renderer& r = R();
        r.BeginFrame(Color::Black());
        SpriteDraw bg;
        bg.dest = {0, 0, float(kCanvasWidth), float(kCanvasHeight)};
        r.DrawSprite(background.get(), bg);
        for (int i = 0; i < 200; ++i) {
            SpriteDraw d;
            // Sizes cycle through 64, 80, 96 and 112. As 4 divides the 8 pictures, each picture
            // keeps a single size, giving eight picture and size pairs for 200 sprites.
            float size = 64.0f + float(i % 4) * 16.0f;
            // Wraps to stay in range: sprite 10 at frame 20 has x = (970 + 60) % 1000 = 30 and y =
            // 530.
            d.dest = {float((i * 97 + frame * 3) % 1000), float((i * 53) % 1800), size, size};
            d.rotation = (i % 5 == 0) ? float((frame * 7 + i * 11) % 360) : 0.0f;
            d.tint = Color(1, 1, 1, i % 3 == 0 ? 0.7f : 1.0f);
            r.DrawImage(pictures[i % 8], d);
        }
        TextStyle style;
        for (int i = 0; i < 50; ++i) {
            style.size = 28 + (i % 3) * 8;
            style.bold = i % 2 == 0;
            style.effect = i % 5 == 0 ? TextEffect::Outline : TextEffect::None;
            r.DrawText(texts[size_t(i)], {float((i % 2) * 540), float(i * 38), 540, 38}, style);
        }
        for (int i = 0; i < 30; ++i) {
            float x = float(100 + (i * 131) % 880), y = float(200 + (i * 211) % 1500);
            switch (i % 3) {
            case 0:
                r.FillCircle({x, y}, 30 + float(i), Color(1, 0.3f, 0.2f, 0.8f));
                break;
            case 1:
                r.FillRoundedRect({x - 60, y - 30, 120, 60}, 18, Color(0.2f, 0.5f, 1, 0.9f));
                break;
            default:
                // The + 1 keeps the last argument within 1 to 360, so it is never zero: shape 2 at
                // frame 0 gets 41.
                r.FillRing({x, y}, 40, 52, Color(1, 1, 1), 0, float((frame * 6 + i * 20) % 360 + 1));
                break;
            }
        }
        r.EndFrame();
    }
};

// Built on the first call, not at program start, and kept for later calls, since the library may
// run a benchmark function several times.
BenchScreen& Screen() {
    static BenchScreen screen;
    return screen;
}

// Zero means not measured yet.
double g_floorSeconds = 0;

// The counts in this title are typed by hand and must match the loops in DrawBusy.
bench::RatioSummary g_summary{"Busy screen (200 sprites, 50 texts, 30 shapes)"};

void BM_FrameFloor_FullScreenCopy(benchmark::State& state) {
    BenchScreen& s = Screen();
    if (!s.R().IsReady()) {
        state.SkipWithError("no renderer");
        return;
    }
    for (auto _ : state)
        s.DrawFloor();
    state.SetLabel(s.R().Name());
    // A separate pass after the timed loop, using the same helper as the busy frames so that the
    // two figures compare alike.
    g_floorSeconds = bench::SecondsPerFrame([&] { s.DrawFloor(); }, 30);
}
BENCHMARK(BM_FrameFloor_FullScreenCopy)->Unit(benchmark::kMillisecond);

void BM_Frame_BusyScreen(benchmark::State& state) {
    BenchScreen& s = Screen();
    if (!s.R().IsReady()) {
        state.SkipWithError("no renderer");
        return;
    }
    s.DrawBusy(0); // warm the caches: steady frames rebuild nothing
    int frame = 0;
    // Read after the warm-up frame, so text_builds leaves out the texts built there.
    int builds = s.R().Texts().BuildCount();
    for (auto _ : state)
        s.DrawBusy(++frame);
    constexpr int kFrames = 30;
    double busy = bench::SecondsPerFrame([&] { s.DrawBusy(++frame); }, kFrames);
    if (g_floorSeconds <= 0) { // the floor benchmark was filtered out: measure it here
        for (int i = 0; i < 3; ++i)
            s.DrawFloor();
        g_floorSeconds = bench::SecondsPerFrame([&] { s.DrawFloor(); }, kFrames);
    }
    // A busy frame of 12 ms over a floor of 4 ms gives 3.
    double ratio = g_floorSeconds > 0 ? busy / g_floorSeconds : 0;
    state.counters["x_floor"] = ratio;
    state.counters["text_builds"] = double(s.R().Texts().BuildCount() - builds);
    state.SetLabel(s.R().Name());
    g_summary.busy = busy;
    g_summary.floor = g_floorSeconds;
    g_summary.renderer = s.R().Name();
}
BENCHMARK(BM_Frame_BusyScreen)->Unit(benchmark::kMillisecond);

} // namespace
