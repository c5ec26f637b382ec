#pragma once
// Timed routines as C++20 coroutines.
//
//   engine::Routine Blink() {
//       co_await engine::WaitForSeconds(0.5f);        // scaled game time
//       co_await engine::WaitForSecondsRealtime(1);   // unscaled time
//       co_await engine::NextFrame();                 // resume next frame
//       co_await engine::WaitUntil([&] { return ready; });
//       co_await OtherRoutine();                      // run a nested routine to its end
//   }
//   StartCoroutine(Blink());
//
// A routine is owned by the component that started it (or by the scheduler with no owner) and is
// destroyed with it. Routines resume after every component's Update, in the order they were started.
#include "platform/core/Object.h"

#include <coroutine>
#include <functional>
#include <memory>

namespace engine {

struct RoutineWait {
    enum class Kind { None, NextFrame, Seconds, RealSeconds, Until, While, Child };
    Kind kind = Kind::None;
    double until = 0; // absolute time for Seconds / RealSeconds
    std::function<bool()> predicate;
    std::coroutine_handle<> child;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    bool Valid() const { return bool(handle_); }

    // co_await another routine: it runs nested until it ends.
    bool await_ready() const noexcept { return !handle_; }
    void await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
double NowScaled();
double NowUnscaled();
} // namespace detail

inline detail::WaitAwaiter NextFrame() {
    return {{RoutineWait::Kind::NextFrame, 0, {}, {}}};
}
inline detail::WaitAwaiter WaitForSeconds(double s) {
    return {{RoutineWait::Kind::Seconds, detail::NowScaled() + s, {}, {}}};
}
inline detail::WaitAwaiter WaitForSecondsRealtime(double s) {
    return {{RoutineWait::Kind::RealSeconds, detail::NowUnscaled() + s, {}, {}}};
}
inline detail::WaitAwaiter WaitUntil(std::function<bool()> p) {
    return {{RoutineWait::Kind::Until, 0, std::move(p), {}}};
}
inline detail::WaitAwaiter WaitWhile(std::function<bool()> p) {
    return {{RoutineWait::Kind::While, 0, std::move(p), {}}};
}

// Identifies a running routine; empty once it has ended or been stopped.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const;
};

// Runs routines and delayed calls. One per world; reached through World.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    // Starts a routine owned by `owner` (empty id = no owner). The routine runs at once up to its first
    // wait, like a started routine does.
    RoutineHandle Start(ObjectId owner, Routine routine);
    void Stop(uint64_t id);
    void StopAll(ObjectId owner);
    bool IsRunning(uint64_t id) const;
    // A call after `delay` seconds (scaled or unscaled), owned by `owner` (dies with it).
    uint64_t After(ObjectId owner, double delay, std::function<void()> fn, bool unscaled = false);
    void CancelCalls(ObjectId owner);
    void Cancel(uint64_t id);
    // Resume due routines and calls. Called once per frame by the world.
    void Tick();
    void Clear();
    size_t Count() const;
    // The earliest absolute time (scaled or unscaled, by `unscaled`) anything is waiting for, or a
    // negative value when something wants every frame. Used by the harness to skip idle time.
    double NextDue(bool unscaled) const;
    // Both of the above in one pass over the routines and calls.
    void NextDue(double& scaled, double& unscaled) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
