#pragma once
// The connectivity check: every few seconds it asks the probe addresses in turn (the first that
// answers ends the check) and publishes the result. IsAvailable and OnConnectionEvent change only
// when the result differs from the last one.
//
// One check runs at a time: when the interval falls due while a check is still waiting for its
// probes, that tick is skipped. Each probe times out inside the interval, so a dead network costs at
// most one probe time-out per address.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::services {
class HttpClient;
}

namespace Kelvane::Common {

class NetworkConnection final : public engine::Component {
public:
    using Result = std::function<void(bool)>;

    NetworkConnection();
    ~NetworkConnection() override;

    static NetworkConnection* Instance;
    static bool IsAvailable;
    static engine::Event<bool> OnConnectionEvent;
    static engine::Event<const std::string&, bool> OnDebugEventLog;
    // Whether the device reports any network at all (false: no probe is sent). Unset: assumed yes.
    static std::function<bool()> reachability;
    // The phone's network-availability call; unset on the desktop, where that step is skipped.
    static std::function<bool()> androidNetworkAvailable;

    float checkIntervalTime = 5;
    // Seconds each probe may take; 0 derives it from the interval (the interval minus one second).
    float requestTimeout = 0;
    std::vector<std::string> requestUris;
    size_t urlIndex = 0;
    bool networkAvailable = false;

    // One check, its result published.
    void CheckInternetConnection();
    // One check; onConnection(result) runs once. Refused (false at once) while another check runs.
    static void CheckConnection(Result onConnection);
    static void UpdateConnection(bool isAvailable);

    void AndroidCheckConnection(Result onConnection);
    void CheckUrlConnection(Result onSuccess);
    void GetRequest(const std::string& uri, Result onSuccess);

    bool CheckInFlight() const { return inFlight_; }
    float ProbeTimeoutSeconds() const;
    // {"checkIntervalTime": 5, "requestUris": ["https://..."]}; keeps the defaults on a bad file.
    void LoadContent(const std::string& contentFile);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine CheckLoop();
    static void Diagnostic(const std::string& text, bool ok);

    std::unique_ptr<engine::services::HttpClient> http_;
    bool inFlight_ = false;
};

} // namespace Kelvane::Common
