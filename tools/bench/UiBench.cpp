// Frame cost of a busy screen built from real widgets, through the whole stack: the world's tick (with
// the event system's layout pass and 30 running tweens), the scene renderer drawing the canvas, and the
// present. Against the floor of one full-screen texture copy and present on the same renderer in the
// same run. Headless (software) by default; LUDO_BENCH_WINDOWED=1 draws into a real window, and
// LUDO_BENCH_BATCHING=0 switches the accelerated renderer's batching off to compare.
//
//   ./build/release/ludo_bench --benchmark_filter=UiFrame --benchmark_repetitions=5
//   LUDO_BENCH_WINDOWED=1 xvfb-run -a -s "-screen 0 1280x1024x24" ./build/release/ludo_bench
//       --benchmark_filter=UiFrame --benchmark_repetitions=5
#include "FrameRatio.h"
#include "platform/app/Backend.h"
#include "platform/core/DataPaths.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/EventSystem.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Raycast.h"
#include "platform/ui/SceneRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int kSprites = 200;
constexpr int kTexts = 50;
constexpr int kTweens = 30;

// A lobby-like screen: a full-screen background picture, a header, a grid of item tiles in a layout
// group, a column of player rows, and free pictures, some of them moving, turning, pulsing and fading.
struct UiScreen {
    app::Backend backend;
    std::unique_ptr<World> world;
    std::unique_ptr<ui::SceneRenderer> scene;
    std::unique_ptr<render::Texture> floorPicture;
    int images = 0, texts = 0, tweens = 0;

