/*
 * Makes tweens and controls them through small handles. A factory allocates a record in the
 * current manager, fills in its kind, end values and duration, and returns a handle made of the
 * manager's serial, a slot index and a generation. Each handle method looks the record up again
 * through Rec and does nothing, or returns a neutral value, when it is gone, so a handle may be
 * kept after its tween has ended. The free functions by target or id search the top-level tweens
 * of the current manager instead.
 */
#include "platform/tween/Tween.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenState.h"

#include <cmath>
#include <limits>

namespace engine::tween {

using detail::Kind;
using detail::Record;
using detail::State;
using detail::ValueType;

namespace {

float SafeSeconds(float s) {
    // NaN fails the comparison, so a negative, infinite or NaN length becomes 0.
    return (s > 0 && std::isfinite(s)) ? s : 0.0f;
}

// Folds the text into a number so that text and integer ids share one field: equal texts give
// equal ids. The arithmetic is unsigned because it is meant to wrap around, and the bytes are read
// as unsigned so that non-ASCII text is not sign-extended.
int64_t HashId(std::string_view s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return int64_t(h);
}

// Settings that shape a tween's timeline are fixed once it is inside a sequence.
bool TimingLocked(const Record* r, const char* what) {
    // True tells the caller to drop the change. The sequence stored the child's start and span
    // when it was added, so a later change of delay or loops would no longer fit the timeline. The
    // record must not be null.
    if (!r->nested) return false;
    Log::Warn("tween: {} of a tween inside a sequence is ignored", what);
    return true;
}

bool ControlRefused(const Record* r, const char* what) {
    // Like TimingLocked, but for running control: a nested tween follows its sequence, so pausing,
    // killing or restarting it alone is refused with a warning.
    if (!r->nested) return false;
    Log::Warn("tween: cannot {} a tween inside a sequence; control the sequence instead", what);
    return true;
}

State& CurrentState() {
    // New tweens and searches by target use the manager that is current at the call, whereas a
    // handle keeps to the manager it was made in.
    return TweenManager::Current().state();
}

// A new record for a transform tween; returns its index in `s`.
uint32_t NewTransformTween(State& s, Transform& t, Kind kind, Vec3 to, float duration, uint8_t axes) {
    uint32_t i = s.Allocate(kind);
    Record& r = s.R(i);
    r.transform = &t;
    // Both start as the game object's id, which is what Kill(Transform&) looks for. SetTarget
    // later changes only the target and leaves the owner as it is.
    r.owner = r.target = t.gameObject().Id();
    r.duration = SafeSeconds(duration);
    r.axes = axes;
    // All three values are stored whatever the axes; the mask tells which of them count.
    r.end[0] = to.x;
    r.end[1] = to.y;
    r.end[2] = to.z;
    return i;
}

Tween TransformTween(Transform& t, Kind kind, Vec3 to, float duration, uint8_t axes = detail::kAxesAll) {
    State& s = CurrentState();
    return s.Handle(NewTransformTween(s, t, kind, to, duration, axes));
}

uint32_t NewValueTween(State& s, ValueType type, detail::ValueAccess access, std::initializer_list<double> to,
                       float duration, ObjectId target, uint8_t axes = detail::kAxesAll) {
    uint32_t i = s.Allocate(Kind::Value);
    Record& r = s.R(i);
    r.valueType = type;
    r.access = std::move(access);
    // The bit records that this optional part of the record is filled, as is done for waypoints
    // and callbacks.
    r.has |= detail::kAccess;
    r.duration = SafeSeconds(duration);
    r.owner = r.target = target;
    r.axes = axes;
    // End values are stored in the order x, y, z, w or r, g, b, a, which the axis mask also
    // follows. The list must not be longer than the record's end array.
    int k = 0;
    for (double v : to)
        r.end[k++] = v;
    return i;
}

Tween ValueTween(ValueType type, detail::ValueAccess access, std::initializer_list<double> to, float duration,
                 ObjectId target = {}, uint8_t axes = detail::kAxesAll) {
    State& s = CurrentState();
    return s.Handle(NewValueTween(s, type, std::move(access), to, duration, target, axes));
}

Tween JumpTween(Transform& t, Kind kind, Vec3 to, float power, int jumps, float duration) {
    State& s = CurrentState();
    uint32_t i = NewTransformTween(s, t, kind, to, duration, detail::kAxesAll);
    Record& r = s.R(i);
    r.jumpPower = std::isfinite(power) ? power : 0.0f;
    // A count of 0 or less plays as a single jump.
    r.numJumps = std::max(1, jumps);
    return s.Handle(i);
}

Tween PathTween(Transform& t, Kind kind, std::vector<Vec3> waypoints, float duration, PathType type,
                int resolution) {
    State& s = CurrentState();
    // The destination is left at zero because a path takes its points from the waypoints.
    uint32_t i = NewTransformTween(s, t, kind, {}, duration, detail::kAxesAll);
    Record& r = s.R(i);
    r.waypoints = std::move(waypoints);
    r.has |= detail::kWaypoints;
    r.pathType = type;
    r.resolution = resolution;
    return s.Handle(i);
}

Tween RotateTween(Transform& t, Kind kind, Vec3 to, float duration, RotateMode mode) {
    State& s = CurrentState();
    uint32_t i = NewTransformTween(s, t, kind, to, duration, detail::kAxesAll);
    s.R(i).rotateMode = mode;
    return s.Handle(i);
}

} // namespace

// ---- handle ----

Record* Tween::Rec() const {
    // The manager is found by serial, not by pointer, so a handle that outlives it gets null. The
    // generation goes along with the index because a slot number alone does not identify one
    // tween.
    if (manager_ == 0) return nullptr; // an empty handle
    State* s = State::Find(manager_);
    return s ? s->Resolve(index_, generation_) : nullptr;
}

Tween& Tween::SetEase(Ease ease, float overshoot, float period) {
    if (Record* r = Rec()) {
        r->ease = ease;
        // Values that are not finite fall back to the defaults, so they cannot spread into the
        // animated value. Easing may still be set on a nested tween, since it does not change the
        // length.
        r->overshoot = std::isfinite(overshoot) ? overshoot : kDefaultOvershoot;
        r->period = std::isfinite(period) ? period : 0.0f;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (Record* r = Rec(); r && !TimingLocked(r, "the delay")) r->delay = SafeSeconds(seconds);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (Record* r = Rec(); r && !TimingLocked(r, "the loops")) {
        // Any negative count means endless and is stored as -1, while 0 plays once: -5 becomes -1,
        // 0 becomes 1 and 3 stays 3.
        r->loops = count < 0 ? -1 : std::max(1, count);
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (Record* r = Rec()) r->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetTarget(ObjectId target) {
    // This changes only the tag used for searching; a transform tween goes on moving the same
    // transform.
    if (Record* r = Rec()) r->target = target;
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    return SetTarget(target ? target->Id() : ObjectId{});
}

Tween& Tween::SetLink(const Object* object) {
    // Passing null removes an earlier link.
    if (Record* r = Rec()) r->link = object ? object->Id() : ObjectId{};
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (Record* r = Rec()) {
        // Whether the end is relative matters when the start values are captured, so afterwards
        // the flag is left alone.
        if (r->captured)
            Log::Warn("tween: SetRelative after the tween started has no effect");
        else
            r->relative = relative;
    }
    return *this;
}

Tween& Tween::SetId(int64_t id) {
    if (Record* r = Rec()) {
        r->id = id;
        // A separate flag is needed because 0 is a valid id.
        r->hasId = true;
    }
    return *this;
}

Tween& Tween::SetId(std::string_view id) {
    return SetId(HashId(id));
}

Tween& Tween::OnStart(Callback fn) {
    // This and the four setters below pass the record the callback's field and its matching bit.
    // On a handle whose tween is gone, the function is dropped without being called.
    if (Record* r = Rec()) r->SetCallback(&Record::onStart, detail::kOnStart, std::move(fn));
    return *this;
}
Tween& Tween::OnUpdate(Callback fn) {
    if (Record* r = Rec()) r->SetCallback(&Record::onUpdate, detail::kOnUpdate, std::move(fn));
    return *this;
}
Tween& Tween::OnStepComplete(Callback fn) {
    if (Record* r = Rec()) r->SetCallback(&Record::onStepComplete, detail::kOnStepComplete, std::move(fn));
    return *this;
}
Tween& Tween::OnComplete(Callback fn) {
    if (Record* r = Rec()) r->SetCallback(&Record::onComplete, detail::kOnComplete, std::move(fn));
    return *this;
}
Tween& Tween::OnKill(Callback fn) {
    if (Record* r = Rec()) r->SetCallback(&Record::onKill, detail::kOnKill, std::move(fn));
    return *this;
}

bool Tween::IsActive() const {
    return Rec() != nullptr;
}

bool Tween::IsPlaying() const {
    const Record* r = Rec();
    // Only the pause flag is read, so a tween still waiting out its delay also counts as playing.
    return r && !r->paused;
}

bool Tween::IsComplete() const {
    const Record* r = Rec();
    // False once the record is gone, so this cannot tell a finished and released tween from one
    // that was killed; OnComplete can be used for that.
    return r && r->completed;
}

float Tween::Elapsed(bool includeLoops) const {
    const Record* r = Rec();
    if (!r) return 0;
    if (includeLoops) return float(r->pos);
    double d = r->LoopDuration();
    // A tween without length has no position inside a loop, and the division below needs a length
    // above 0.
    if (d <= 0) return 0;
    // Removes the whole loops already played: at 1.25 s with loops of 0.5 s, two loops go and 0.25
    // s is left.
    double t = r->pos - std::floor(r->pos / d) * d;
    // At the very end the remainder would be 0, as if the loop had just begun, so a completed
    // tween reports the full loop.
    if (r->completed) t = d;
    return float(t);
}

float Tween::Duration(bool includeLoops) const {
    const Record* r = Rec();
    if (!r) return 0;
    double d = r->LoopDuration();
    if (!includeLoops) return float(d);
    // Endless loops are stored as -1, which would otherwise give a negative length. The delay is
    // not part of the result in either form.
    if (r->loops < 0) return std::numeric_limits<float>::infinity();
    return float(d * r->loops);
}

int Tween::CompletedLoops() const {
    const Record* r = Rec();
    // The loop counter is 64 bits wide, so it is limited before the conversion, which could
    // otherwise give a wrong number.
    return r ? int(std::min<int64_t>(r->loopsDone, std::numeric_limits<int>::max())) : 0;
}

ObjectId Tween::Target() const {
    const Record* r = Rec();
    return r ? r->target : ObjectId{};
}

void Tween::KillHeld(bool complete) {
    Record* r = Rec();
    if (!r || ControlRefused(r, "kill")) return;
    // Rec has just found the record through this same serial, so the lookup cannot give null here.
    State& s = *State::Find(manager_);
    if (complete)
        s.CompleteRoot(index_);
    else
        s.Kill(index_, true);
}

void Tween::Complete() {
    Kill(true);
}

void Tween::Pause() {
    // Sets a flag and nothing else, so the position is kept and Play goes on from there.
    if (Record* r = Rec(); r && !ControlRefused(r, "pause")) r->paused = true;
}

void Tween::Play() {
    if (Record* r = Rec(); r && !ControlRefused(r, "play")) r->paused = false;
}

void Tween::TogglePause() {
    // Refused for a nested tween under the same wording as Pause, whichever way it would have
    // switched.
    if (Record* r = Rec(); r && !ControlRefused(r, "pause")) r->paused = !r->paused;
}

void Tween::Restart() {
    Record* r = Rec();
    if (!r || ControlRefused(r, "restart")) return;
    State::Find(manager_)->Restart(index_);
}

// ---- factories ----

Tween Move(Transform& t, Vec3 to, float duration) {
    return TransformTween(t, Kind::Position, to, duration);
}
Tween MoveX(Transform& t, float to, float duration) {
    // The zeros are only fillers: the mask limits the tween to x, so y and z are not sent to 0.
    // The other single-axis factories work the same way.
    return TransformTween(t, Kind::Position, {to, 0, 0}, duration, detail::kAxisX);
}
Tween MoveY(Transform& t, float to, float duration) {
    return TransformTween(t, Kind::Position, {0, to, 0}, duration, detail::kAxisY);
}
Tween LocalMove(Transform& t, Vec3 to, float duration) {
    return TransformTween(t, Kind::LocalPosition, to, duration);
}
Tween LocalMoveX(Transform& t, float to, float duration) {
    return TransformTween(t, Kind::LocalPosition, {to, 0, 0}, duration, detail::kAxisX);
}
Tween LocalMoveY(Transform& t, float to, float duration) {
    return TransformTween(t, Kind::LocalPosition, {0, to, 0}, duration, detail::kAxisY);
}
Tween Jump(Transform& t, Vec3 to, float jumpPower, int numJumps, float duration) {
    return JumpTween(t, Kind::Jump, to, jumpPower, numJumps, duration);
}
Tween LocalJump(Transform& t, Vec3 to, float jumpPower, int numJumps, float duration) {
    return JumpTween(t, Kind::LocalJump, to, jumpPower, numJumps, duration);
}
Tween Scale(Transform& t, Vec3 to, float duration) {
    return TransformTween(t, Kind::Scale, to, duration);
}
Tween Scale(Transform& t, float to, float duration) {
    // One number is spread over all three axes, unlike ScaleX and ScaleY, which mask the rest.
    return TransformTween(t, Kind::Scale, {to, to, to}, duration);
}
Tween ScaleX(Transform& t, float to, float duration) {
    return TransformTween(t, Kind::Scale, {to, 0, 0}, duration, detail::kAxisX);
}
Tween ScaleY(Transform& t, float to, float duration) {
    return TransformTween(t, Kind::Scale, {0, to, 0}, duration, detail::kAxisY);
}
Tween Rotate(Transform& t, Vec3 eulerTo, float duration, RotateMode mode) {
    return RotateTween(t, Kind::Rotation, eulerTo, duration, mode);
}
Tween LocalRotate(Transform& t, Vec3 eulerTo, float duration, RotateMode mode) {
    return RotateTween(t, Kind::LocalRotation, eulerTo, duration, mode);
}
Tween Path(Transform& t, std::vector<Vec3> waypoints, float duration, PathType type, PathMode /*mode*/,
           int resolution) {
    return PathTween(t, Kind::Path, std::move(waypoints), duration, type, resolution);
}
Tween LocalPath(Transform& t, std::vector<Vec3> waypoints, float duration, PathType type, PathMode /*mode*/,
                int resolution) {
    return PathTween(t, Kind::LocalPath, std::move(waypoints), duration, type, resolution);
}

// The To family sets no target, so these tweens are not found by Kill(target) unless SetTarget is
// called on the handle. The getter and setter are kept in the record, and whatever they capture
// must stay valid while the tween lives.
Tween To(std::function<float()> get, std::function<void(float)> set, float to, float duration) {
    return ValueTween(ValueType::Float, detail::Access<float>{std::move(get), std::move(set)}, {to},
                      duration);
}
Tween To(std::function<int()> get, std::function<void(int)> set, int to, float duration) {
    // End values are stored as double, which holds each 32-bit integer exactly.
    return ValueTween(ValueType::Int, detail::Access<int>{std::move(get), std::move(set)}, {double(to)},
                      duration);
}
Tween To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float duration) {
    return ValueTween(ValueType::Vec2, detail::Access<Vec2>{std::move(get), std::move(set)}, {to.x, to.y},
                      duration);
}
Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration) {
    return ValueTween(ValueType::Vec3, detail::Access<Vec3>{std::move(get), std::move(set)},
                      {to.x, to.y, to.z}, duration);
}
Tween To(std::function<engine::Color()> get, std::function<void(engine::Color)> set, engine::Color to,
         float duration) {
    return ValueTween(ValueType::Color, detail::Access<engine::Color>{std::move(get), std::move(set)},
                      {to.r, to.g, to.b, to.a}, duration);
}

Tween Float(float from, float to, float duration, std::function<void(float)> onValue) {
    State& s = CurrentState();
    uint32_t i = NewValueTween(s, ValueType::Float, detail::Access<float>{nullptr, std::move(onValue)}, {to},
                               duration, {});
    // There is no getter to read a start from, so the given one is stored now and marked as fixed.
    s.R(i).fixedStart = true;
    s.R(i).start[0] = from;
    return s.Handle(i);
}

Tween Int(int from, int to, float duration, std::function<void(int)> onValue) {
    State& s = CurrentState();
    // Uses a value type of its own, different from the one the integer To uses, and like Float it
    // has no getter and a fixed start.
    uint32_t i = NewValueTween(s, ValueType::IntOnChange, detail::Access<int>{nullptr, std::move(onValue)},
                               {double(to)}, duration, {});
    s.R(i).fixedStart = true;
    s.R(i).start[0] = from;
    return s.Handle(i);
}

Tween DelayedCall(float delay, std::function<void()> fn, bool unscaled) {
    State& s = CurrentState();
    uint32_t i = s.Allocate(Kind::Call);
    Record& r = s.R(i);
    // The whole wait is the delay and no duration is set, so calling SetDelay on the returned
    // handle replaces the waiting time instead of adding to it.
    r.delay = SafeSeconds(delay);
    // The function has its own field, separate from onComplete, so a caller can still set
    // OnComplete on the handle.
    r.SetCallback(&Record::call, detail::kCall, std::move(fn));
    r.unscaled = unscaled;
    return s.Handle(i);
}

Tween Color(ObjectId target, std::function<engine::Color()> get, std::function<void(engine::Color)> set,
            engine::Color to, float duration) {
    // Same as the colour To, but with a target, so that Kill, Pause and IsTweening can find it by
    // that id.
    return ValueTween(ValueType::Color, detail::Access<engine::Color>{std::move(get), std::move(set)},
                      {to.r, to.g, to.b, to.a}, duration, target);
}

Tween Fade(ObjectId target, std::function<engine::Color()> get, std::function<void(engine::Color)> set,
           float alpha, float duration) {
    // Alpha is the fourth component. The mask picks it alone, so the zeros given for red, green
    // and blue are not end values.
    return ValueTween(ValueType::Color, detail::Access<engine::Color>{std::move(get), std::move(set)},
                      {0, 0, 0, alpha}, duration, target, detail::kAxisW);
}

Tween Fade(ObjectId target, std::function<float()> get, std::function<void(float)> set, float alpha,
           float duration) {
    // For things whose opacity is a single number: alpha is then the only component, and no mask
    // is needed.
    return ValueTween(ValueType::Float, detail::Access<float>{std::move(get), std::move(set)}, {alpha},
                      duration, target);
}

Tween Volume(ObjectId target, std::function<float()> get, std::function<void(float)> set, float to,
             float duration) {
    return ValueTween(ValueType::Float, detail::Access<float>{std::move(get), std::move(set)}, {to}, duration,
                      target);
}

// ---- by target ----

void Kill(ObjectId target, bool complete) {
    // An empty target would equal that of every tween made without one, such as those from To and
    // Float, and would end them all.
    if (!target) return;
    CurrentState().ForEachRoot([&](const Record& r) { return r.target == target; }, complete);
}
void Kill(const Object* target, bool complete) {
    if (target) Kill(target->Id(), complete);
}
void Kill(Transform& t, bool complete) {
    // Uses the game object's id, the same one the transform factories store as the target.
    Kill(t.gameObject().Id(), complete);
}

void KillById(int64_t id, bool complete) {
    // The flag is tested too, so that searching for id 0 does not match tweens that were given no
    // id.
    CurrentState().ForEachRoot([&](const Record& r) { return r.hasId && r.id == id; }, complete);
}
void KillById(std::string_view id, bool complete) {
    // Hashes the text just as SetId does, so both sides compare the same number.
    KillById(HashId(id), complete);
}

void KillAll(bool complete) {
    CurrentState().ForEachRoot([](const Record&) { return true; }, complete);
}

void Complete(ObjectId target) {
    // Completing is a kill that first takes the tween to its end, so all three overloads forward
    // to Kill.
    Kill(target, true);
}
void Complete(const Object* target) {
    Kill(target, true);
}
void Complete(Transform& t) {
    Kill(t, true);
}

namespace {
void SetPausedFor(ObjectId target, bool paused) {
    // As in Kill, an empty target would match the tweens that have none.
    if (!target) return;
    State& s = CurrentState();
    for (const State::RootRef& ref : s.roots) {
        Record& r = s.R(ref.index);
        // An entry in the list can be out of date, with its slot ended or reused, so generation
        // and alive are checked before the record is touched. Nested tweens are skipped because
        // their sequence controls them.
        if (r.generation == ref.generation && r.alive && !r.nested && r.target == target) r.paused = paused;
    }
}
} // namespace

void Pause(ObjectId target) {
    SetPausedFor(target, true);
}
void Play(ObjectId target) {
    SetPausedFor(target, false);
}

bool IsTweening(ObjectId target) {
    // An empty target gives false at once, though tweens without a target may be running.
    return target && CurrentState().AnyRoot(target);
}
bool IsTweening(const Object* target) {
    return target && IsTweening(target->Id());
}
bool IsTweening(Transform& t) {
    // Looks for the game object's id, so a tween retargeted with SetTarget is no longer found
    // through its transform.
    return IsTweening(t.gameObject().Id());
}

size_t TweensCount() {
    // Counts for the current manager only, like the searches above.
    return TweenManager::Current().ActiveCount();
}

void SetCapacity(size_t tweeners, size_t sequences) {
    TweenManager::Current().SetCapacity(tweeners, sequences);
}

} // namespace engine::tween
