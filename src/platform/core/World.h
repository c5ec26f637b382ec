#pragma once
// The world runs the frame loop: it owns every scene, object and routine, the clock, and the modules
// higher layers add to the frame (the tweens, the layout pass).
// One world exists at a time; the game makes one in main(), the harness one per test.
//
// Order of one frame (Tick):
//   time advances -> main-thread queue drains -> scene loads progress -> Start of new components
//   -> Update -> routines and delayed calls -> modules' Update (tweens) -> LateUpdate
//   -> modules' LateFrame (layout) -> frame hooks
//   -> deferred destruction -> scene unloads complete
#include "platform/core/Object.h"
#include "platform/core/Time.h"

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Scheduler;
class MainThreadQueue;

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

    // For headless drivers that jump the clock from one due thing to the next: a frame that only
    // advances time by exactly `unscaledDelta` and runs the modules' Update (the tweens), then
    // destroys what was destroyed in it. Use it only when CanTickModulesOnly() holds and the step ends
    // at a module's due thing (a tween's end) before any routine or delayed call is due.
    void TickModulesOnly(double unscaledDelta);
    // Such a frame would leave nothing out that is waiting: no scene loading or unloading, no
    // component waiting for its Start, no main-thread work, nothing left to destroy, and no active
    // component with an Update of its own. (LateUpdate, which follows the picture, runs at the next
    // whole frame.)
    bool CanTickModulesOnly() const;

    void Pause(bool paused); // OnApplicationPause to every component
    void Quit();             // OnApplicationQuit to every component, then quitRequested
    bool QuitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

    IClock& Clock() { return *clock_; }
    Scheduler& scheduler() { return *scheduler_; }
    MainThreadQueue& mainThread() { return *mainThread_; }

    // A part of the frame loop that lives in a layer above the world's. The world makes one of each
    // kind on first use, runs it at its stages of every frame, and clears it when the world goes.
    class Module {
    public:
        virtual ~Module() = default;
        // After routines and delayed calls, before LateUpdate.
        virtual void Update(float /*deltaTime*/, float /*unscaledDeltaTime*/) {}
        // After LateUpdate, before the frame hooks.
        virtual void LateFrame() {}
        // World teardown, once every object is gone: drop everything without calling anything.
        virtual void Clear() {}
        // Seconds of scaled (or unscaled) time until the module next needs a frame: 0 while it needs
        // every frame, +infinity while it waits for nothing.
        virtual double NextEventIn(bool /*unscaled*/) const {
            return std::numeric_limits<double>::infinity();
        }
    };
    // The world's module of this kind, made on first use.
    template <class T> T& GetModule() {
        const void* key = ModuleKey<T>();
        for (auto& [k, m] : modules_)
            if (k == key) return static_cast<T&>(*m);
        auto made = std::make_unique<T>();
        T& ref = *made;
        modules_.emplace_back(key, std::move(made));
        return ref;
    }
    // The world is running its modules' Update (a module told so knows the clocks are this frame's).
    bool UpdatingModules() const { return updatingModules_; }
    // The soonest NextEventIn of every module.
    double ModulesNextEventIn(bool unscaled) const;
    // Seconds of real (unscaled) time that can pass before anything is due: a routine, a delayed call,
    // a module's work (a tween). 0 while something wants every frame (an animation, a routine waiting
    // a frame); +infinity while nothing waits at all. Components' own Update is not counted: a loop
    // that skips idle time still runs it when it wakes.
    double SecondsUntilWork() const;
    // A scene loading or unloading, or a component waiting for its Start: the next frame is due now.
    bool HasSceneWork() const;

    // Nothing of this world is drawn (a headless run that asks for no pixels): modules may skip work
    // whose only effect is the picture, such as laying canvases out or playing picture-only tweens
    // frame by frame. Off unless a headless driver turns it on.
    void SetDrawsNothing(bool on) { drawsNothing_ = on; }
    bool DrawsNothing() const { return drawsNothing_; }
    // The current world draws no frames (a headless match): what only shows may take its end state
    // at once, and what a match waits on may become one timed call.
    static bool NothingDrawn() { return current_ && current_->drawsNothing_; }

    // Called every frame after LateUpdate and the modules.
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
    friend class Transform;
    void RunFrame();
    void RegisterComponent(Component* c);
    void QueueStart(Component* c);
    void ForgetComponent(Component* c);
    void ScheduleDestroy(GameObject* g);
    void ScheduleDestroy(Component* c);
    // An object already marked for destruction that left the subtree it was marked with.
    void QueueMarked(GameObject* g);
    // Destroys what is queued for destruction; an empty queue costs no call.
    void FlushDestroyed() {
        if (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) FlushQueued();
    }
    void FlushQueued();
    void DestroyNow(GameObject* g);
    void DestroyComponentNow(Component* c);

    static inline World* current_ = nullptr;
    std::unique_ptr<IClock> clock_;
    double lastClock_ = 0;
    bool quitRequested_ = false;
    bool drawsNothing_ = false;
    bool updatingModules_ = false;
    void UpdateModules();
    std::unique_ptr<Scheduler> scheduler_;
    template <class T> static const void* ModuleKey() {
        static const char key = 0;
        return &key;
    }
    std::vector<std::pair<const void*, std::unique_ptr<Module>>> modules_;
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
    std::vector<GameObject*> markStack_; // ScheduleDestroy's walk, kept between calls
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