    UiScreen() {
        Log::SetConsole(false);
        app::BackendConfig config;
        const char* windowed = std::getenv("LUDO_BENCH_WINDOWED");
        config.headless = !(windowed && *windowed == '1');
        config.audio = false;
        config.assetRoot = DataPaths::Assets();
        // LUDO_BENCH_SIZE=WxH: the window (or, headless, the window stood in for) of a phone of that
        // size; the canvas is drawn at its pixels. Default: the window's default, headless 1080 x 1920.
        if (const char* size = std::getenv("LUDO_BENCH_SIZE")) {
            int w = 0, h = 0;
            if (std::sscanf(size, "%dx%d", &w, &h) == 2 && w >= 64 && h >= 64 && w <= 8192 && h <= 8192) {
                config.window.width = config.headlessWidth = w;
                config.window.height = config.headlessHeight = h;
            }
        }
        backend.Init(config);
        if (!backend.IsReady()) return;
        if (const char* batching = std::getenv("LUDO_BENCH_BATCHING"); batching && *batching == '0')
            backend.GetRenderer().SetBatching(false);
        world = std::make_unique<World>(std::make_unique<VirtualClock>());
        scene = std::make_unique<ui::SceneRenderer>(backend.GetRenderer());
        input::EventSystem::Ensure();
        ui::InstallHitTest();
        Build();
        // The floor's picture: one opaque texture covering the canvas.
        // At the drawing target's own pixels: copied one to one.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, R().TargetWidth(), R().TargetHeight(), 32,
                                                        SDL_PIXELFORMAT_RGBA32);
        if (s) {
            for (int y = 0; y < s->h; ++y) {
                auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
                for (int x = 0; x < s->w; ++x)
                    row[x] = SDL_MapRGBA(s->format, Uint8(x / 5), Uint8(y / 8), 90, 255);
            }
            floorPicture = render::Texture::FromSurface(backend.GetRenderer().Sdl(), s);
            SDL_FreeSurface(s);
        }
        // Start the components and tweens, and fill every cache a steady screen uses: a scale tween
        // goes through its few raster sizes once.
        for (int i = 0; i < 120; ++i)
            Frame();
    }

    ~UiScreen() {
        scene.reset();
        world.reset();
    }

    bool Ready() const { return world && backend.IsReady(); }
    render::Renderer& R() { return backend.GetRenderer(); }

    ui::Image* Picture(GameObject* parent, const std::string& path, Vec2 size, Vec2 at) {
        ui::Image* image = ui::CreateImage("Picture", parent, path, size, at);
        image->raycastTarget = false;
        ++images;
        return image;
    }

    ui::Text* Label(GameObject* parent, std::string text, int size, Vec2 box, Vec2 at, bool bold) {
        ui::Text* t = ui::CreateText("Label", parent, std::move(text), size, Color::White(), box, at);
        t->SetBold(bold);
        ++texts;
        return t;
    }

    void Build() {
        static const char* pictures[] = {
            "art/pawn_red.svg", "art/pawn_blue.svg", "art/pawn_green.svg", "art/pawn_yellow.svg",
            "art/dice_4.svg",   "art/coin.svg",      "art/star.svg",       "art/avatar_default.svg",
            "art/trophy_1.svg", "art/icon_gift.svg"};
        constexpr int kPictures = int(std::size(pictures));
        ui::Canvas* canvas = ui::CreateCanvas("Canvas");
        GameObject* root = &canvas->gameObject();
        ui::Image* bg = Picture(root, "art/background.svg", {1080, 1920}, {});
        ui::RectTransform::Of(bg->gameObject())->SetStretch();

        // Header: ribbon, title, two round buttons, a coin pill.
        Picture(root, "art/popup_header.svg", {600, 120}, {0, 880});
        ui::Text* title = Label(root, "LUDO LOBBY", 44, {560, 100}, {0, 886}, true);
        title->SetEffect(ui::Text::Effect::Outline, Color::Hex(0x2b2270), 3);
        ui::CreateButton("Back", root, "art/round_back.svg", "", {100, 100}, {-470, 880});
        ui::CreateButton("Settings", root, "art/round_settings.svg", "", {100, 100}, {470, 880});
        images += 2;

        // A grid of 80 item tiles, each a picture on a tile picture (160 images), laid out by a group.
        ui::RectTransform* grid = ui::CreateRect("Grid", root, {1000, 900}, {0, 250});
        auto* layout = grid->gameObject().AddComponent<ui::GridLayoutGroup>();
        layout->cellSize = {110, 110};
        layout->spacing = {12, 12};
        layout->childAlignment = ui::TextAnchor::UpperCenter;
        std::vector<ui::Image*> tiles;
        for (int i = 0; i < 80; ++i) {
            ui::Image* tile = Picture(&grid->gameObject(), "art/house_slot.svg", {110, 110}, {});
            tiles.push_back(Picture(&tile->gameObject(), pictures[i % kPictures], {84, 84}, {}));
        }

        // A column of 25 player rows with a name and a score each (50 texts with the title: 49 here).
        ui::RectTransform* column = ui::CreateRect("Players", root, {1000, 25 * 30}, {0, -500});
        auto* vertical = column->gameObject().AddComponent<ui::VerticalLayoutGroup>();
        vertical->spacing = 0;
        vertical->childControlWidth = true;
        vertical->childForceExpandWidth = true;
        auto* group = column->gameObject().AddComponent<ui::CanvasGroup>();
        group->alpha = 0.95f;
        for (int i = 0; i < 25; ++i) {
            GameObject* row =
                &ui::CreateRect(fmt::format("Row{}", i), &column->gameObject(), {1000, 30})->gameObject();
            Label(row, fmt::format("Player {}", i + 1), 24, {400, 30}, {-250, 0}, i % 2 == 0);
            if (texts < kTexts)
                Label(row, fmt::format("{} coins", (i + 1) * 250), 24, {300, 30}, {300, 0}, false);
        }
        while (texts < kTexts)
            Label(root, fmt::format("Note {}", texts), 24, {300, 30}, {0, -900}, false);

        // Free pictures to make 200, scattered over the screen.
        std::vector<ui::Image*> free;
        for (int i = 0; images < kSprites; ++i) {
            float size = 64.0f + float(i % 4) * 16.0f;
            Vec2 at{float((i * 97) % 1000) - 500, float((i * 53) % 1800) - 900};
            free.push_back(Picture(root, pictures[i % kPictures], {size, size}, at));
        }

        // 30 running tweens: moves, turns, pulses and fades, on free pictures and tiles.
        for (int i = 0; i < kTweens; ++i) {
            ui::Image* target =
                i % 3 == 2 ? tiles[size_t(i * 7 % int(tiles.size()))] : free[size_t(i % int(free.size()))];
            Transform& t = target->transform();
            switch (i % 4) {
            case 0:
                tween::LocalMove(t, t.localPosition() + Vec3{60, 40, 0}, 1.3f)
                    .SetEase(tween::Ease::InOutSine)
                    .SetLoops(-1, tween::LoopType::Yoyo);
                break;
            case 1:
                tween::LocalRotate(t, {0, 0, -360}, 3, tween::RotateMode::FastBeyond360)
                    .SetEase(tween::Ease::Linear)
                    .SetLoops(-1, tween::LoopType::Incremental);
                break;
            case 2:
                tween::Scale(t, 1.18f, 0.6f)
                    .SetEase(tween::Ease::InOutSine)
                    .SetLoops(-1, tween::LoopType::Yoyo);
                break;
            default:
                tween::Fade(*target, 0.3f, 0.9f)
                    .SetEase(tween::Ease::InOutSine)
                    .SetLoops(-1, tween::LoopType::Yoyo);
                break;
            }
            ++tweens;
        }
    }

    // One frame as the game runs it: the world's tick, then the scene drawn and presented.
    void Frame() {
        world->TickWith(1.0 / 60.0);
        scene->Render();
    }

    void Floor() {
        render::SpriteDraw d;
        d.dest = {0, 0, float(render::kCanvasWidth), float(render::CanvasHeight())};
        R().BeginFrame(Color::Black());
        R().DrawSprite(floorPicture.get(), d);
        R().EndFrame();
    }
};

