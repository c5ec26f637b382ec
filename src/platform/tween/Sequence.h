#pragma once
// A sequence plays tweens, intervals and callbacks on one timeline, and is itself a tween (loops,
// ease over the whole, delay, callbacks).
//
//   tween::Sequence s;                              // a new, empty sequence
//   s.Append(tween::Scale(t, 1.2f, 0.3f))
//    .Join(tween::Move(t, to, 0.3f))                // starts with the one appended before
//    .AppendInterval(0.5f)
//    .AppendCallback([] { ... })
//    .SetLoops(2);
//
// Constructing a Sequence makes a new sequence in the current manager; `Sequence(nullptr)` is a handle
// that names nothing (for a member that is filled later). A tween added to a sequence is no longer
// updated on its own, cannot be killed alone, and its delay counts inside the sequence; endless loops
// inside a sequence play once. Items can be added only before the sequence starts. Killing a sequence
// with complete=true, or Complete(), jumps its tweens to their end without running their callbacks
// or the sequence's inserted ones. Incremental loops of a sequence play like Restart.
#include "platform/tween/Tween.h"

namespace engine::tween {

class Sequence : public Tween {
public:
    Sequence();
    explicit Sequence(std::nullptr_t) {}

    // Adds at the end of the timeline.
    Sequence& Append(Tween t);
    // Adds at the start of the timeline, moving everything else later by its length.
    Sequence& Prepend(Tween t);
    // Adds at the time of the item (tween, interval or callback) added last.
    Sequence& Join(Tween t);
    Sequence& Insert(float atSeconds, Tween t);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(Callback fn);
    Sequence& InsertCallback(float atSeconds, Callback fn);

    Sequence& SetEase(Ease ease, float overshoot = kDefaultOvershoot, float period = 0) {
        Tween::SetEase(ease, overshoot, period);
        return *this;
    }
    Sequence& SetDelay(float seconds) {
        Tween::SetDelay(seconds);
        return *this;
    }
    Sequence& SetLoops(int count, LoopType type = LoopType::Restart) {
        Tween::SetLoops(count, type);
        return *this;
    }
    Sequence& SetUpdate(bool unscaledTime) {
        Tween::SetUpdate(unscaledTime);
        return *this;
    }
    Sequence& SetTarget(ObjectId target) {
        Tween::SetTarget(target);
        return *this;
    }
    Sequence& SetTarget(const Object* target) {
        Tween::SetTarget(target);
        return *this;
    }
    Sequence& SetLink(const Object* object) {
        Tween::SetLink(object);
        return *this;
    }
    Sequence& SetId(int64_t id) {
        Tween::SetId(id);
        return *this;
    }
    Sequence& SetId(std::string_view id) {
        Tween::SetId(id);
        return *this;
    }
    Sequence& OnStart(Callback fn) {
        Tween::OnStart(std::move(fn));
        return *this;
    }
    Sequence& OnUpdate(Callback fn) {
        Tween::OnUpdate(std::move(fn));
        return *this;
    }
    Sequence& OnStepComplete(Callback fn) {
        Tween::OnStepComplete(std::move(fn));
        return *this;
    }
    Sequence& OnComplete(Callback fn) {
        Tween::OnComplete(std::move(fn));
        return *this;
    }
    Sequence& OnKill(Callback fn) {
        Tween::OnKill(std::move(fn));
        return *this;
    }

private:
    Sequence& Add(double at, Tween t, bool prepend);
};

} // namespace engine::tween
