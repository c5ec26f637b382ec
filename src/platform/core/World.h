#pragma once
// The world runs the frame loop: it owns every scene, object, routine and tween, and the clock.
// One world exists at a time; the game makes one in main(), the harness one per test.
//
// Order of one frame (Tick):
//   time advances -> main-thread queue drains -> scene loads progress -> Start of new components
//   -> Update -> routines and delayed calls -> tweens -> LateUpdate -> frame hooks (rendering)
//   -> deferred destruction -> scene unloads complete
#include "platform/core/Object.h"
#include "platform/core/Time.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Scheduler;
class MainThreadQueue;
namespace tween {
class TweenManager;
}

class World {
public:
    explicit World(std::unique_ptr<IClock> clock);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current() { return current_; }

    // One frame: reads the clock and runs the frame in the order above.
    void Tick();
    // One frame of exactly `unscaledDelta` seconds (the clock is not read).
    void TickWith(double unscaledDelta);

    void Pause(bool paused); // OnApplicationPause to every component
    void Quit();             // OnApplicationQuit to every component, then quitRequested
    bool QuitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

    IClock& Clock() { return *clock_; }
    Scheduler& scheduler() { return *scheduler_; }
    tween::TweenManager& tweens() { return *tweens_; }
    MainThreadQueue& mainThread() { return *mainThread_; }

    // Called every frame after LateUpdate (rendering hooks in).
    using FrameHook = std::function<void()>;
    int AddFrameHook(FrameHook hook);
    void RemoveFrameHook(int id);

    // Number of live components that receive Update (for tests and benchmarks).
    size_t ComponentCount() const;

    struct SceneState;
    SceneState* sceneState() const { return scenes_.get(); }

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    void RunFrame();
    void RegisterComponent(Component* c);
    void QueueStart(Component* c);
    void ForgetComponent(Component* c);
    void ScheduleDestroy(GameObject* g);
    void ScheduleDestroy(Component* c);
    void FlushDestroyed();
    void DestroyNow(GameObject* g);
    void DestroyComponentNow(Component* c);

    static inline World* current_ = nullptr;
    std::unique_ptr<IClock> clock_;
    double lastClock_ = 0;
    bool quitRequested_ = false;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<tween::TweenManager> tweens_;
    std::unique_ptr<MainThreadQueue> mainThread_;
    // Components that may have per-frame work, and those whose Update and LateUpdate were found
    // to be the empty defaults (they are not visited per frame). Destroyed ones leave a null slot.
    std::vector<Component*> components_;
    std::vector<Component*> dormant_;
    size_t holes_ = 0, dormantHoles_ = 0, sleepers_ = 0;
    void CompactComponents();
    std::vector<ObjectId> pendingStart_;
    std::vector<ObjectId> destroyQueue_;
    std::vector<ObjectId> componentDestroyQueue_;
    std::vector<std::pair<int, FrameHook>> frameHooks_;
    int nextHookId_ = 1;
    std::unique_ptr<SceneState> scenes_;
};

// Real time since start.
class SystemClock : public IClock {
public:
    SystemClock();
    double Now() override;

private:
    double start_;
};

// Time that moves only when told to.
class VirtualClock : public IClock {
public:
    double Now() override { return now_; }
    void Advance(double seconds) { now_ += seconds; }
    void Set(double t) { now_ = t; }

private:
    double now_ = 0;
};

} // namespace engine
