#pragma once
// The listener list of a widget (a button's onClick, a toggle's onValueChanged). Listeners stay until
// removed; adding or removing one while the event is raised is safe (a new one hears the next raise).
#include <functional>
#include <vector>

namespace engine::ui {

template <class... Args> class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener fn) {
        int id = nextId_++;
        listeners_.push_back({id, std::move(fn), true});
        return id;
    }
    void RemoveListener(int id) {
        for (auto& l : listeners_)
            if (l.id == id) l.active = false;
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& l : listeners_) l.active = false;
        Compact();
    }
    void Invoke(Args... args) {
        ++depth_;
        size_t n = listeners_.size();
        for (size_t i = 0; i < n && i < listeners_.size(); ++i) {
            if (!listeners_[i].active) continue;
            Listener fn = listeners_[i].fn; // a listener may add others, which can move the list
            fn(args...);
        }
        --depth_;
        Compact();
    }
    size_t ListenerCount() const {
        size_t n = 0;
        for (auto& l : listeners_) n += l.active ? 1 : 0;
        return n;
    }

private:
    struct Entry {
        int id;
        Listener fn;
        bool active;
    };
    void Compact() {
        if (depth_ > 0) return;
        std::erase_if(listeners_, [](const Entry& e) { return !e.active; });
    }
    std::vector<Entry> listeners_;
    int nextId_ = 1;
    int depth_ = 0;
};

} // namespace engine::ui