UiScreen& Screen() {
    static UiScreen screen;
    return screen;
}

// The counts are spelled out in the summary; this keeps them in step with the constants.
static_assert(kSprites == 200 && kTexts == 50 && kTweens == 30);
bench::RatioSummary g_summary{"Widget screen (200 images, 50 texts, 30 tweens; tick + draw + present)"};

void BM_UiFrame_Floor(benchmark::State& state) {
    UiScreen& s = Screen();
    if (!s.Ready()) {
        state.SkipWithError("no renderer");
        return;
    }
    for (auto _ : state)
        s.Floor();
    state.SetLabel(s.R().Name());
}
BENCHMARK(BM_UiFrame_Floor)->Unit(benchmark::kMillisecond);

void BM_UiFrame_BusyScreen(benchmark::State& state) {
    UiScreen& s = Screen();
    if (!s.Ready()) {
        state.SkipWithError("no renderer");
        return;
    }
    int textBuilds = s.R().Texts().BuildCount();
    int pictureLoads = s.R().Textures().LoadCount();
    for (auto _ : state)
        s.Frame();
    // The ratio from blocks of floor and busy frames taken side by side, so that a noisy neighbour
    // weighs on both alike.
    constexpr int kBlock = 20;
    double busy = 0, floor = 0;
    for (int i = 0; i < 3; ++i) {
        floor += bench::SecondsPerFrame([&] { s.Floor(); }, kBlock);
        busy += bench::SecondsPerFrame([&] { s.Frame(); }, kBlock);
    }
    state.counters["x_floor"] = busy / floor;
    state.counters["text_builds"] = double(s.R().Texts().BuildCount() - textBuilds);
    state.counters["picture_loads"] = double(s.R().Textures().LoadCount() - pictureLoads);
    state.counters["graphics"] = double(s.scene->LastStats().graphics);
    state.counters["draws"] = double(s.R().LastFrameCounts().draws);
    state.counters["draw_calls"] = double(s.R().LastFrameCounts().drawCalls);
    state.SetLabel(s.R().Name());
    g_summary.busy = busy / 3;
    g_summary.floor = floor / 3;
    g_summary.renderer = s.R().Name();
}
BENCHMARK(BM_UiFrame_BusyScreen)->Unit(benchmark::kMillisecond);

} // namespace
