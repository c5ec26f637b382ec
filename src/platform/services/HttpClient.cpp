/*
 * Performs GET requests one at a time on a worker thread and reports only the outcome, not the
 * body. Get queues a job; Run takes it, Perform does the transfer with libcurl, and Deliver sends
 * the result either through the queue of the world captured in Get or into ready_ for the next
 * Poll. The mutex guards both deques, while the atomic stop flag is also read in the middle of a
 * transfer. The alive flag and the in-flight count are shared pointers because posted results can
 * outlast the client.
 */
#include "platform/services/HttpClient.h"

#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/World.h"

#include <curl/curl.h>

#include <fmt/format.h>

#include <algorithm>

namespace engine::services {

namespace {

constexpr size_t kMaxBody = 64 * 1024;

// Several clients may be created, but libcurl's global set-up runs once, before the first worker
// starts.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    size_t received = 0;
    bool tooLarge = false;
    const std::atomic<bool>* stop = nullptr;
};

// Only counts the bytes, summed over all chunks: 60000 and then 6000 make 66000, above the limit
// of 65536, so the second chunk is refused.
size_t OnBody(char* /*data*/, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    t->received += n;
    if (t->received > kMaxBody) {
        t->tooLarge = true;
        return 0; // ends the transfer with a write error
    }
    return n;
}

// A non-zero return makes libcurl abort, so the destructor need not sit out the time-out of a
// running request.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    return t->stop->load() ? 1 : 0;
}

} // namespace

HttpClient::HttpClient()
    : alive_(std::make_shared<std::atomic<bool>>(true)), inFlight_(std::make_shared<std::atomic<int>>(0)) {
    GlobalInit();
    worker_ = std::thread([this] { Run(); });
}

HttpClient::~HttpClient() {
    // Cleared first, so results already posted to a world's queue skip their callback when they
    // are drained.
    alive_->store(false);
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void HttpClient::Get(const std::string& url, int timeoutMs, Callback callback) {
    // The time-out is at least 1 ms because libcurl takes 0 as no limit for the whole transfer.
    Job job{url, std::max(timeoutMs, 1), std::move(callback), World::Current() != nullptr};
    ++*inFlight_;
    if (job.viaWorld) {
        // The result goes back through this world's queue; the callback is wrapped here, on the main
        // thread, so the worker never touches the world itself.
        MainThreadQueue* queue = &World::Current()->mainThread();
        // The shared pointers are copied so that the posted function never needs the client
        // itself.
        auto alive = alive_;
        auto inFlight = inFlight_;
        Callback inner = std::move(job.callback);
        job.callback = [queue, alive, inFlight, inner](const HttpResult& r) {
            queue->Post([alive, inFlight, inner, r] {
                if (!alive->load()) return;
                --*inFlight;
                if (inner) inner(r);
            });
        };
    }
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void HttpClient::Poll() {
    std::deque<std::function<void()>> ready;
    {
        std::lock_guard lock(mutex_);
        // Taken out under the lock but run outside it, so a callback may call Get or Poll without
        // a deadlock.
        ready.swap(ready_);
    }
    for (auto& fn : ready)
        fn();
}

void HttpClient::Run() {
    while (true) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
            if (stop_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        HttpResult result = Perform(job);
        // A request cut short by the destructor ends here and its result is dropped.
        if (stop_) return;
        Deliver(std::move(job), std::move(result));
    }
}

void HttpClient::Deliver(Job job, HttpResult result) {
    // This callback is the wrapper made in Get: calling it on the worker only posts to the world's
    // queue.
    if (job.viaWorld) {
        job.callback(result);
        return;
    }
    auto inFlight = inFlight_;
    std::lock_guard lock(mutex_);
    ready_.push_back([inFlight, cb = std::move(job.callback), result] {
        // Lowered when Poll runs this, before the callback, so InFlight no longer includes the
        // request being answered.
        --*inFlight;
        if (cb) cb(result);
    });
}

HttpResult HttpClient::Perform(const Job& job) {
    HttpResult r;
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = "the request could not be made";
        return r;
    }
    Transfer transfer;
    transfer.stop = &stop_;
    char errorText[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    // Keeps libcurl from using signals for time-outs, which do not mix with worker threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(job.timeoutMs));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(job.timeoutMs));
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    // Only web addresses; never files or other schemes, also not through a redirect.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // Progress reports are off by default; without this OnProgress would never be called.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

    CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    curl_easy_cleanup(curl);

    // Tested before the curl code, because refusing a chunk also makes the transfer fail and would
    // read as a connection error.
    if (transfer.tooLarge) {
        r.kind = HttpResult::Kind::DataError;
        r.error = "the answer was too large";
    } else if (code != CURLE_OK) {
        r.kind = HttpResult::Kind::ConnectionError;
        // The buffer holds the more detailed message but can stay empty; then the general text for
        // the code is used.
        r.error = errorText[0] ? errorText : curl_easy_strerror(code);
    } else if (r.status < 200 || r.status >= 300) {
        r.kind = HttpResult::Kind::ProtocolError;
        r.error = fmt::format("HTTP status {}", r.status);
    } else {
        r.kind = HttpResult::Kind::Success;
    }
    return r;
}

} // namespace engine::services
