#pragma once
// Runs every tween and sequence of one world. Each world has one as a frame module
// (TweenManager::Of(world)), updated once per frame after routines and before LateUpdate. Without a
// world, the free functions of Tween.h use TweenManager::Default(), which a test steps by hand.
#include "platform/core/World.h"

#include <cstddef>
#include <memory>

namespace engine::tween {

namespace detail {
struct State;
}

class TweenManager final : public World::Module {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Advances every playing tween: unscaled ones by unscaledDeltaTime, the others by deltaTime.
    // Tweens created while this runs begin on the next call.
    void Update(float deltaTime, float unscaledDeltaTime) override;
    // Drops every tween without calling anything (world teardown).
    void Clear() override;
    // Tweens and sequences that are alive and not nested in a sequence (paused ones included).
    size_t ActiveCount() const;
    // Seconds until the earliest playing tween of this time kind next needs an update: 0 when one is
    // animating (needs every frame), the rest of a delay for delays and delayed calls, +infinity when
    // there is none. Lets a fast-forward harness jump over pure waits.
    double NextEventIn(bool unscaled) const override;
    // Seconds until the earliest tween next runs a callback of its own (the end of a delay, of a loop
    // or of the whole tween), scaled and unscaled alike; tweens that only move, turn or scale a
    // picture are not counted. 0 when one is due now, +infinity for none. A headless driver that
    // draws nothing steps from one of these to the next.
    double NextCallbackIn() const;
    // Reserves the bookkeeping for this many tweens and sequences and makes up to 1024 records at once;
    // records beyond that are made 256 at a time when first needed. Records are pooled and reused.
    void SetCapacity(size_t tweeners, size_t sequences);

    // The process-wide manager used when no world exists (tests step it with Update).
    static TweenManager& Default();
    // The current world's manager, or Default() when there is no world. Every tween made or looked
    // up asks for it, so the last world's manager is kept at hand (it clears this when it goes).
    static TweenManager& Current() {
        const World* w = World::Current();
        return (w && w == currentWorld_) ? *current_ : Lookup();
    }
    // This world's manager.
    static TweenManager& Of(World& world) { return world.GetModule<TweenManager>(); }

    detail::State& state() { return *state_; }
    const detail::State& state() const { return *state_; }

private:
    static TweenManager& Lookup();
    std::unique_ptr<detail::State> state_;
    static inline TweenManager* current_ = nullptr;
    static inline const World* currentWorld_ = nullptr;
};

} // namespace engine::tween
