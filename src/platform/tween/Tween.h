#pragma once
// Tweens: values animated over time, bound to the objects they change.
//
//   using namespace engine;
//   tween::Move(pawn->transform(), target, 0.3f).SetEase(tween::Ease::Linear).OnComplete([this] { Next(); });
//   tween::Int(from, to, 0.3f, [this](int v) { text->SetText(ToKMBString(v)); });
//   tween::Rotate(ring, {0, 0, 360}, 1, tween::RotateMode::FastBeyond360)
//       .SetEase(tween::Ease::Linear).SetLoops(-1, tween::LoopType::Incremental);
//   tween::Kill(pawn->transform());   // every tween of that object
//
// Sequences are in Sequence.h (included at the end of this header).
//
// A `Tween` is a handle: cheap to copy, and safe to use after its tween has ended (it then names nothing
// and every call does nothing). Tweens live in the current world's TweenManager, or in
// TweenManager::Default() when no world exists.
//
// Semantics:
// - A new tween waits for the next update, then for its delay; only then are its start values read
//   (OnStart runs at that moment). The end value of a relative tween is added to its start value.
// - Every tween has Ease::Default (out-quad) until told otherwise; a sequence is linear.
// - SetLoops(n) plays n times in all; -1 loops for ever. Restart jumps back to the start, Yoyo plays
//   back along the same eased curve in reverse time, Incremental adds end - start on every loop.
//   The delay comes once, before the first loop.
// - Callbacks in the order they run within one update: OnStart (once), OnUpdate, OnStepComplete
//   (each loop ended), OnComplete, OnKill (whenever the tween goes, also after completing).
// - Kill() drops the tween and runs only OnKill; Kill(true) and Complete() first jump to the end
//   (for endless loops, the end of the current loop) and run OnComplete. A tween whose target or link
//   object has been destroyed is dropped without running anything.
// - A zero-duration tween applies its end value on its first update and completes.
// - Callbacks may create, kill or complete any tween, including the one running them.
// - A tween is done when it completes: IsComplete() is true only inside its own OnComplete / OnKill.
// - Rotations tween Euler angles; see RotateMode for the ways there (Fast takes the short way, so a
//   whole turn needs FastBeyond360 or LocalAxisAdd).
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenTypes.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {
class Transform;
}

namespace engine::tween {

class TweenManager;
class Sequence;
namespace detail {
struct State;
struct Record;
} // namespace detail

class Tween {
public:
    using Callback = std::function<void()>;

    Tween() = default;

    // Settings. Change them before the tween starts; timing settings of a tween that is already in a
    // sequence are ignored.
    Tween& SetEase(Ease ease, float overshoot = kDefaultOvershoot, float period = 0);
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Run on unscaled time (keeps moving at time scale 0).
    Tween& SetUpdate(bool unscaledTime);
    // The object this tween belongs to: Kill/Complete/IsTweening by object find it, and it is dropped
    // silently when that object is destroyed. Transform tweens start with their game object.
    Tween& SetTarget(ObjectId target);
    Tween& SetTarget(const Object* target);
    // Another object whose destruction silently drops the tween (it does not become the target).
    Tween& SetLink(const Object* object);
    Tween& SetRelative(bool relative = true);
    // An id for KillById; strings are hashed to a number.
    Tween& SetId(int64_t id);
    Tween& SetId(std::string_view id);

    // Callbacks (each replaces the previous one of its kind).
    Tween& OnStart(Callback fn);
    Tween& OnUpdate(Callback fn);
    Tween& OnStepComplete(Callback fn);
    Tween& OnComplete(Callback fn);
    Tween& OnKill(Callback fn);

    bool IsActive() const;
    // Alive and not paused (also while waiting for its delay).
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds played since the start (after the delay), over all loops or within the current one.
    float Elapsed(bool includeLoops = true) const;
    // Length of one loop or of all loops (+infinity for endless ones); the delay is not included.
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;
    ObjectId Target() const;

    // An empty handle (one never given a tween) is passed over without a call.
    void Kill(bool complete = false) {
        if (manager_ != 0) KillHeld(complete);
    }
    void Complete();
    void Pause();
    void Play();
    void TogglePause();
    // Back to the start values and plays again from the delay.
    void Restart();

    explicit operator bool() const { return IsActive(); }
    bool operator==(const Tween&) const = default;

protected:
    detail::Record* Rec() const;
    void KillHeld(bool complete);

    uint32_t manager_ = 0;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;

