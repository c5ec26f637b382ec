#pragma once
// Inside the tween manager: pooled tween records and the operations on them. Only the tween sources
// include this header; game code uses Tween.h.
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenPath.h"

#include <memory>
#include <variant>
#include <vector>

namespace engine::tween::detail {

constexpr uint32_t kNoIndex = 0xFFFFFFFFu;

enum class Kind : uint8_t {
    Value, // getter / setter
    Position,
    LocalPosition,
    Scale,
    Rotation,
    LocalRotation,
    Jump,
    LocalJump,
    Path,
    LocalPath,
    Call, // delayed call
    Sequence,
};

enum class ValueType : uint8_t { None, Float, Int, IntOnChange, Vec2, Vec3, Color };

// Components written by a tween (x, y, z, w / alpha); the others are read fresh every step.
constexpr uint8_t kAxisX = 1, kAxisY = 2, kAxisZ = 4, kAxisW = 8, kAxesAll = 15;

// What a record holds beyond its numbers (RecordCore::has): set when it is given, so the hot paths
// and the reset of a freed record look only at what is there.
constexpr uint16_t kOnStart = 1, kOnUpdate = 2, kOnStepComplete = 4, kOnComplete = 8, kOnKill = 16,
                   kCall = 32;
constexpr uint16_t kCallbacks = kOnStart | kOnUpdate | kOnStepComplete | kOnComplete | kOnKill | kCall;
constexpr uint16_t kAccess = 64, kItems = 128, kWaypoints = 256, kPath = 512;

template <class T> struct Access {
    std::function<T()> get;
    std::function<void(T)> set;
};
using ValueAccess = std::variant<std::monostate, Access<float>, Access<int>, Access<Vec2>, Access<Vec3>,
                                 Access<engine::Color>>;

// One entry on a sequence's timeline: a nested tween, or a callback when child is kNoIndex.
struct Item {
    double at = 0;
    double span = 0; // the child's delay plus all its loops
    uint32_t child = kNoIndex;
    std::function<void()> callback;
};

// The plain part of a record: numbers and flags, reset in one copy when the record is reused.
struct RecordCore {
    uint32_t generation = 1;
    bool alive = false;
    bool nested = false; // owned by a sequence
    bool paused = false;
    bool delayDone = false;
    bool captured = false; // start values read
    bool startFired = false;
    bool completed = false;
    bool killing = false;
    bool unscaled = false;
    bool relative = false;
    bool fixedStart = false; // the start value was given at creation
    bool hasLastInt = false;
    bool hasId = false;
    bool fresh = true; // not yet stepped since it was made
    uint16_t has = 0;  // kOnStart ... kPath
    Kind kind = Kind::Value;
    ValueType valueType = ValueType::None;
    uint8_t axes = kAxesAll;
    LoopType loopType = LoopType::Restart;
    RotateMode rotateMode = RotateMode::Fast;
    Ease ease = Ease::Default;
    float overshoot = kDefaultOvershoot;
    float period = 0;
    int loops = 1; // -1: endless
    float delay = 0;
    float duration = 0;
    double delayElapsed = 0;
    double pos = 0; // seconds played since the start, over all loops
    int64_t loopsDone = 0;
    int64_t id = 0;
    // The world's clocks when the tween was made: one made during a frame, before that frame's
    // update, is given none of the frame's time (it starts where it was made).
    double bornScaled = 0, bornUnscaled = 0;
    ObjectId owner;  // the object whose parts the tween writes (never changes)
    ObjectId target; // for kill-by-target; also ends the tween when destroyed
    ObjectId link;   // ends the tween when destroyed
    Transform* transform = nullptr;
    double start[4] = {0, 0, 0, 0};
    double end[4] = {0, 0, 0, 0};
    double change[4] = {0, 0, 0, 0};
    float jumpPower = 0;
    int numJumps = 1;
    int lastInt = 0;
    PathType pathType = PathType::CatmullRom;
    int resolution = 10;
    // Sequences.
    double seqDuration = 0; // one loop
    double lastAdded = 0;   // time of the item added last (for Join)
    double lastLocal = -1;  // timeline position rendered last; -1 before the loop's start
    int64_t lastLoop = 0;
    uint32_t parent = kNoIndex;
};

// Records are reused: what a tween owns (callbacks, waypoints, a sequence's items) is dropped when
// its record is freed, and the plain part is reset in one go.
struct Record : RecordCore {
    std::vector<Vec3> waypoints;
    TweenPath path;
    ValueAccess access;
    Tween::Callback onStart, onUpdate, onStepComplete, onComplete, onKill, call;
    std::vector<Item> items; // sequences

    double LoopDuration() const { return kind == Kind::Sequence ? seqDuration : double(duration); }
    // Replaces one callback and keeps `has` telling whether it is set.
    void SetCallback(Tween::Callback Record::*slot, uint16_t bit, Tween::Callback fn) {
        this->*slot = std::move(fn);
        if (this->*slot)
            has |= bit;
        else
            has &= uint16_t(~bit);
    }
};

// Where a tween is: loop index, seconds into that loop, loops completed, and whether it has ended.
struct Where {
    int64_t loop = 0;
    double t = 0;
    int64_t completedLoops = 0;
    bool end = false;
};

struct State {
    State();
    ~State();

