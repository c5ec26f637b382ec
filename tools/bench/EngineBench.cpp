// One frame of the engine with 2,000 objects (each with an updating component) and 1,000 running
// tweens, against a bare loop that does the same per-object work without the engine.
//
//   ./ludo.sh bench --benchmark_filter='Engine'
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/Tween.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace engine;

namespace {

constexpr int kObjects = 2000;
constexpr int kTweens = 1000;

// The per-object work both sides do: nudge a position.
struct Drifter : Component {
    float phase = 0;
    void Update() override {
        phase += Time::deltaTime();
        Vec3 p = transform().localPosition();
        p.x += 0.001f * phase;
        transform().SetLocalPosition(p);
    }
};

void BM_EngineFrame(benchmark::State& state) {
    World world(std::make_unique<VirtualClock>());
    tween::SetCapacity(kTweens, 16);
    std::vector<GameObject*> objects;
    auto* root = GameObject::Create("Root");
    for (int i = 0; i < kObjects; ++i) {
        auto* g = GameObject::Create("Object", root);
        g->AddComponent<Drifter>();
        objects.push_back(g);
    }
    for (int i = 0; i < kTweens; ++i)
        tween::Move(objects[size_t(i)]->transform(), {float(i), 1, 0}, 2.0f)
            .SetLoops(-1, tween::LoopType::Yoyo)
            .SetEase(tween::Ease::InOutSine);
    world.TickWith(1.0 / 60); // starts components, begins tweens
    for (auto _ : state)
        world.TickWith(1.0 / 60);
    state.counters["objects"] = kObjects;
    state.counters["tweens"] = kTweens;
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

// The floor: the same objects' work and the same number of eased position updates, by hand.
void BM_BareLoop(benchmark::State& state) {
    struct Plain {
        Vec3 pos{};
        float phase = 0;
        Vec3 from{}, to{};
        float t = 0;
    };
    std::vector<std::unique_ptr<Plain>> items;
    for (int i = 0; i < kObjects; ++i) {
        auto p = std::make_unique<Plain>();
        p->to = {float(i), 1, 0};
        items.push_back(std::move(p));
    }
    const float dt = 1.0f / 60;
    for (auto _ : state) {
        for (auto& p : items) {
            p->phase += dt;
            p->pos.x += 0.001f * p->phase;
        }
        for (int i = 0; i < kTweens; ++i) {
            Plain& p = *items[size_t(i)];
            p.t += dt / 2.0f;
            float u = p.t - std::floor(p.t);
            float e = -(std::cos(kPi * u) - 1) / 2;
            p.pos = Lerp(p.from, p.to, e);
        }
        benchmark::DoNotOptimize(items.front()->pos);
    }
}
BENCHMARK(BM_BareLoop)->Unit(benchmark::kMicrosecond);

} // namespace
