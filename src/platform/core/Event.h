#pragma once
// A multicast event. Subscribers either keep the returned Subscription (the subscription ends when it
// is destroyed or reset) or name an owning object, whose death ends the subscription by itself.
// Subscribing or unsubscribing while the event is being raised is safe: a new subscriber hears the
// next raise, a removed one hears nothing more.
#include "platform/core/Object.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

namespace detail {
struct EventSlotBase {
    bool active = true;
    ObjectId owner;
    bool owned = false;
};
struct EventStateBase {
    virtual ~EventStateBase() = default;
    virtual void Remove(EventSlotBase* slot) = 0;
};
} // namespace detail

class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventStateBase> state, std::weak_ptr<detail::EventSlotBase> slot)
        : state_(std::move(state)), slot_(std::move(slot)) {}
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            state_ = std::move(o.state_);
            slot_ = std::move(o.slot_);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }
    void Reset() {
        auto st = state_.lock();
        auto sl = slot_.lock();
        if (st && sl) st->Remove(sl.get());
        state_.reset();
        slot_.reset();
    }
    bool Active() const {
        auto sl = slot_.lock();
        return sl && sl->active;
    }

private:
    std::weak_ptr<detail::EventStateBase> state_;
    std::weak_ptr<detail::EventSlotBase> slot_;
};

// Holds any number of subscriptions and ends them all together.
class SubscriptionBag {
public:
    void Add(Subscription s) { subs_.push_back(std::move(s)); }
    SubscriptionBag& operator+=(Subscription s) {
        Add(std::move(s));
        return *this;
    }
    void Clear() { subs_.clear(); }

private:
    std::vector<Subscription> subs_;
};

template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    // An event that goes while it is being raised (its owner died in a handler) leaves its state to
    // the raise under way, which lets it go when it ends.
    ~Event() {
        if (state_ && state_->depth > 0) state_->orphan = state_;
    }

    [[nodiscard]] Subscription Subscribe(Handler fn) {
        auto slot = Add(std::move(fn), nullptr);
        return Subscription(state_, slot);
    }
    // Lasts as long as `owner` lives (or until Unsubscribe(owner)).
    void Subscribe(const Object* owner, Handler fn) { Add(std::move(fn), owner); }
    void Unsubscribe(const Object* owner) {
        if (!owner) return;
        for (auto& s : state_->slots)
            if (s->owned && s->owner == owner->Id()) s->active = false;
        state_->dirty = true;
        state_->Compact();
    }
    // An event nobody listens to is decided where it is raised; the raise itself is a call of its own.
    void Invoke(Args... args) const {
        if (!state_->slots.empty()) Raise(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }
    void Clear() {
        for (auto& s : state_->slots)
            s->active = false;
        state_->dirty = true;
        state_->Compact();
    }
    size_t Count() const {
        size_t n = 0;
        for (auto& s : state_->slots)
            if (s->active && (!s->owned || Object::Alive(s->owner))) ++n;
        return n;
    }

private:
    [[gnu::noinline]] void Raise(Args... args) const {
        // No shared copy of the state for the raise (that is two atomic counts per raise): the
        // destructor hands the state over if the event dies inside a handler.
        State* st = state_.get();
        ++st->depth;
        size_t n = st->slots.size();
        // Slots are only erased once no raise is under way, so the list keeps each one alive here.
        for (size_t i = 0; i < n && i < st->slots.size(); ++i) {
            Slot* slot = st->slots[i].get();
            if (!slot->active) continue;
            if (slot->owned && !Object::Alive(slot->owner)) {
                slot->active = false;
                st->dirty = true;
                continue;
            }
            slot->fn(args...);
        }
        if (--st->depth == 0 && st->orphan) {
            const std::shared_ptr<State> last = std::move(st->orphan); // the event is gone: so is this
            return;
        }
        st->Compact();
    }
    struct Slot : detail::EventSlotBase {
        Handler fn;
    };
    struct State : detail::EventStateBase {
        std::vector<std::shared_ptr<Slot>> slots;
        int depth = 0;
        bool dirty = false;
        std::shared_ptr<State> orphan; // set while a raise outlives its event // a slot may have ended since
                                       // the list was last swept
        void Remove(detail::EventSlotBase* slot) override {
            slot->active = false;
            dirty = true;
            Compact();
        }
        void Compact() {
            if (depth > 0 || !dirty) return;
            dirty = false;
            std::erase_if(slots, [](const std::shared_ptr<Slot>& s) { return !s->active; });
        }
    };
    std::shared_ptr<Slot> Add(Handler fn, const Object* owner) {
        auto slot = std::make_shared<Slot>();
        slot->fn = std::move(fn);
        if (owner) {
            slot->owned = true;
            slot->owner = owner->Id();
        }
        // An event that is never raised would otherwise keep the handlers of every owner that died since
        // (and whatever they hold): they go whenever someone new subscribes.
        if (state_->depth == 0)
            std::erase_if(state_->slots, [](const std::shared_ptr<Slot>& s) {
                return !s->active || (s->owned && !Object::Alive(s->owner));
            });
        state_->slots.push_back(slot);
        return slot;
    }
    std::shared_ptr<State> state_;
};

} // namespace engine
