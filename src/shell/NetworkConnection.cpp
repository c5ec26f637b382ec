/*
 * Watches the network by probing addresses over HTTP and publishing changes of the result.
 * CheckLoop starts a check at each interval; CheckConnection first asks the optional platform
 * hooks, then CheckUrlConnection walks requestUris one request at a time. The outcome comes back
 * through nested callbacks to UpdateConnection, which raises the event. inFlight_ keeps checks
 * from overlapping, which matters because they share urlIndex as their position in the list.
 */
#include "shell/NetworkConnection.h"

#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/services/HttpClient.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string_view>

#include <fmt/format.h>

#include <fstream>
#include <utility>

namespace Kelvane::Common {

NetworkConnection* NetworkConnection::Instance = nullptr;
bool NetworkConnection::IsAvailable = false;
engine::Event<bool> NetworkConnection::OnConnectionEvent;
engine::Event<const std::string&, bool> NetworkConnection::OnDebugEventLog;
std::function<bool()> NetworkConnection::reachability;
std::function<bool()> NetworkConnection::androidNetworkAvailable;

NetworkConnection::NetworkConnection() = default;
NetworkConnection::~NetworkConnection() = default;

void NetworkConnection::Awake() {
    Instance = this;
    // Matches the networkAvailable of a fresh component, so a first successful check counts as a
    // change and raises the event.
    IsAvailable = false;
    http_ = std::make_unique<engine::services::HttpClient>();
}

void NetworkConnection::OnDestroy() {
    http_.reset(); // joins the worker; answers still on their way are dropped
    if (Instance == this) {
        Instance = nullptr;
        IsAvailable = false;
    }
}

void NetworkConnection::Start() {
    StartCoroutine(CheckLoop());
}

engine::Routine NetworkConnection::CheckLoop() {
    while (true) {
        CheckInternetConnection();
        // Real time: a paused game (time scale 0) keeps watching the network.
        co_await engine::WaitForSecondsRealtime(checkIntervalTime);
    }
}

// A positive requestTimeout is used as it is. Otherwise an interval of 5 gives 4 s and an interval
// of 2 gives 1 s; the halving keeps the result above 0 for short intervals.
float NetworkConnection::ProbeTimeoutSeconds() const {
    if (requestTimeout > 0) return requestTimeout;
    return checkIntervalTime > 2 ? checkIntervalTime - 1 : checkIntervalTime * 0.5f;
}

void NetworkConnection::LoadContent(const std::string& contentFile) {
    std::ifstream in(contentFile);
    // Parsing without exceptions turns bad or missing input into a discarded value, which
    // is_object rejects.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!in || !doc.is_object()) {
        engine::Log::Warn("network table {} could not be read; the built-in probes are used", contentFile);
        return;
    }
    if (doc["checkIntervalTime"].is_number() && doc["checkIntervalTime"].get<float>() >= 1)
        checkIntervalTime = doc["checkIntervalTime"].get<float>();
    if (doc["requestUris"].is_array()) {
        std::vector<std::string> uris;
        for (const auto& u : doc["requestUris"])
            if (u.is_string() && !u.get<std::string>().empty()) uris.push_back(u.get<std::string>());
        // A list without a usable address leaves the present probes in place.
        if (!uris.empty()) requestUris = std::move(uris);
    }
    // LUDO_NETWORK_PROBES (addresses separated by commas) replaces the table's probes, so a test or a
    // closed network can point the watch at a local address.
    if (const char* probes = std::getenv("LUDO_NETWORK_PROBES")) {
        std::vector<std::string> uris;
        std::string_view rest = probes;
        // Empty pieces are skipped, so "a,,b" gives a and b.
        while (!rest.empty()) {
            const size_t comma = rest.find(',');
            std::string_view uri = rest.substr(0, comma);
            if (!uri.empty()) uris.emplace_back(uri);
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        }
        if (!uris.empty()) requestUris = std::move(uris);
    }
}

void NetworkConnection::Diagnostic(const std::string& text, bool ok) {
    engine::Log::Debug("network: {} {}", text, ok);
    OnDebugEventLog.Invoke(text, ok);
}

void NetworkConnection::CheckInternetConnection() {
    // Must come before CheckConnection, whose refusal answers false and would be published here as
    // a lost connection.
    if (inFlight_) return; // the previous check still waits for its probes
    CheckConnection([](bool ok) { UpdateConnection(ok); });
}

void NetworkConnection::CheckConnection(Result onConnection) {
    NetworkConnection* self = Instance;
    if (!self || self->inFlight_) {
        if (onConnection) onConnection(false);
        return;
    }
    if (reachability && !reachability()) {
        Diagnostic("Application NotReachable", false);
        if (onConnection) onConnection(false);
        return;
    }
    self->inFlight_ = true;
    engine::Ref<NetworkConnection> ref(self);
    // The flag is cleared before the callback runs, so the callback may start another check. The
    // Ref covers a component destroyed while its probes were out.
    auto finish = [ref, onConnection](bool ok) {
        if (NetworkConnection* n = ref.Get()) n->inFlight_ = false;
        if (onConnection) onConnection(ok);
    };
    if (androidNetworkAvailable)
        self->AndroidCheckConnection(finish);
    else
        self->CheckUrlConnection(finish);
}

void NetworkConnection::AndroidCheckConnection(Result onConnection) {
    bool available = androidNetworkAvailable && androidNetworkAvailable();
    Diagnostic(fmt::format("isNetworkAvailable: {}", available), available);
    Diagnostic("AndroidCheckConnection", available);
    // A no from the platform ends the check without sending a probe.
    if (!available) {
        onConnection(false);
        return;
    }
    CheckUrlConnection([onConnection](bool ok) {
        Diagnostic("CheckUrlConnection", ok);
        onConnection(ok);
    });
}

// Probes the address at urlIndex and calls itself for the next one on failure. With three
// addresses where the second answers, the index goes 0, 1 and back to 0. Passing the end, or an
// empty list, answers false and rewinds for the next check.
void NetworkConnection::CheckUrlConnection(Result onSuccess) {
    if (urlIndex >= requestUris.size()) {
        urlIndex = 0;
        onSuccess(false);
        return;
    }
    // Copied, because LoadContent may replace the list while the request is out.
    const std::string uri = requestUris[urlIndex];
    engine::Ref<NetworkConnection> ref(this);
    GetRequest(uri, [ref, uri, onSuccess](bool ok) {
        NetworkConnection* self = ref.Get();
        if (!self) return;
        Diagnostic(uri, ok);
        if (ok) {
            self->urlIndex = 0;
            onSuccess(true);
        } else {
            self->urlIndex += 1;
            self->CheckUrlConnection(onSuccess);
        }
    });
}

void NetworkConnection::GetRequest(const std::string& uri, Result onSuccess) {
    int timeoutMs = int(ProbeTimeoutSeconds() * 1000);
    http_->Get(uri, timeoutMs, [onSuccess](const engine::services::HttpResult& r) {
        if (!r.ok()) engine::Log::Debug("network probe failed: {}", r.error);
        onSuccess(r.ok());
    });
}

void NetworkConnection::UpdateConnection(bool isAvailable) {
    NetworkConnection* self = Instance;
    if (!self) return;
    if (isAvailable != self->networkAvailable) {
        // Set before the event, so listeners that read IsAvailable see the new value. A first
        // result of false equals the starting state and raises nothing.
        IsAvailable = isAvailable;
        OnConnectionEvent.Invoke(isAvailable);
    }
    self->networkAvailable = isAvailable;
}

} // namespace Kelvane::Common
