/*
 * Builds a sequence's timeline as a list of items sorted by start time, each holding either a
 * child tween or a callback. Every adding method passes through Open, which refuses a sequence
 * that has started or is nested, and then updates two values: seqDuration, where the next append
 * goes, and lastAdded, where the next join goes. A refused addition logs a warning and leaves the
 * timeline unchanged, and the chain of calls can go on. A handle whose record is gone is ignored
 * silently.
 */
#include "platform/tween/Sequence.h"

#include "platform/core/Log.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenState.h"

#include <algorithm>
#include <cmath>

namespace engine::tween {

using detail::Item;
using detail::Kind;
using detail::Record;
using detail::State;

namespace {

double SafeTime(float s) {
    // NaN fails the comparison, so negative, infinite and NaN times all become 0.
    return (s > 0 && std::isfinite(s)) ? double(s) : 0.0;
}

// Items can be added only to a sequence that has not started and is not itself nested.
Record* Open(Record* r) {
    if (!r) return nullptr;
    if (r->kind != Kind::Sequence) {
        Log::Warn("tween: this handle is not a sequence");
        return nullptr;
    }
    if (r->nested || r->delayDone || r->delayElapsed > 0 || r->captured) {
        Log::Warn("tween: items can be added to a sequence only before it starts and before it is nested");
        return nullptr;
    }
    return r;
}

void InsertItem(Record& seq, Item item, bool first) {
    // Items at the same time keep the order they were added in, because a new one goes after its
    // equals. A prepended item goes before them, so it comes ahead of a callback also at 0.
    auto pos = first ? std::lower_bound(seq.items.begin(), seq.items.end(), item.at,
                                        [](const Item& a, double at) { return a.at < at; })
                     : std::upper_bound(seq.items.begin(), seq.items.end(), item.at,
                                        [](double at, const Item& a) { return at < a.at; });
    seq.items.insert(pos, std::move(item));
    seq.has |= detail::kItems;
}

void Shift(Record& seq, double by) {
    // Moving every item by the same amount keeps the list sorted. The time of the last added item
    // is not moved here, so callers set it themselves.
    for (Item& it : seq.items)
        it.at += by;
    seq.seqDuration += by;
}

} // namespace

Sequence::Sequence() {
    State& s = TweenManager::Current().state();
    uint32_t i = s.Allocate(Kind::Sequence);
    manager_ = s.serial;
    index_ = i;
    generation_ = s.R(i).generation;
}

Sequence& Sequence::Add(double at, Tween t, bool prepend) {
    Record* seq = Open(Rec());
    if (!seq) return *this;
    Record* child = t.Rec();
    if (!child) {
        Log::Warn("tween: a tween that has ended cannot be added to a sequence");
        return *this;
    }
    if (t.manager_ != manager_ || child == seq) {
        Log::Warn("tween: that tween cannot be added to this sequence");
        return *this;
    }
    if (child->nested || child->delayDone || child->delayElapsed > 0 || child->captured) {
        Log::Warn("tween: a tween can be added to a sequence only before it starts, and to one sequence");
        return *this;
    }
    // An endless child has a loop count of -1, which would make its span below negative.
    if (child->loops < 0) {
        Log::Warn("tween: endless loops inside a sequence play once");
        child->loops = 1;
    }
    State& s = *State::Find(manager_);
    // The whole room the child takes up: a delay of 0.25 s and 3 loops of 0.5 s give 1.75 s.
    const double span = double(child->delay) + child->LoopDuration() * child->loops;
    if (prepend) {
        // Makes room first: prepending 0.5 s to a 1 s timeline moves its items to 0.5 s and later
        // and makes it 1.5 s long.
        Shift(*seq, span);
        at = 0;
    }
    s.Nest(t.index_, index_);
    Item item;
    item.at = at;
    item.span = span;
    item.child = t.index_;
    InsertItem(*seq, std::move(item), prepend);
    // An item inserted inside the timeline does not lengthen it; one that reaches past the end
    // does.
    seq->seqDuration = std::max(seq->seqDuration, at + span);
    seq->lastAdded = at;
    return *this;
}

Sequence& Sequence::Append(Tween t) {
    const Record* r = Rec();
    return Add(r ? r->seqDuration : 0, t, false);
}

Sequence& Sequence::Prepend(Tween t) {
    return Add(0, t, true);
}

Sequence& Sequence::Join(Tween t) {
    const Record* r = Rec();
    return Add(r ? r->lastAdded : 0, t, false);
}

Sequence& Sequence::Insert(float atSeconds, Tween t) {
    return Add(SafeTime(atSeconds), t, false);
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (Record* r = Open(Rec())) {
        // A join after an interval starts with the interval, not after it. On a 1 s timeline,
        // adding 0.5 s lets Join start at 1 and Append at 1.5.
        r->lastAdded = r->seqDuration;
        r->seqDuration += SafeTime(seconds);
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (Record* r = Open(Rec())) {
        Shift(*r, SafeTime(seconds));
        r->lastAdded = 0;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(Callback fn) {
    if (Record* r = Open(Rec())) {
        Item item;
        // A callback takes no time, so the next append starts at this same moment.
        item.at = r->seqDuration;
        item.callback = std::move(fn);
        r->lastAdded = item.at;
        InsertItem(*r, std::move(item), false);
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, Callback fn) {
    if (Record* r = Open(Rec())) {
        Item item;
        item.at = SafeTime(atSeconds);
        item.callback = std::move(fn);
        r->lastAdded = item.at;
        // A callback placed past the end extends the timeline to its time.
        r->seqDuration = std::max(r->seqDuration, item.at);
        InsertItem(*r, std::move(item), false);
    }
    return *this;
}

} // namespace engine::tween