    // Handles mostly name the manager asked for last: that one is found inline.
    static State* Find(uint32_t serial) {
        if (foundLast && foundLast->serial == serial) return foundLast;
        return FindOther(serial);
    }

    Record& R(uint32_t i) { return chunks[i >> kChunkBits][i & (kChunkSize - 1)]; }
    const Record& R(uint32_t i) const { return chunks[i >> kChunkBits][i & (kChunkSize - 1)]; }
    Record* Resolve(uint32_t index, uint32_t generation) {
        if (index >= count) return nullptr;
        Record& r = R(index);
        return (r.alive && r.generation == generation) ? &r : nullptr;
    }
    bool Live(uint32_t index, uint32_t generation) const {
        const Record& r = R(index);
        return r.alive && r.generation == generation;
    }
    Tween Handle(uint32_t index) {
        Tween t;
        t.manager_ = serial;
        t.index_ = index;
        t.generation_ = R(index).generation;
        return t;
    }
    uint32_t Allocate(Kind kind);
    void Reserve(size_t records);

    // Frame and bulk operations.
    void Update(float deltaTime, float unscaledDeltaTime);
    void Clear();
    double NextEventIn(bool unscaled) const;
    template <class Pred> void ForEachRoot(Pred pred, bool complete);
    bool AnyRoot(ObjectId target) const;
    // Seconds until the earliest root tween next runs a callback of its own (a delay ending, a leg
    // ending); tweens that only change a picture do not count. 0 when one is due at once, +infinity
    // for none.
    double NextCallbackIn() const;

    // One tween.
    void Kill(uint32_t index, bool fireOnKill);
    void CompleteRoot(uint32_t index);
    // A picture-only tween when nothing is drawn: its end value at once, then gone.
    void EndPictureOnly(uint32_t index);
    void Restart(uint32_t index);
    void Nest(uint32_t child, uint32_t parent);

    // Internals.
    void Step(uint32_t index, double delta);
    bool Begin(uint32_t index, bool fire);
    void Capture(Record& r);
    Where Locate(const Record& r, double pos) const;
    void Render(uint32_t index, const Where& w, bool fire, bool silentInside);
    void RenderTweener(Record& r, int64_t loop, double normalized);
    void Apply(Record& r, const double* v);
    void RenderSequence(uint32_t index, int64_t loop, double t, bool fire);
    void Segment(uint32_t index, double from, double to, bool fire);
    void RenderNested(uint32_t child, double t, bool fire);
    void Rewind(uint32_t index);
    void Release(uint32_t index);
    void Flush();
    void Compact();
    double SequenceNextEvent(const Record& r) const;

    static State* FindOther(uint32_t serial);
    static inline State* foundLast = nullptr; // cleared when it goes

    static constexpr uint32_t kChunkBits = 8, kChunkSize = 1u << kChunkBits;

    uint32_t serial = 0;
    std::vector<std::unique_ptr<Record[]>> chunks;
    uint32_t count = 0;
    std::vector<uint32_t> freeList;
    std::vector<uint32_t> pendingFree;
    std::vector<uint32_t> flushing;
    struct RootRef {
        uint32_t index, generation;
    };
    std::vector<RootRef> roots;
    // Hits of ForEachRoot; nested calls use the part beyond their caller's.
    std::vector<RootRef> scratch;
    size_t liveRoots = 0;
    int depth = 0;
    uint64_t clears = 0; // Clear() calls, so an update notices one made from a callback
    bool updating = false;
    // Nothing is drawn (set from the world each update): picture-only tweens do not play out.
    bool drawsNothing = false;
    // This update is its world's frame, so the world's clocks say when a record was made. A manager
    // stepped by hand credits every tween each update's whole time.
    bool worldClock = false;
};

// A tween that only moves, turns or scales a transform and calls nothing back: when nothing is drawn,
// no one can tell its frames apart, so a finite one ends at once and an endless one stands still.
inline bool PictureOnly(const Record& r) {
    switch (r.kind) {
    case Kind::Value:
    case Kind::Call:
    case Kind::Sequence:
        return false;
    default:
        return !r.nested && !(r.has & kCallbacks);
    }
}

// Holds off freeing records while callbacks may still be running.
struct Guard {
    explicit Guard(State& s) : state(s) { ++state.depth; }
    ~Guard() {
        if (--state.depth == 0 && !state.pendingFree.empty()) state.Flush();
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    State& state;
};

// Every object the tween depends on is still alive.
inline bool TargetsAlive(const Record& r) {
    // A transform tween's target is its owner unless told otherwise: one look-up does for both.
    return (!r.owner || Object::Alive(r.owner)) &&
           (!r.target || r.target == r.owner || Object::Alive(r.target)) &&
           (!r.link || Object::Alive(r.link));
}

template <class Pred> void State::ForEachRoot(Pred pred, bool complete) {
    Guard guard(*this);
    const size_t first = scratch.size();
    for (const RootRef& ref : roots) {
        const Record& r = R(ref.index);
        if (r.generation == ref.generation && r.alive && !r.nested && pred(r)) scratch.push_back(ref);
    }
    const size_t end = scratch.size();
    for (size_t k = first; k < end; ++k) {
        const RootRef ref = scratch[k];
        if (!Live(ref.index, ref.generation)) continue;
        if (complete)
            CompleteRoot(ref.index);
        else
            Kill(ref.index, true);
    }
    scratch.resize(first);
}

} // namespace engine::tween::detail
