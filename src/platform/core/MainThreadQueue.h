#pragma once
// Work handed to the main thread by other threads (web request results, for example). Post from any
// thread; the world drains the queue once per frame on the main thread.
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    // Thread-safe.
    void Post(std::function<void()> work);
    // Runs, in the order posted, everything queued before the call, on the calling thread. Work posted
    // while draining runs at the next Drain. An exception escaping a task is logged and the rest run.
    void Drain();
    // Tasks waiting for the next Drain. Thread-safe.
    size_t Pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

} // namespace engine
