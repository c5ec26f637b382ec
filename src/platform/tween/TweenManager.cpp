/*
 * Advances pooled tween records frame by frame and writes the animated values to transforms and
 * setters. A root passes through Update, Step, Begin (start values, once), Locate (time to loop
 * and position) and Render; the children of a sequence are driven by their parent through
 * RenderSequence, Segment and RenderNested. A record is named by index and generation: releasing
 * it raises the generation, so older refs stop matching, and the slot is wiped and reused only
 * after Flush. User callbacks may kill, restart or create tweens in the middle of a step, so the
 * stepping code checks Live(index, generation) before it goes on with a record. TweenManager wraps
 * one State and looks up the manager of the current world.
 */
#include "platform/tween/TweenManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/tween/TweenState.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

namespace engine::tween {

namespace detail {

namespace {

// Stands for "nothing scheduled" in the next-event queries; negated, it is a time before any
// child's start, which Rewind uses.
constexpr double kInf = std::numeric_limits<double>::infinity();
// Times closer than this count as equal (frame deltas are floats).
constexpr double kEps = 1e-6;
// A single update runs at most this many loop callbacks of one tween; beyond it loops are skipped.
constexpr int64_t kMaxLoopsPerUpdate = 10000;
// Records made in advance by SetCapacity; more are made in chunks when needed.
constexpr size_t kMaxPrebuilt = 1024;

// Finds a State from the serial kept in a handle, so a handle to a destroyed state resolves to
// null instead of a dangling pointer.
struct Registry {
    std::vector<State*> live;
    // Starts at 1 because serial 0 means an empty handle.
    uint32_t nextSerial = 1;
};
Registry& Managers() {
    // Built on first use, inside the first State's constructor, so it exists before any static
    // manager is complete and is destroyed after it.
    static Registry r;
    return r;
}

// Negative, NaN and infinite deltas become 0, so a bad frame time can neither run a tween
// backwards nor poison its position.
double SafeDelta(float d) {
    return (d > 0 && std::isfinite(d)) ? double(d) : 0.0;
}

// Angle difference wrapped into [-180, 180).
double WrapDegrees(double d) {
    // fmod keeps the sign of its input, hence the correction below. 270 gives fmod(450) = 90 and
    // returns -90; -190 gives -10, then 350, and returns 170; exactly 180 returns -180.
    d = std::fmod(d + 180.0, 360.0);
    if (d < 0) d += 360.0;
    return d - 180.0;
}

void ToArray(Vec3 v, double* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

Vec3 ToVec3(const double* v) {
    return {float(v[0]), float(v[1]), float(v[2])};
}

// Writes the masked components of v into current.
Vec3 Masked(Vec3 current, const double* v, uint8_t axes) {
    if (axes & kAxisX) current.x = float(v[0]);
    if (axes & kAxisY) current.y = float(v[1]);
    if (axes & kAxisZ) current.z = float(v[2]);
    return current;
}

// Drops what a freed record owns; only what `has` says is there is touched. Destroying a
// callback's captures may call back into the manager (kill or make tweens); the record is already
// dead, and it joins the free list only afterwards.
void DropOwned(Record& r) {
    const uint16_t has = r.has;
    if (has & kOnStart) r.onStart = nullptr;
    if (has & kOnUpdate) r.onUpdate = nullptr;
    if (has & kOnStepComplete) r.onStepComplete = nullptr;
    if (has & kOnComplete) r.onComplete = nullptr;
    if (has & kOnKill) r.onKill = nullptr;
    if (has & kCall) r.call = nullptr;
    if (has & kAccess) r.access = std::monostate{};
    // Swapping with an empty vector gives the storage back; clear() would leave the capacity tied
    // up in a pooled record.
    if (has & kItems) std::vector<Item>().swap(r.items);
    if (has & kWaypoints) std::vector<Vec3>().swap(r.waypoints);
    if (has & kPath) r.path = TweenPath{};
}

// Back to a fresh record's numbers, keeping the generation. Copied in blocks the compiler turns
// into a few vector moves (a plain struct copy of this size becomes a slow string move).
void ResetCore(RecordCore& core) {
    static_assert(std::is_trivially_copyable_v<RecordCore>);
    static const RecordCore kFresh;
    // The generation must survive the reset: a reused slot that went back to the default number
    // could match an old handle.
    const uint32_t generation = core.generation;
    constexpr size_t kBlock = 32, kBlocks = sizeof(RecordCore) / kBlock, kTail = sizeof(RecordCore) % kBlock;
    auto* to = reinterpret_cast<unsigned char*>(&core);
    const auto* from = reinterpret_cast<const unsigned char*>(&kFresh);
#pragma GCC unroll 16
    for (size_t b = 0; b < kBlocks; ++b)
        std::memcpy(to + b * kBlock, from + b * kBlock, kBlock);
    std::memcpy(to + kBlocks * kBlock, from + kBlocks * kBlock, kTail);
    core.generation = generation;
}

} // namespace

State::State() {
    auto& reg = Managers();
    serial = reg.nextSerial++;
    // When the counter wraps, 0 is skipped, as it is reserved for empty handles.
    if (reg.nextSerial == 0) reg.nextSerial = 1;
    reg.live.push_back(this);
}

State::~State() {
    // The cached result of the last lookup must not outlive the state it points to.
    if (foundLast == this) foundLast = nullptr;
    auto& live = Managers().live;
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

// Linear search over the live states; a hit is remembered in foundLast. Serial 0 and serials of
// destroyed states give null.
State* State::FindOther(uint32_t serial) {
    if (serial == 0) return nullptr;
    for (State* s : Managers().live)
        if (s->serial == serial) return foundLast = s;
    return nullptr;
}

// Only records are capped here; the index lists are reserved separately. A request for 5000 builds
// chunks until 1024 records exist, reserves 5000 entries in roots and freeList, and 4096 in
// pendingFree. The count stays untouched, so Allocate hands the prebuilt slots out later.
void State::Reserve(size_t records) {
    size_t want = std::min(records, kMaxPrebuilt);
    while (size_t(chunks.size()) * kChunkSize < want)
        chunks.push_back(std::make_unique<Record[]>(kChunkSize));
    roots.reserve(records);
    freeList.reserve(records);
    pendingFree.reserve(std::min(records, size_t(4096)));
}

// Takes a freed slot first, then the next unused one. Either way the record holds fresh default
// values, because Flush resets a slot before listing it as free. Each record starts as a root;
// Nest turns it into a child afterwards.
uint32_t State::Allocate(Kind kind) {
    uint32_t i;
    if (!freeList.empty()) {
        i = freeList.back();
        freeList.pop_back();
    } else {
        // Chunks are separate arrays that stay where they are when another is added, so a Record
        // reference held across a callback remains valid even if that callback creates tweens.
        if (size_t(count) == chunks.size() * kChunkSize)
            chunks.push_back(std::make_unique<Record[]>(kChunkSize));
        i = count++;
    }
    Record& r = R(i);
    r.alive = true;
    r.kind = kind;
    // Both clocks are noted because the tween may still be switched to unscaled time; Update
    // compares the matching one on the first step.
    r.bornScaled = Time::timeAsDouble();
    r.bornUnscaled = Time::unscaledTimeAsDouble();
    if (kind == Kind::Sequence) r.ease = Ease::Linear;
    roots.push_back({i, r.generation});
    ++liveRoots;
    return i;
}

// Ends a record and, first, the children it owns. A dead record is passed over, so an index is
// queued for freeing once per life. The contents stay in place until Flush, since one of the
// record's own callbacks may be running right now.
void State::Release(uint32_t index) {
    Record& r = R(index);
    if (!r.alive) return;
    if (r.has & kItems)
        for (const Item& it : r.items)
            if (it.child != kNoIndex) Release(it.child);
    r.alive = false;
    // A nested record already left this count in Nest.
    if (!r.nested) --liveRoots;
    // Generation 0 is kept for refs that name nothing, so the wrap skips it.
    if (++r.generation == 0) r.generation = 1;
    pendingFree.push_back(index);
}

// Frees released records in rounds. Destroying captures may release more tweens; those land in
// pendingFree while the loop walks the other list, and the outer loop picks them up in the next
// round.
void State::Flush() {
    ++depth;
    while (!pendingFree.empty()) {
        // Swapped with a second list so that neither gives up its storage.
        flushing.swap(pendingFree);
        for (uint32_t i : flushing) {
            Record& r = R(i);
            if (r.has == kCall)
                r.call = nullptr; // a plain delayed call, the common case
            else if (r.has)
                DropOwned(r);
            ResetCore(r);
            freeList.push_back(i);
        }
        flushing.clear();
    }
    --depth;
    // Tidies only when dead refs clearly outnumber live ones: with 10 live roots, above 84
    // entries. It must not run during Update, which holds positions into roots.
    if (!updating && roots.size() > 2 * liveRoots + 64) Compact();
}

// Packs the refs in place and keeps their order, which is the order in which tweens are updated.
void State::Compact() {
    size_t w = 0;
    for (size_t i = 0; i < roots.size(); ++i) {
        const RootRef ref = roots[i];
        const Record& r = R(ref.index);
        if (r.generation != ref.generation || !r.alive || r.nested) continue;
        roots[w++] = ref;
    }
    roots.resize(w);
}

// Ends every record without running OnKill. Children need no recursion because the loop covers all
// slots, nested or not.
void State::Clear() {
    Guard guard(*this);
    for (uint32_t i = 0; i < count; ++i) {
        Record& r = R(i);
        if (!r.alive) continue;
        r.alive = false;
        if (++r.generation == 0) r.generation = 1;
        pendingFree.push_back(i);
    }
    roots.clear();
    liveRoots = 0;
    // Tells an Update further up the stack that roots was emptied, so it stops walking and packing
    // it.
    ++clears;
}

// ---- frame ----

void State::Update(float deltaTime, float unscaledDeltaTime) {
    // A second pass inside the first would move the refs that the outer loop is still packing.
    if (updating) {
        Log::Warn("tween update called again from inside a tween update; ignored");
        return;
    }
    Guard guard(*this);
    updating = true;
    const double scaled = SafeDelta(deltaTime), unscaled = SafeDelta(unscaledDeltaTime);
    // The clocks only move at a frame's start: a record made since then, in this frame's routines
    // or Updates, carries this frame's time and has none of its delta to play yet.
    const double nowScaled = Time::timeAsDouble(), nowUnscaled = Time::unscaledTimeAsDouble();
    // Tweens created from here on are appended beyond n and wait for the next update. The roots
    // that stay are packed to the front as they are passed; a moved one leaves a ref that names
    // nothing (generation 0), so a callback that walks the roots meanwhile sees each tween once.
    const size_t n = roots.size();
    // Number of refs kept so far, and the slot the next survivor moves to.
    size_t kept = 0;
    const uint64_t clearsBefore = clears;
    for (size_t i = 0; i < n; ++i) {
        if (clears != clearsBefore) break; // everything went (world teardown from a callback)
        const RootRef ref = roots[i];
        Record& r = R(ref.index);
        if (r.generation != ref.generation || !r.alive || r.nested) continue;
        if (!TargetsAlive(r)) {
            // The object is gone, so OnKill is not run; skipping the rest drops the ref from the
            // packed list.
            Kill(ref.index, false);
            continue;
        }
        if (r.paused) {
        } else if (drawsNothing && PictureOnly(r)) {
            // With nothing drawn, a finite tween that only changes the picture is brought to its
            // end at once. An endless one has no end to go to, so it stays in the list without
            // being stepped.
            if (r.loops > 0) {
                EndPictureOnly(ref.index);
                continue;
            }
        } else {
            double delta = r.unscaled ? unscaled : scaled;
            // Applies to the first update only. A tween made at time 5.0 in this frame finds the
            // clock still at 5.0 and gets delta 0; one made before the clock moved gets the full
            // delta.
            if (r.fresh) {
                r.fresh = false;
                if (worldClock && (r.unscaled ? r.bornUnscaled == nowUnscaled : r.bornScaled == nowScaled))
                    delta = 0;
            }
            Step(ref.index, delta);
        }
        if (!Live(ref.index, ref.generation)) continue;
        // With refs A, B, C and B dead, C moves to slot 1 and slot 2 becomes the empty ref.
        if (kept != i) {
            roots[kept] = ref;
            roots[i] = {0, 0};
        }
        ++kept;
    }
    // The ones made during the update follow in the order they were made.
    if (clears == clearsBefore) {
        // Read by index and against the current size; kept is never above i, so no unread ref is
        // overwritten.
        for (size_t i = n; i < roots.size(); ++i)
            roots[kept++] = roots[i];
        roots.resize(kept);
    }
    updating = false;
}

// Plays out the delay, then moves the position by what is left of the delta and kills the tween
// when it has completed.
void State::Step(uint32_t index, double delta) {
    Record& r = R(index);
    const uint32_t gen = r.generation;
    if (!r.delayDone) {
        r.delayElapsed += delta;
        // Frame deltas are floats: a long delay is reached within their rounding.
        if (r.delayElapsed + kEps + double(r.delay) * 1e-6 < double(r.delay)) return;
        // Time beyond the delay is played in the same step: a delay of 0.5 reached at 0.53 starts
        // the tween 0.03 in.
        delta = std::max(0.0, r.delayElapsed - double(r.delay));
        r.delayDone = true;
        if (r.kind == Kind::Call && r.has == kCall && r.loops == 1 && r.duration <= 0 && r.loopsDone == 0 &&
            !r.completed && !r.startFired) {
            // A plain delayed call (one run, no other callbacks): what Begin and Render would do for
            // it, without the general walk.
            r.captured = r.startFired = true;
            r.pos = 0;
            r.loopsDone = 1;
            r.completed = true;
            r.call();
            if (!Live(index, gen)) return;
            // Looked at again because the call itself may have added callbacks to this tween; then
            // the general Kill below has to handle them.
            if (r.has == kCall && !r.killing && !r.nested && depth > 0) {
                // What Kill and Release do for it (it has no kill callback and owns nothing); the
                // record is freed by the flush of the call that holds the depth.
                r.killing = true;
                r.alive = false;
                --liveRoots;
                if (++r.generation == 0) r.generation = 1;
                pendingFree.push_back(index);
                return;
            }
            Kill(index, true);
            return;
        }
        if (!Begin(index, true)) return;
    }
    Render(index, Locate(r, r.pos + delta), true, false);
    if (!Live(index, gen)) return;
    // Read after the callbacks on purpose: an OnComplete that restarts the tween clears the flag,
    // and the tween lives on.
    if (r.completed) Kill(index, true);
}

// Reads the start values and runs OnStart, each once in the record's life. With fire false the
// start is still marked as done, so OnStart does not run later. Returns false when OnStart ended
// the tween; the caller must then leave the record alone.
bool State::Begin(uint32_t index, bool fire) {
    Record& r = R(index);
    const uint32_t gen = r.generation;
    if (!r.captured) Capture(r);
    if (!r.startFired) {
        r.startFired = true;
        if (fire && (r.has & kOnStart)) {
            r.onStart();
            if (!Live(index, gen)) return false;
        }
    }
    return true;
}

// Turns the settings into absolute start, end and change values. It must run once only, because
// relative ends are added in place and a second run would add the start again.
void State::Capture(Record& r) {
    r.captured = true;
    double cur[4] = {0, 0, 0, 0};
    switch (r.kind) {
    case Kind::Value:
        // Tweens with a given start value skip the getter. Without a getter the start is 0, and
        // components the type does not use are 0 too.
        if (!r.fixedStart) {
            if (auto* a = std::get_if<Access<float>>(&r.access)) {
                if (a->get) cur[0] = a->get();
            } else if (auto* a = std::get_if<Access<int>>(&r.access)) {
                if (a->get) cur[0] = a->get();
            } else if (auto* a = std::get_if<Access<Vec2>>(&r.access)) {
                if (a->get) {
                    Vec2 v = a->get();
                    cur[0] = v.x;
                    cur[1] = v.y;
                }
            } else if (auto* a = std::get_if<Access<Vec3>>(&r.access)) {
                if (a->get) ToArray(a->get(), cur);
            } else if (auto* a = std::get_if<Access<engine::Color>>(&r.access)) {
                if (a->get) {
                    engine::Color c = a->get();
                    cur[0] = c.r;
                    cur[1] = c.g;
                    cur[2] = c.b;
                    cur[3] = c.a;
                }
            }
            std::copy(cur, cur + 4, r.start);
        }
        break;
    case Kind::Position:
    case Kind::Jump:
    case Kind::Path:
        ToArray(r.transform->position(), r.start);
        break;
    case Kind::LocalPosition:
    case Kind::LocalJump:
    case Kind::LocalPath:
        ToArray(r.transform->localPosition(), r.start);
        break;
    case Kind::Scale:
        ToArray(r.transform->localScale(), r.start);
        break;
    case Kind::Rotation:
        ToArray(r.transform->eulerAngles(), r.start);
        break;
    case Kind::LocalRotation:
        ToArray(r.transform->localEulerAngles(), r.start);
        break;
    case Kind::Call:
    case Kind::Sequence:
        // These have no values to interpolate; the captured flag set above is all they need.
        return;
    }

    if (r.kind == Kind::Path || r.kind == Kind::LocalPath) {
        Vec3 s = ToVec3(r.start);
        std::vector<Vec3> points;
        points.reserve(r.waypoints.size() + 1);
        points.push_back(s);
        // The start becomes the first point. Relative waypoints are each measured from the start,
        // not from the waypoint before.
        for (Vec3 p : r.waypoints)
            points.push_back(r.relative ? s + p : p);
        r.path = TweenPath(std::move(points), r.pathType, r.resolution);
        r.has |= kPath;
        ToArray(r.path.Points().back(), r.end);
        // The path owns the points now, so the waypoint storage is freed, and the flags are
        // changed to match what DropOwned has to release.
        std::vector<Vec3>().swap(r.waypoints);
        r.has &= uint16_t(~kWaypoints);
    } else if (r.kind == Kind::Rotation || r.kind == Kind::LocalRotation) {
        for (int i = 0; i < 3; ++i) {
            // Here the end holds the angle to add, whether or not the tween is relative: start 30
            // with 360 gives end 390, a whole turn.
            if (r.rotateMode == RotateMode::LocalAxisAdd) {
                r.end[i] = r.start[i] + r.end[i];
                continue;
            }
            if (r.relative) r.end[i] += r.start[i];
            // From 350 to 10 the difference of -340 wraps to 20, so the start becomes -10 and the
            // object turns 20 degrees forward instead of 340 back.
            if (r.rotateMode == RotateMode::Fast) {
                // Shortest way; the start is moved by whole turns so the end lands exactly as asked.
                r.start[i] = r.end[i] - WrapDegrees(r.end[i] - r.start[i]);
            } else {
                // The end stays as asked and only the start is brought into [0, 360), so -90
                // becomes 270 and whole turns in the end value are really made.
                double s = std::fmod(r.start[i], 360.0);
                r.start[i] = s < 0 ? s + 360.0 : s;
            }
        }
    } else if (r.relative) {
        for (int i = 0; i < 4; ++i)
            r.end[i] += r.start[i];
    }
    for (int i = 0; i < 4; ++i)
        r.change[i] = r.end[i] - r.start[i];
}

// Turns a position over all loops into a loop number, the time within it, the loops completed and
// whether the tween has ended. It changes nothing in the record.
Where State::Locate(const Record& r, double pos) const {
    const double d = r.LoopDuration();
    if (d <= 0) {
        // A tween of no length with a finite loop count ends at once, with all its loops counted
        // as completed.
        if (r.loops > 0) return {r.loops - 1, 0, r.loops, true};
        return {r.loopsDone, 0, r.loopsDone + 1, false}; // endless and instant: one loop per update
    }
    // The end is reported as the last loop at its full length, not as the start of a loop after
    // it; otherwise a finished Restart tween would show its start value.
    if (r.loops > 0 && pos >= d * r.loops - kEps) return {r.loops - 1, d, r.loops, true};
    if (!(pos > 0)) return {0, 0, 0, false};
    // With loops of 0.5 and position 1.2, k is 2 and t is 0.2: two loops completed, the third
    // running.
    int64_t k = int64_t(std::floor(pos / d));
    double t = pos - double(k) * d;
    if (t >= d - kEps) { // a hair before a loop's end counts as the next loop's start
        ++k;
        t = 0;
    }
    return {k, std::max(0.0, t), k, false};
}

// Puts a record at a given place, then runs its callbacks in their fixed order. With silentInside
// the record's own callbacks run but those inside a sequence do not.
void State::Render(uint32_t index, const Where& w, bool fire, bool silentInside) {
    Record& r = R(index);
    const uint32_t gen = r.generation;
    const int64_t before = r.loopsDone;
    const bool wasComplete = r.completed;
    const double d = r.LoopDuration();
    // Rebuilt from the located place, so a position that was snapped to a loop border stays
    // snapped.
    r.pos = d > 0 ? double(w.loop) * d + w.t : 0;
    if (r.kind == Kind::Sequence) {
        RenderSequence(index, w.loop, w.t, fire && !silentInside);
        if (!Live(index, gen)) return;
    } else {
        RenderTweener(r, w.loop, d > 0 ? w.t / d : 1.0);
    }
    // Stored before any callback, so callbacks see the new state and a Restart made by one of them
    // is not overwritten.
    r.loopsDone = w.completedLoops;
    r.completed = w.end;
    if (!fire) return;
    if (r.has & kOnUpdate) {
        r.onUpdate();
        if (!Live(index, gen)) return;
    }
    // Going from 2 completed loops to 5 gives three rounds. When a parent plays backwards the
    // difference is negative and no round runs.
    int64_t steps = std::min(w.completedLoops - before, kMaxLoopsPerUpdate);
    for (int64_t s = 0; s < steps; ++s) {
        if (r.has & kCall) {
            r.call();
            if (!Live(index, gen)) return;
        }
        if (r.has & kOnStepComplete) {
            r.onStepComplete();
            if (!Live(index, gen)) return;
        }
    }
    // wasComplete keeps a child that is rendered again at its end from completing twice. Nothing
    // touches the record after this call, as it may have been killed.
    if (w.end && !wasComplete && (r.has & kOnComplete)) r.onComplete();
}

void State::RenderTweener(Record& r, int64_t loop, double normalized) {
    if (r.kind == Kind::Call || !r.captured || !TargetsAlive(r)) return;
    // Odd loops of a Yoyo mirror the time before the ease is applied: 0.25 is evaluated at 0.75,
    // which retraces the same curve.
    const bool back = r.loopType == LoopType::Yoyo && (loop & 1);
    const float u = float(back ? 1.0 - normalized : normalized);
    // Without a duration there is no curve: the value is the end, or the start on a backward loop.
    const float e = r.duration > 0 ? Evaluate(r.ease, u, r.overshoot, r.period) : (back ? 0.0f : 1.0f);
    const bool incremental = r.loopType == LoopType::Incremental;
    const double base = incremental ? double(loop) : 0.0;
    double v[4];
    // The curve is evaluated within one loop, and Incremental shifts it by the whole start-to-end
    // offset per finished loop.
    if (r.kind == Kind::Path || r.kind == Kind::LocalPath) {
        Vec3 p = r.path.Evaluate(e);
        ToArray(p, v);
        for (int i = 0; i < 3; ++i)
            v[i] += r.change[i] * base;
        v[3] = 0;
    } else if (!incremental && e == 1) {
        // Copied rather than computed, so the tween lands exactly on its end without rounding from
        // start + change.
        std::copy(r.end, r.end + 4, v);
    } else if (!incremental && e == 0) {
        std::copy(r.start, r.start + 4, v);
    } else {
        // For Incremental, base counts the finished loops: from 0 to 10 in loop 2 at e = 0.5 gives
        // 0 + 10 * 2.5 = 25.
        for (int i = 0; i < 4; ++i)
            v[i] = r.start[i] + r.change[i] * (base + double(e));
        if (r.kind == Kind::Jump || r.kind == Kind::LocalJump) {
            // Splits the eased way into equal arcs, each a parabola with its peak at f = 0.5. With
            // 2 jumps and e = 0.625, phase is 1.25, so the second arc is at f = 0.25 and the
            // height is 0.75 of jumpPower. The clamp matters because an ease can overshoot.
            double phase = double(std::clamp(e, 0.0f, 1.0f)) * r.numJumps;
            // At the very end phase equals numJumps; staying on the last arc gives f = 1 and
            // height 0.
            double j = std::min(std::floor(phase), double(r.numJumps - 1));
            double f = std::clamp(phase - j, 0.0, 1.0);
            v[1] += double(r.jumpPower) * 4.0 * f * (1.0 - f);
        }
    }
    Apply(r, v);
}

// Writes the values to whatever the record animates. Masked axes are read fresh from the
// transform, so tweens on different axes of one object can run side by side.
void State::Apply(Record& r, const double* v) {
    switch (r.kind) {
    case Kind::Position:
    case Kind::Jump:
    case Kind::Path:
        r.transform->SetPosition(r.axes == kAxesAll ? ToVec3(v) : Masked(r.transform->position(), v, r.axes));
        return;
    case Kind::LocalPosition:
    case Kind::LocalJump:
    case Kind::LocalPath:
        r.transform->SetLocalPosition(r.axes == kAxesAll ? ToVec3(v)
                                                         : Masked(r.transform->localPosition(), v, r.axes));
        return;
    case Kind::Scale:
        r.transform->SetLocalScale(r.axes == kAxesAll ? ToVec3(v)
                                                      : Masked(r.transform->localScale(), v, r.axes));
        return;
    case Kind::Rotation:
        r.transform->SetEulerAngles(ToVec3(v));
        return;
    case Kind::LocalRotation:
        r.transform->SetLocalEulerAngles(ToVec3(v));
        return;
    case Kind::Call:
    case Kind::Sequence:
        return;
    case Kind::Value:
        break;
    }
    switch (r.valueType) {
    case ValueType::Float:
        if (auto* a = std::get_if<Access<float>>(&r.access); a && a->set) a->set(float(v[0]));
        return;
    case ValueType::Int:
        if (auto* a = std::get_if<Access<int>>(&r.access); a && a->set) a->set(int(std::lround(v[0])));
        return;
    case ValueType::IntOnChange: {
        int n = int(std::lround(v[0]));
        // hasLastInt makes the first step report its value even when it equals the default of
        // lastInt.
        if (r.hasLastInt && n == r.lastInt) return;
        r.hasLastInt = true;
        r.lastInt = n;
        if (auto* a = std::get_if<Access<int>>(&r.access); a && a->set) a->set(n);
        return;
    }
    case ValueType::Vec2:
        if (auto* a = std::get_if<Access<Vec2>>(&r.access); a && a->set) a->set({float(v[0]), float(v[1])});
        return;
    case ValueType::Vec3:
        if (auto* a = std::get_if<Access<Vec3>>(&r.access); a && a->set) a->set(ToVec3(v));
        return;
    case ValueType::Color:
        if (auto* a = std::get_if<Access<engine::Color>>(&r.access); a && a->set) {
            // Only alpha is animated: the other channels come from the getter at this moment, or
            // from a default colour when there is none.
            if (r.axes == kAxisW) {
                engine::Color c = a->get ? a->get() : engine::Color{};
                c.a = float(v[3]);
                a->set(c);
            } else {
                a->set({float(v[0]), float(v[1]), float(v[2]), float(v[3])});
            }
        }
        return;
    case ValueType::None:
        return;
    }
}

// ---- sequences ----

namespace {
// Maps the time within a loop to a place on the timeline. On a Yoyo's odd loop in a sequence of
// length 2, t = 0.5 gives 1.5. The eased result is clamped, so an overshooting ease cannot leave
// the timeline.
double SequenceLocal(const Record& r, int64_t loop, double t) {
    const double sd = r.seqDuration;
    if (sd <= 0) return 0;
    const bool back = r.loopType == LoopType::Yoyo && (loop & 1);
    double d = std::clamp(back ? sd - t : t, 0.0, sd);
    if (r.ease == Ease::Linear) return d;
    return std::clamp(double(Evaluate(r.ease, float(d / sd), r.overshoot, r.period)) * sd, 0.0, sd);
}
} // namespace

// Plays the timeline from the place stored last time to the new one, as one or more segments, so
// that callbacks and children lying between them are not skipped over.
void State::RenderSequence(uint32_t index, int64_t loop, double t, bool fire) {
    Record& r = R(index);
    const uint32_t gen = r.generation;
    const double sd = r.seqDuration;
    const bool yoyo = r.loopType == LoopType::Yoyo;
    const double target = SequenceLocal(r, loop, t);
    auto loopEnd = [&](int64_t k) { return (yoyo && (k & 1)) ? 0.0 : sd; };
    auto loopStart = [&](int64_t k) { return (yoyo && (k & 1)) ? sd : 0.0; };

    // Covers moving to an earlier loop and skipping too many loops at once; both are done
    // silently.
    if (loop < r.lastLoop || loop - r.lastLoop > kMaxLoopsPerUpdate) {
        // Jump straight there: the timeline's state depends only on the position within it.
        Rewind(index);
        Segment(index, -1, target, false);
    } else if (loop == r.lastLoop) {
        // lastLocal is -1 before the first run, so items at time 0 count as still ahead.
        Segment(index, r.lastLocal, target, fire);
    } else {
        // Finishes the old loop, then plays the whole loops between, then the part up to the
        // target. With length 2, going from loop 0 at 1.5 to loop 2 at 0.5 runs 1.5 to 2, -1 to 2
        // and -1 to 0.5.
        Segment(index, r.lastLocal, loopEnd(r.lastLoop), fire);
        for (int64_t k = r.lastLoop + 1; k <= loop && Live(index, gen); ++k) {
            double from = loopStart(k);
            // A Yoyo turns round where it stands; other loop types put the children back and start
            // before 0, so that callbacks at time 0 run again in the new loop.
            if (!yoyo) {
                Rewind(index);
                from = -1;
            }
            Segment(index, from, k == loop ? target : loopEnd(k), fire);
        }
    }
    if (!Live(index, gen)) return;
    // Noted only after all segments have run, because the branches above compare against the old
    // place.
    r.lastLoop = loop;
    r.lastLocal = target;
}

// Moves the timeline from one place to another in either direction; equal places do nothing. Items
// are fetched again by index on each pass, and the sequence is checked after each call that may
// have ended it.
void State::Segment(uint32_t index, double from, double to, bool fire) {
    const uint32_t gen = R(index).generation;
    const size_t n = R(index).items.size();
    if (to > from) {
        for (size_t i = 0; i < n; ++i) {
            const Item& it = R(index).items[i];
            if (it.child == kNoIndex) {
                // The start is excluded and the end included, so a callback at 1 runs once when 0
                // to 1 is followed by 1 to 2. The backward branch mirrors this.
                if (fire && it.callback && from < it.at && it.at <= to) {
                    it.callback();
                    if (!Live(index, gen)) return;
                }
                continue;
            }
            const double s = it.at, e = it.at + it.span;
            if (to < s || from > e) continue;
            // The child was already shown at its end, so it is left alone. One that ends exactly
            // here but is not yet completed still gets its last step.
            if (from >= e && R(it.child).completed) continue;
            // May lie beyond the child's end; Locate then settles a finite child on its end value.
            RenderNested(it.child, to - s, fire);
            if (!Live(index, gen)) return;
        }
    } else if (to < from) {
        // Items are undone last to first, so where several children change the same value, the
        // first one's start value is written last and stays.
        for (size_t i = n; i-- > 0;) {
            const Item& it = R(index).items[i];
            if (it.child == kNoIndex) {
                if (fire && it.callback && to <= it.at && it.at < from) {
                    it.callback();
                    if (!Live(index, gen)) return;
                }
                continue;
            }
            const double s = it.at, e = it.at + it.span;
            if (from < s || to > e) continue;
            RenderNested(it.child, to - s, fire);
            if (!Live(index, gen)) return;
        }
    }
}

// Places a child at time t, counted from its slot in the parent. A finished child is not killed
// here: the parent may have to rewind it, and it is released together with the parent.
void State::RenderNested(uint32_t child, double t, bool fire) {
    Record& c = R(child);
    if (!c.alive || !TargetsAlive(c)) return;
    const double tt = t - double(c.delay);
    // The child's own delay counts as part of its slot.
    if (tt < 0) {
        // Before its own start: back to the start values if it has played.
        if (!c.captured) return;
        if (c.kind == Kind::Sequence) {
            Rewind(child);
            c.lastLoop = 0;
        } else {
            RenderTweener(c, 0, 0.0);
        }
        c.pos = 0;
        c.loopsDone = 0;
        c.completed = false;
        return;
    }
    if (!Begin(child, fire)) return;
    Render(child, Locate(c, tt), fire, false);
}

// Puts the children back to their start values without callbacks, last to first for the same
// reason as in Segment. Children that have not played yet are not touched.
void State::Rewind(uint32_t index) {
    Record& r = R(index);
    for (size_t i = r.items.size(); i-- > 0;) {
        const Item& it = r.items[i];
        if (it.child != kNoIndex) RenderNested(it.child, -kInf, false);
    }
    r.lastLocal = -1;
}

// Seconds until something in the sequence can change, for callers that want to skip idle frames. 0
// means it needs each update.
double State::SequenceNextEvent(const Record& r) const {
    const double sd = r.seqDuration;
    // Under an ease, timeline distance is not seconds, so no waiting time is worked out.
    if (sd <= 0 || r.ease != Ease::Linear) return 0;
    Where w = Locate(r, r.pos);
    if (r.loopType == LoopType::Yoyo && (w.loop & 1)) return 0;
    const double local = w.t;
    // The end of the loop is the latest possible event.
    double next = sd - local;
    for (const Item& it : r.items) {
        if (it.child == kNoIndex) {
            if (it.at > local + kEps) next = std::min(next, it.at - local);
            continue;
        }
        const double s = it.at, e = it.at + it.span;
        if (s > local + kEps) {
            next = std::min(next, s - local);
        } else if (local < e - kEps) {
            const Record& c = R(it.child);
            // The child's slot has begun but its own delay may still run: slot at 1, delay 0.5 and
            // local time 1.2 leave 0.3 to wait.
            double wait = s + double(c.delay) - local;
            if (c.kind == Kind::Sequence || wait <= kEps) return 0; // animating
            next = std::min(next, wait);
        }
    }
    return std::max(0.0, next);
}

// ---- control ----

void State::Kill(uint32_t index, bool fireOnKill) {
    Record& r = R(index);
    // The killing flag stops an OnKill that kills its own tween from running itself again.
    if (!r.alive || r.killing) return;
    Guard guard(*this);
    r.killing = true;
    if (fireOnKill && (r.has & kOnKill)) r.onKill();
    // Comes after OnKill, so the tween's handle still works inside that callback.
    Release(index);
}

// Jumps a root to its end and kills it. The delay is marked as played first, and Begin still reads
// the start values, which relative and looping ends depend on.
void State::CompleteRoot(uint32_t index) {
    Record& r = R(index);
    if (!r.alive || r.nested || r.killing) return;
    Guard guard(*this);
    const uint32_t gen = r.generation;
    if (!r.delayDone) {
        r.delayDone = true;
        r.delayElapsed = r.delay;
    }
    if (!TargetsAlive(r)) {
        Kill(index, false);
        return;
    }
    if (!Begin(index, true)) return;
    const double d = r.LoopDuration();
    Where w;
    if (r.loops > 0) {
        w = {r.loops - 1, d, r.loops, true};
    } else {
        // An endless tween ends with the loop it is in: loops of 1 at position 2.3 give loop 2 at
        // its full length, with 3 completed.
        int64_t k = d > 0 ? int64_t(std::floor(r.pos / d)) : r.loopsDone;
        w = {k, d, k + 1, true};
    }
    Render(index, w, true, true);
    if (Live(index, gen) && r.completed) Kill(index, true);
}

void State::EndPictureOnly(uint32_t index) {
    Record& r = R(index);
    const bool rotation = r.kind == Kind::Rotation || r.kind == Kind::LocalRotation;
    // Where the end value depends on the start (relative, added angles, a path from the start, loops
    // that add up or come back), it is worked out the long way.
    const bool endGiven = !r.relative && r.kind != Kind::Path && r.kind != Kind::LocalPath &&
                          !(rotation && r.rotateMode == RotateMode::LocalAxisAdd) &&
                          (r.loops == 1 || r.loopType == LoopType::Restart);
    if (!endGiven) {
        CompleteRoot(index);
        return;
    }
    // The end value is known in advance, so it is written without reading the start at all.
    Apply(r, r.end);
    Kill(index, false);
}

// Shows the start values again and clears the progress. The captured and startFired flags stay
// set, so the next run uses the same start values and does not run OnStart again.
void State::Restart(uint32_t index) {
    Record& r = R(index);
    if (!r.alive || r.nested || r.killing) return;
    Guard guard(*this);
    if (r.captured && TargetsAlive(r)) {
        if (r.kind == Kind::Sequence)
            Rewind(index);
        else
            RenderTweener(r, 0, 0.0);
    }
    r.lastLoop = 0;
    r.lastLocal = -1;
    r.pos = 0;
    r.loopsDone = 0;
    r.completed = false;
    r.delayElapsed = 0;
    r.delayDone = false;
    r.paused = false;
    // Lets an on-change integer tween report its first value again, even if it is the last one it
    // sent.
    r.hasLastInt = false;
}

// Makes a root the child of a sequence. Its ref may stay in roots for a while; code that walks the
// list skips nested records until Update or Compact drops the ref.
void State::Nest(uint32_t child, uint32_t parent) {
    Record& c = R(child);
    c.nested = true;
    c.parent = parent;
    c.paused = false;
    --liveRoots;
}

bool State::AnyRoot(ObjectId target) const {
    for (const RootRef& ref : roots) {
        const Record& r = R(ref.index);
        if (r.generation == ref.generation && r.alive && !r.nested && r.target == target) return true;
    }
    return false;
}

// Seconds until the next update on the given clock can change something: 0 when a tween is
// running, infinity when nothing is waiting.
double State::NextEventIn(bool unscaled) const {
    double best = kInf;
    for (const RootRef& ref : roots) {
        const Record& r = R(ref.index);
        if (r.generation != ref.generation || !r.alive || r.nested || r.paused || r.unscaled != unscaled)
            continue;
        if (!TargetsAlive(r)) return 0; // goes at the next update
        if (drawsNothing && PictureOnly(r)) {
            if (r.loops > 0) return 0; // ends at the next update
            continue;                  // stands still
        }
        if (!r.delayDone) {
            best = std::min(best, std::max(0.0, double(r.delay) - r.delayElapsed));
        } else if (r.kind == Kind::Sequence) {
            best = std::min(best, SequenceNextEvent(r));
        } else {
            // A running tweener may change its value on each update.
            return 0;
        }
        if (best <= 0) return 0;
    }
    return best;
}

// Seconds until a timed callback may run, over both clocks, or infinity when there is none.
// Sequences are included without looking inside, as their items may hold callbacks.
double State::NextCallbackIn() const {
    double best = kInf;
    for (const RootRef& ref : roots) {
        const Record& r = R(ref.index);
        if (r.generation != ref.generation || !r.alive || r.nested || r.paused) continue;
        // Only what calls back can change anything but a picture: a tween that merely moves one
        // ends at its end value whenever a later step passes it. (One whose object has gone is
        // dropped silently by the update that passes its time.)
        constexpr uint16_t kTimed = kOnStart | kOnStepComplete | kOnComplete | kCall;
        if (!(r.has & kTimed) && r.kind != Kind::Sequence) continue;
        const double delayLeft = r.delayDone ? 0.0 : std::max(0.0, double(r.delay) - r.delayElapsed);
        if ((r.has & kOnStart) && !r.delayDone) {
            if (delayLeft <= 0) return 0;
            best = std::min(best, delayLeft);
            continue;
        }
        const double loop = r.LoopDuration();
        double next = delayLeft;
        // With loops of 2 and position 4.5, fmod gives 0.5 and 1.5 is left.
        if (loop > 0) {
            // The end of the running leg (its first leg when it has not begun).
            double left = !r.delayDone ? loop : r.loops == 1 ? loop - r.pos : loop - std::fmod(r.pos, loop);
            // Standing on a loop's end, within rounding, the next event is a whole loop away.
            if (left <= 1e-9) left = loop;
            next += left;
        }
        if (next <= 0) return 0;
        best = std::min(best, next);
    }
    return best;
}

} // namespace detail

// ---- TweenManager ----

TweenManager::TweenManager() : state_(std::make_unique<detail::State>()) {}

TweenManager::~TweenManager() {
    // Lookup's cached pointers must not point at a destroyed manager.
    if (current_ == this) {
        current_ = nullptr;
        currentWorld_ = nullptr;
    }
    state_->Clear();
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    World* w = World::Current();
    state_->drawsNothing = w && w->DrawsNothing();
    // The check against a tween's time of birth only makes sense when this manager is stepped by
    // the current world's own frame. Stepped in another way, a new tween gets the full delta at
    // its first update.
    state_->worldClock =
        w && w->UpdatingModules() && (w == currentWorld_ ? current_ == this : &Of(*w) == this);
    state_->Update(deltaTime, unscaledDeltaTime);
}

void TweenManager::Clear() {
    state_->Clear();
}

size_t TweenManager::ActiveCount() const {
    // Paused and delayed tweens count too.
    return state_->liveRoots;
}

double TweenManager::NextEventIn(bool unscaled) const {
    return state_->NextEventIn(unscaled);
}

double TweenManager::NextCallbackIn() const {
    return state_->NextCallbackIn();
}

void TweenManager::SetCapacity(size_t tweeners, size_t sequences) {
    // Tweens and sequences share one pool of records, so the two numbers are simply added.
    state_->Reserve(tweeners + sequences);
}

TweenManager& TweenManager::Default() {
    static TweenManager manager;
    return manager;
}

// Refreshes the cached manager and world that Update compares against. Without a world the default
// manager is returned and the cache is left as it was.
TweenManager& TweenManager::Lookup() {
    World* w = World::Current();
    if (!w) return Default();
    current_ = &Of(*w);
    currentWorld_ = w;
    return *current_;
}

} // namespace engine::tween
