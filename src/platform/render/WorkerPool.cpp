/*
 * Runs queued jobs on a fixed set of threads that share one mutex-guarded queue. Submit adds a job
 * and wakes one thread, which runs Loop: take the front job, run it unlocked, then report idleness
 * to Wait.
 */
#include "platform/render/WorkerPool.h"

#include <algorithm>

namespace engine::render {

WorkerPool::WorkerPool(int threads) {
    // With 8 cores this gives 7, cut to 4; an unknown core count reads as 0, gives -1 and is
    // raised to 1.
    if (threads <= 0) threads = std::clamp(int(std::thread::hardware_concurrency()) - 1, 1, 4);
    for (int i = 0; i < threads; ++i)
        threads_.emplace_back([this] { Loop(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    for (std::thread& t : threads_)
        t.join();
}

void WorkerPool::Submit(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

int WorkerPool::Busy() const {
    std::lock_guard lock(mutex_);
    return int(jobs_.size()) + running_;
}

void WorkerPool::Wait() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && running_ == 0; });
}

void WorkerPool::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        // Counted before the lock is released, so Wait cannot see an empty queue and no running
        // job while this one is in hand.
        ++running_;
        lock.unlock();
        // Run without the lock, so a job may itself call Submit.
        job();
        lock.lock();
        --running_;
        if (jobs_.empty() && running_ == 0) idle_.notify_all();
    }
}

} // namespace engine::render
