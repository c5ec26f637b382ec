#include "platform/core/Routine.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

#include <algorithm>
#include <exception>
#include <limits>

namespace engine {

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("a routine stopped on an error: {}", e.what());
    } catch (...) {
        Log::Error("a routine stopped on an unknown error");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Routine::await_suspend(Handle parent) noexcept {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Child;
    w.child = Release();
    parent.promise().wait = std::move(w);
}

double detail::NowScaled() {
    return Time::timeAsDouble();
}
double detail::NowUnscaled() {
    return Time::unscaledTimeAsDouble();
}

RoutineHandle::operator bool() const {
    World* w = World::Current();
    return id != 0 && w && w->scheduler().IsRunning(id);
}

struct Scheduler::Impl {
    struct Entry {
        uint64_t id = 0;
        ObjectId owner;
        bool owned = false;
        std::vector<Routine::Handle> stack;
        bool running = false;
        bool stopRequested = false;
        bool done = false;
    };
    struct Call {
        uint64_t id = 0;
        ObjectId owner;
        bool owned = false;
        double due = 0;
        bool unscaled = false;
        std::function<void()> fn;
        bool cancelled = false;
        bool firing = false; // due in this tick: taken out of the list to run
    };
    std::vector<std::unique_ptr<Entry>> entries;
    std::vector<std::unique_ptr<Call>> calls;
    uint64_t nextId = 1;
    // The calls of a tick, kept between ticks so that a tick with calls due allocates nothing.
    std::vector<std::unique_ptr<Call>> run;
    // Finished entries and calls kept for reuse (a turn of play starts and ends many), so that
    // starting one mostly allocates nothing but the routine's own frame.
    static constexpr size_t kKeptSpares = 64;
    std::vector<std::unique_ptr<Entry>> spareEntries;
    std::vector<std::unique_ptr<Call>> spareCalls;

    std::unique_ptr<Entry> NewEntry() {
        if (spareEntries.empty()) return std::make_unique<Entry>();
        std::unique_ptr<Entry> e = std::move(spareEntries.back());
        spareEntries.pop_back();
        return e;
    }
    std::unique_ptr<Call> NewCall() {
        if (spareCalls.empty()) return std::make_unique<Call>();
        std::unique_ptr<Call> c = std::move(spareCalls.back());
        spareCalls.pop_back();
        return c;
    }
    // Drops the finished entries, keeping their order, and keeps a few for reuse.
    void SweepEntries() {
        size_t w = 0;
        for (size_t r = 0; r < entries.size(); ++r) {
            if (!entries[r]->done) {
                if (w != r) entries[w] = std::move(entries[r]);
                ++w;
                continue;
            }
            if (spareEntries.size() < kKeptSpares) {
                Entry& e = *entries[r];
                e.stack.clear(); // its frames are gone already; the storage stays
                e.running = e.stopRequested = e.done = false;
                spareEntries.push_back(std::move(entries[r]));
            } else {
                entries[r].reset();
            }
        }
        entries.resize(w);
    }
    // Drops the cancelled calls, keeping the order of the others. What they hold goes last: its
    // destruction may add calls.
    // The ones due now (firing) go to `firing` in list order.
    std::vector<std::unique_ptr<Call>> sweeping;
    void SweepCalls(std::vector<std::unique_ptr<Call>>& firing) {
        size_t w = 0;
        for (size_t r = 0; r < calls.size(); ++r) {
            if (!calls[r]->cancelled) {
                if (w != r) calls[w] = std::move(calls[r]);
                ++w;
                continue;
            }
            (calls[r]->firing ? firing : sweeping).push_back(std::move(calls[r]));
        }
        calls.resize(w);
        if (sweeping.empty()) return;
        std::vector<std::unique_ptr<Call>> gone = std::move(sweeping);
        for (std::unique_ptr<Call>& c : gone)
            Recycle(c);
        gone.clear();
        if (sweeping.capacity() < gone.capacity()) sweeping = std::move(gone);
    }
    // Lets go of what a call holds and keeps the call for reuse.
    void Recycle(std::unique_ptr<Call>& c) {
        c->fn = nullptr;
        c->firing = false;
        if (spareCalls.size() < kKeptSpares) spareCalls.push_back(std::move(c));
    }

    static void DestroyFrames(Entry& e) {
        // A nested routine the top frame has just asked for is not on the stack yet.
        if (!e.stack.empty()) {
            RoutineWait& w = e.stack.back().promise().wait;
            if (w.kind == RoutineWait::Kind::Child && w.child) w.child.destroy();
            w = {};
        }
        while (!e.stack.empty()) {
            e.stack.back().destroy();
            e.stack.pop_back();
        }
        e.done = true;
    }

    static bool Satisfied(const RoutineWait& w) {
        switch (w.kind) {
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::Seconds:
            return Time::timeAsDouble() >= w.until - 1e-9;
        case RoutineWait::Kind::RealSeconds:
            return Time::unscaledTimeAsDouble() >= w.until - 1e-9;
        case RoutineWait::Kind::Until:
            return w.predicate && w.predicate();
        case RoutineWait::Kind::While:
            return !(w.predicate && w.predicate());
        case RoutineWait::Kind::Child:
            return false;
        }
        return true;
    }

    // Runs the entry until it waits on something not yet due. `checkWait` is false right after start.
    void Step(Entry& e, bool checkWait) {
        while (!e.done) {
            if (e.stack.empty()) {
                e.done = true;
                return;
            }
            Routine::Handle h = e.stack.back();
            if (h.done()) {
                h.destroy();
                e.stack.pop_back();
                checkWait = false; // the parent was waiting for exactly this: resume it now
                if (!e.stack.empty()) e.stack.back().promise().wait = {};
                continue;
            }
            RoutineWait& w = h.promise().wait;
            if (w.kind == RoutineWait::Kind::Child) {
                auto child = Routine::Handle::from_address(w.child.address());
                e.stack.push_back(child);
                checkWait = false;
                continue;
            }
            if (checkWait && !Satisfied(w)) return;
            w = {};
            e.running = true;
            h.resume();
            e.running = false;
            if (e.stopRequested) {
                DestroyFrames(e);
                return;
            }
            if (!h.done() && h.promise().wait.kind != RoutineWait::Kind::Child)
                return; // waits from next frame
            checkWait = false;
        }
    }
};

Scheduler::Scheduler() : impl_(std::make_unique<Impl>()) {}
Scheduler::~Scheduler() {
    Clear();
}

RoutineHandle Scheduler::Start(ObjectId owner, Routine routine) {
    if (!routine.Valid()) return {};
    std::unique_ptr<Impl::Entry> e = impl_->NewEntry();
    e->id = impl_->nextId++;
    e->owner = owner;
    e->owned = bool(owner);
    e->stack.push_back(routine.Release());
    Impl::Entry& ref = *e;
    impl_->entries.push_back(std::move(e));
    uint64_t id = ref.id;
    impl_->Step(ref, false);
    return {ref.done ? 0 : id};
}

void Scheduler::Stop(uint64_t id) {
    if (!id) return;
    for (auto& e : impl_->entries) {
        if (e->id != id || e->done) continue;
        if (e->running)
            e->stopRequested = true;
        else
            Impl::DestroyFrames(*e);
    }
}

void Scheduler::StopAll(ObjectId owner) {
    if (!owner) return;
    for (auto& e : impl_->entries) {
        if (!e->owned || e->owner != owner || e->done) continue;
        if (e->running)
            e->stopRequested = true;
        else
            Impl::DestroyFrames(*e);
    }
}

bool Scheduler::IsRunning(uint64_t id) const {
    for (auto& e : impl_->entries)
        if (e->id == id) return !e->done && !e->stopRequested;
    return false;
}

uint64_t Scheduler::After(ObjectId owner, double delay, std::function<void()> fn, bool unscaled) {
    std::unique_ptr<Impl::Call> c = impl_->NewCall();
    c->id = impl_->nextId++;
    c->cancelled = false;
    c->owner = owner;
    c->owned = bool(owner);
    c->unscaled = unscaled;
    c->due = (unscaled ? Time::unscaledTimeAsDouble() : Time::timeAsDouble()) + std::max(0.0, delay);
    c->fn = std::move(fn);
    uint64_t id = c->id;
    impl_->calls.push_back(std::move(c));
    return id;
}

void Scheduler::CancelCalls(ObjectId owner) {
    for (auto& c : impl_->calls)
        if (c->owned && c->owner == owner) c->cancelled = true;
}

void Scheduler::Cancel(uint64_t id) {
    for (auto& c : impl_->calls)
        if (c->id == id) c->cancelled = true;
}

void Scheduler::Tick() {
    auto& I = *impl_;
    // Routines, in the order they were started. Ones started during this pass already ran.
    size_t n = I.entries.size();
    for (size_t i = 0; i < n; ++i) {
        Impl::Entry& e = *I.entries[i];
        if (e.done) continue;
        if (e.owned && !Object::Alive(e.owner)) {
            Impl::DestroyFrames(e);
            continue;
        }
        I.Step(e, true);
    }
    I.SweepEntries();

    // Delayed calls that are due, earliest first; ones added during this pass wait for the next.
    if (I.calls.empty()) return;
    const size_t m = I.calls.size();
    bool changed = false;
    for (size_t i = 0; i < m; ++i) {
        Impl::Call& c = *I.calls[i];
        if (c.cancelled) {
            changed = true;
            continue;
        }
        if (c.owned && !Object::Alive(c.owner)) {
            c.cancelled = changed = true;
            continue;
        }
        const double now = c.unscaled ? Time::unscaledTimeAsDouble() : Time::timeAsDouble();
        if (now >= c.due - 1e-9) c.cancelled = c.firing = changed = true;
    }
    if (!changed) return;
    // Taken out of the list before any runs: a call may add or cancel calls.
    std::vector<std::unique_ptr<Impl::Call>> run = std::move(I.run);
    run.clear();
    I.SweepCalls(run);
    // Earliest first, ties in the order they were added. Mostly one or two are due: sorted in place
    // (a library stable sort would take a buffer from the heap every time).
    for (size_t i = 1; i < run.size(); ++i) {
        std::unique_ptr<Impl::Call> c = std::move(run[i]);
        size_t j = i;
        for (; j > 0 && c->due < run[j - 1]->due; --j)
            run[j] = std::move(run[j - 1]);
        run[j] = std::move(c);
    }
    for (std::unique_ptr<Impl::Call>& c : run) {
        // An earlier call in this batch may have destroyed the owner.
        if (c->owned && !Object::Alive(c->owner)) continue;
        c->fn();
    }
    // What they hold goes once the whole batch has run.
    for (std::unique_ptr<Impl::Call>& c : run)
        I.Recycle(c);
    run.clear();
    if (I.run.capacity() < run.capacity()) I.run = std::move(run);
}

void Scheduler::Clear() {
    for (auto& e : impl_->entries)
        Impl::DestroyFrames(*e);
    impl_->entries.clear();
    impl_->calls.clear();
}

size_t Scheduler::Count() const {
    size_t n = 0;
    for (auto& e : impl_->entries)
        if (!e->done) ++n;
    for (auto& c : impl_->calls)
        if (!c->cancelled) ++n;
    return n;
}

double Scheduler::NextDue(bool unscaled) const {
    double scaledDue, unscaledDue;
    NextDue(scaledDue, unscaledDue);
    return unscaled ? unscaledDue : scaledDue;
}

void Scheduler::NextDue(double& scaled, double& unscaled) const {
    scaled = unscaled = std::numeric_limits<double>::infinity();
    for (auto& e : impl_->entries) {
        if (e->done || e->stack.empty()) continue;
        const RoutineWait& w = e->stack.back().promise().wait;
        if (w.kind == RoutineWait::Kind::Seconds) {
            scaled = std::min(scaled, w.until);
        } else if (w.kind == RoutineWait::Kind::RealSeconds) {
            unscaled = std::min(unscaled, w.until);
        } else {
            scaled = unscaled = -1;
            return;
        }
    }
    for (auto& c : impl_->calls) {
        if (c->cancelled) continue;
        double& best = c->unscaled ? unscaled : scaled;
        best = std::min(best, c->due);
    }
}

} // namespace engine
