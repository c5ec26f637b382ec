#pragma once
// A few threads that run jobs in the order they were given. Jobs must not touch the renderer: what
// needs the main thread (a texture upload) is handed back by the job itself.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::render {

class WorkerPool {
public:
    // `threads` <= 0: one less than the machine's cores, between 1 and 4.
    explicit WorkerPool(int threads = 0);
    // Jobs not started yet are dropped; running ones are waited for.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void Submit(std::function<void()> job);
    // Jobs queued or running.
    int Busy() const;
    // Blocks until no job is queued or running.
    void Wait();
    int Threads() const { return int(threads_.size()); }

private:
    void Loop();

    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    int running_ = 0;
    bool stopping_ = false;
};

} // namespace engine::render
