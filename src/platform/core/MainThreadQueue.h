#pragma once
// Work handed to the main thread by other threads (web request results, for example). Post from any
// thread; the world drains the queue once per frame on the main thread.
#include <atomic>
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
    // The queue's length, read without the lock: an empty queue (nearly every frame) costs no lock.
    std::atomic<size_t> count_{0};
};

} // namespace engine
