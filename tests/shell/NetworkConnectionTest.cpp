// The connectivity check against a server on the loopback address: it answers, hangs, refuses and
// comes back, and only a change of state raises the event.
#include "shell/NetworkConnection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/services/LocalHttpServer.h"
#include "platform/testing/Harness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace Kelvane::Common;

namespace {
// Runs NetworkConnection against small HTTP servers in the same process and records both of its
// static events, the changes of state and the result of single probes. Make builds the component
// with the addresses and times of the test, and Until steps frames while real time passes, because
// the probes run outside the frame loop. Tests then compare the recorded lists and the request
// counts of the servers. The static hooks for the network state are shared by the whole process,
// so they are cleared after a test.
struct NetworkTest : ::testing::Test {
    engine::harness::Harness h;
    LocalHttpServer server;
    std::vector<bool> changes;
    std::vector<std::pair<std::string, bool>> diagnostics;
    engine::Subscription onChange =
        NetworkConnection::OnConnectionEvent.Subscribe([this](bool ok) { changes.push_back(ok); });
    engine::Subscription onDebug = NetworkConnection::OnDebugEventLog.Subscribe(
        [this](const std::string& text, bool ok) { diagnostics.emplace_back(text, ok); });
    NetworkConnection* net = nullptr;

    // The object is inactive while the component is added and filled in, so its first check sees
    // the addresses and times of the test and not the defaults. The short default timeout keeps a
    // hanging probe from slowing the tests.
    void Make(std::vector<std::string> uris, float interval = 1, float timeout = 0.3f) {
        engine::GameObject* g = engine::GameObject::Create("Network");
        g->SetActive(false);
        net = g->AddComponent<NetworkConnection>();
        net->checkIntervalTime = interval;
        net->requestTimeout = timeout;
        net->requestUris = std::move(uris);
        g->SetActive(true);
    }
    // Steps frames (and lets real time pass for the worker) until the condition holds.
    bool Until(const std::function<bool()>& condition, double realSeconds = 5) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            h.Step();
            // Stepping alone would race through frames while a probe still waits for its answer.
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
        return true;
    }
    // The hooks are static and would otherwise decide the network state in the tests that follow.
    void TearDown() override {
        NetworkConnection::reachability = {};
        NetworkConnection::androidNetworkAvailable = {};
    }
};
} // namespace

TEST_F(NetworkTest, OnlyAChangeOfStateRaisesTheEvent) {
    Make({server.Url()});
    // The state starts as offline, so the first good answer is already a change and raises the
    // event once.
    ASSERT_TRUE(Until([&] { return changes.size() == 1; }));
    EXPECT_TRUE(NetworkConnection::IsAvailable);

    // Further healthy checks say nothing.
    ASSERT_TRUE(Until([&] { return server.Requests() >= 3; }));
    EXPECT_EQ(changes, std::vector<bool>{true});

    server.Refuse();
    ASSERT_TRUE(Until([&] { return changes.size() == 2; }));
    EXPECT_FALSE(NetworkConnection::IsAvailable);

    ASSERT_TRUE(server.Resume());
    ASSERT_TRUE(Until([&] { return changes.size() == 3; }));
    // One entry per change: the first answer, the refusal and the return. The healthy checks in
    // between add nothing.
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(net->urlIndex, 0u);
}

// The check moves on to the next address before it decides, so the time-out of the first one shows
// up in the diagnostics but not as an offline event.
TEST_F(NetworkTest, AHangingProbeTimesOutAndTheNextAddressAnswers) {
    LocalHttpServer hanging;
    hanging.SetMode(LocalHttpServer::Mode::Hang);
    Make({hanging.Url(), server.Url()});
    ASSERT_TRUE(Until([&] { return changes.size() == 1; }));
    EXPECT_TRUE(changes[0]);
    // At least two and not exactly two, because a further check may already have added its own
    // results.
    ASSERT_GE(diagnostics.size(), 2u);
    EXPECT_EQ(diagnostics[0], (std::pair<std::string, bool>{hanging.Url(), false}));
    EXPECT_EQ(diagnostics[1], (std::pair<std::string, bool>{server.Url(), true}));
    EXPECT_EQ(net->urlIndex, 0u);
}

TEST_F(NetworkTest, AllAddressesFailingIsOfflineAndTheFirstFailureRaisesNothing) {
    LocalHttpServer refusing, failing;
    refusing.Refuse();
    failing.SetMode(LocalHttpServer::Mode::Error);
    Make({refusing.Url(), failing.Url()});
    // Waiting for the end of the check as well gives it the chance to try an address again, which
    // the exact count below would catch.
    ASSERT_TRUE(Until([&] { return diagnostics.size() >= 2 && !net->CheckInFlight(); }));
    EXPECT_EQ(diagnostics[0].second, false);
    EXPECT_EQ(diagnostics[1].second, false);
    EXPECT_EQ(diagnostics.size(), 2u) << "each address tried once";
    EXPECT_TRUE(changes.empty()) << "offline at start already";
    EXPECT_FALSE(NetworkConnection::IsAvailable);
    EXPECT_EQ(net->urlIndex, 0u);
}

TEST_F(NetworkTest, OneCheckAtATimeAndEachProbeEndsInsideTheInterval) {
    LocalHttpServer hanging;
    hanging.SetMode(LocalHttpServer::Mode::Hang);
    // A timeout of 0 leaves the limit to the interval: 5 seconds between checks give a probe 4
    // seconds, so it ends before the next check is due.
    Make({hanging.Url()}, 5, 0);
    EXPECT_FLOAT_EQ(net->ProbeTimeoutSeconds(), 4);
    ASSERT_TRUE(Until([&] { return net->CheckInFlight(); }));
    // Starts as true, so the test fails both when the callback reports true and when it isn't
    // called before CheckConnection returns.
    bool second = true;
    NetworkConnection::CheckConnection([&](bool ok) { second = ok; });
    EXPECT_FALSE(second) << "a second check while one waits is refused";
    ASSERT_TRUE(Until([&] { return hanging.Requests() == 1; }));
    // The interval falls due while the probe still hangs: that tick is skipped.
    double due = engine::Time::unscaledTimeAsDouble() + 5.5;
    // The engine clock runs ahead of the real one here: 5.5 seconds pass on it while the probe
    // with its limit of 4 is still waiting. The interval of 5 is over by then, whenever the first
    // check began.
    ASSERT_TRUE(Until([&] { return engine::Time::unscaledTimeAsDouble() > due; }));
    EXPECT_TRUE(net->CheckInFlight());
    EXPECT_EQ(hanging.Requests(), 1);
}

TEST_F(NetworkTest, NoNetworkAtAllSendsNoProbe) {
    // With this hook saying no, the check ends before it sends a request, although the server
    // would answer.
    NetworkConnection::reachability = [] { return false; };
    Make({server.Url()});
    h.Step(3);
    EXPECT_EQ(server.Requests(), 0);
    EXPECT_EQ(diagnostics.at(0), (std::pair<std::string, bool>{"Application NotReachable", false}));

    // The phone's own answer comes first when there is one.
    NetworkConnection::reachability = {};
    NetworkConnection::androidNetworkAvailable = [] { return false; };
    bool got = true;
    NetworkConnection::CheckConnection([&](bool ok) { got = ok; });
    EXPECT_FALSE(got);
    EXPECT_EQ(server.Requests(), 0);
}
