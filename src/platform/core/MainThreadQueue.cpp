/*
 * Collects work posted from any thread and runs it, in posting order, on the thread that calls
 * Drain. The atomic count mirrors the queue's size, so an idle Drain or Pending takes no lock.
 */
#include "platform/core/MainThreadQueue.h"

#include "platform/core/Log.h"

#include <exception>

namespace engine {

void MainThreadQueue::Post(std::function<void()> work) {
    if (!work) return;
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
    count_.store(queue_.size(), std::memory_order_release);
}

void MainThreadQueue::Drain() {
    if (count_.load(std::memory_order_acquire) == 0) return; // what is posted meanwhile runs next time
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
        count_.store(0, std::memory_order_release);
    }
    // Run outside the lock, so a task may itself call Post. A task that throws is logged and the
    // rest still run.
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& e) {
            Log::Error("main-thread task failed: {}", e.what());
        } catch (...) {
            Log::Error("main-thread task failed with an unknown exception");
        }
    }
}

size_t MainThreadQueue::Pending() const {
    return count_.load(std::memory_order_acquire);
}

} // namespace engine