    friend struct detail::State;
    friend class Sequence;
};

// Transform tweens (target: the transform's game object).
Tween Move(Transform& t, Vec3 to, float duration);
Tween MoveX(Transform& t, float to, float duration);
Tween MoveY(Transform& t, float to, float duration);
Tween LocalMove(Transform& t, Vec3 to, float duration);
Tween LocalMoveX(Transform& t, float to, float duration);
Tween LocalMoveY(Transform& t, float to, float duration);
// numJumps arcs of height jumpPower (+y) over a straight eased ride that lands exactly on `to`.
Tween Jump(Transform& t, Vec3 to, float jumpPower, int numJumps, float duration);
Tween LocalJump(Transform& t, Vec3 to, float jumpPower, int numJumps, float duration);
Tween Scale(Transform& t, Vec3 to, float duration);
Tween Scale(Transform& t, float to, float duration);
Tween ScaleX(Transform& t, float to, float duration);
Tween ScaleY(Transform& t, float to, float duration);
Tween Rotate(Transform& t, Vec3 eulerTo, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform& t, Vec3 eulerTo, float duration, RotateMode mode = RotateMode::Fast);
// From the current position through every waypoint at constant speed along the curve; the ease maps
// time to the distance travelled. Relative waypoints are offsets from the start position.
Tween Path(Transform& t, std::vector<Vec3> waypoints, float duration, PathType type = PathType::CatmullRom,
           PathMode mode = PathMode::Full3D, int resolution = 10);
Tween LocalPath(Transform& t, std::vector<Vec3> waypoints, float duration,
                PathType type = PathType::CatmullRom, PathMode mode = PathMode::Full3D, int resolution = 10);

// Value tweens: the getter is read once at the start, the setter receives every step.
Tween To(std::function<float()> get, std::function<void(float)> set, float to, float duration);
Tween To(std::function<int()> get, std::function<void(int)> set, int to, float duration);
Tween To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float duration);
Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration);
Tween To(std::function<engine::Color()> get, std::function<void(engine::Color)> set, engine::Color to,
         float duration);
// The same with a lambda getter: the value type is the getter's result type (so 10 and {1, 2} work).
// clang-format off
template <class G, class S, class T = std::decay_t<std::invoke_result_t<G&>>, class V = T>
    requires(!std::is_same_v<std::decay_t<G>, std::function<T()>> && std::is_convertible_v<V, T>)
Tween To(G get, S set, V to, float duration) {
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Vec2> ||
                  std::is_same_v<T, Vec3> || std::is_same_v<T, engine::Color>,
                  "tween::To animates float, int, Vec2, Vec3 or Color values");
    return To(std::function<T()>(std::move(get)), std::function<void(T)>(std::move(set)), T(to), duration);
}
// clang-format on
// From `from` to `to`; onValue receives every step.
Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
// From `from` to `to`; onValue runs on the first step and then whenever the rounded value changes,
// and its last call is exactly `to` (values are computed in double, so large amounts stay exact).
Tween Int(int from, int to, float duration, std::function<void(int)> onValue);
// Calls fn once after `delay` seconds.
Tween DelayedCall(float delay, std::function<void()> fn, bool unscaled = false);
// Colour, alpha and volume helpers bound to an object (the UI layer wraps them).
Tween Color(ObjectId target, std::function<engine::Color()> get, std::function<void(engine::Color)> set,
            engine::Color to, float duration);
// Tweens only the alpha; the colour is read fresh every step, so a colour tween can run alongside.
Tween Fade(ObjectId target, std::function<engine::Color()> get, std::function<void(engine::Color)> set,
           float alpha, float duration);
Tween Fade(ObjectId target, std::function<float()> get, std::function<void(float)> set, float alpha,
           float duration);
Tween Volume(ObjectId target, std::function<float()> get, std::function<void(float)> set, float to,
             float duration);

// Every tween (not nested in a sequence) with this target.
void Kill(ObjectId target, bool complete = false);
void Kill(const Object* target, bool complete = false);
void Kill(Transform& t, bool complete = false);
void KillById(int64_t id, bool complete = false);
void KillById(std::string_view id, bool complete = false);
void KillAll(bool complete = false);
void Complete(ObjectId target);
void Complete(const Object* target);
void Complete(Transform& t);
void Pause(ObjectId target);
void Play(ObjectId target);
bool IsTweening(ObjectId target);
bool IsTweening(const Object* target);
bool IsTweening(Transform& t);
// Live tweens and sequences of the current manager (nested ones not counted).
size_t TweensCount();
void SetCapacity(size_t tweeners, size_t sequences);

} // namespace engine::tween

#include "platform/tween/Sequence.h"
