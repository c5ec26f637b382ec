#pragma once
// Web requests on a worker thread of their own, with the result handed back to the main thread.
//
//   client.Get("https://example.org/", 4000, [](const HttpResult& r) { ... });   // runs on the main thread
//
// Requests run one after another in the order asked. Each has a time-out for the whole request; a
// request that is still waiting when the client is destroyed is abandoned, and its callback never
// runs. Results are delivered through the main-thread queue of the world that was current when the
// request was made (drained once per frame); without a world, at the next Poll().
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace engine::services {

struct HttpResult {
    enum class Kind { Success, ConnectionError, ProtocolError, DataError };
    Kind kind = Kind::ConnectionError;
    long status = 0;   // the HTTP status, 0 when no answer came
    std::string error; // what went wrong, empty on success
    bool ok() const { return kind == Kind::Success; }
};

class HttpClient {
public:
    using Callback = std::function<void(const HttpResult&)>;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // A GET of `url`; a 2xx answer is a success, any other status a protocol error. The body is read
    // and dropped (at most 64 KiB; more is a data error).
    void Get(const std::string& url, int timeoutMs, Callback callback);
    // Requests asked for and not yet answered on the main thread.
    int InFlight() const { return inFlight_->load(); }
    // Delivers results for requests made without a world (tests and tools).
    void Poll();

private:
    struct Job {
        std::string url;
        int timeoutMs = 0;
        Callback callback;
        bool viaWorld = false;
    };
    void Run();
    HttpResult Perform(const Job& job);
    void Deliver(Job job, HttpResult result);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::deque<std::function<void()>> ready_; // results for requests made without a world
    std::atomic<bool> stop_{false};
    std::shared_ptr<std::atomic<bool>> alive_;
    std::shared_ptr<std::atomic<int>> inFlight_;
    std::thread worker_;
};

} // namespace engine::services
