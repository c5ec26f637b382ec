// The engine's device services: web requests on their worker, the JSON-lines file, haptics and link
// seams.
#include "platform/services/HttpClient.h"
#include "platform/services/JsonLinesFile.h"
#include "platform/services/LocalHttpServer.h"
#include "platform/services/SystemLinks.h"
#include "platform/testing/Harness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

using engine::services::HttpClient;
using engine::services::HttpResult;

namespace {
// Steps the world until the result is in, or a few real seconds have passed.
std::optional<HttpResult> Await(engine::harness::Harness& h, HttpClient& client, const std::string& url,
                                int timeoutMs) {
    // The callback fills got by reference from within h.Step(), so the loop has to keep stepping;
    // an empty result means that five seconds went by without an answer.
    std::optional<HttpResult> got;
    client.Get(url, timeoutMs, [&](const HttpResult& r) { got = r; });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!got && std::chrono::steady_clock::now() < deadline) {
        h.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return got;
}
} // namespace

TEST(HttpClient, ResultsComeBackOnTheMainThreadByKind) {
    engine::harness::Harness h;
    LocalHttpServer server;
    HttpClient client;

    // Each row pairs what the server does with the kind the client must report. A hang and a
    // refusal both count as ConnectionError, while a 500 reply is a ProtocolError.
    struct Case {
        LocalHttpServer::Mode mode;
        bool refuse;
        HttpResult::Kind kind;
    };
    for (Case c : {Case{LocalHttpServer::Mode::Answer, false, HttpResult::Kind::Success},
                   Case{LocalHttpServer::Mode::Error, false, HttpResult::Kind::ProtocolError},
                   Case{LocalHttpServer::Mode::Hang, false, HttpResult::Kind::ConnectionError},
                   Case{LocalHttpServer::Mode::Answer, true, HttpResult::Kind::ConnectionError}}) {
        server.SetMode(c.mode);
        if (c.refuse) server.Refuse();
        // Taken before the request so that the callback's thread can be compared with the one that
        // steps the world.
        auto main = std::this_thread::get_id();
        std::thread::id ranOn;
        std::optional<HttpResult> r;
        // 300 ms is what ends the hanging case, well inside the five seconds that the loop below
        // allows.
        client.Get(server.Url(), 300, [&](const HttpResult& res) {
            r = res;
            ranOn = std::this_thread::get_id();
        });
        // No frame has run since Get, so the request still counts even if the worker has finished
        // with it.
        EXPECT_EQ(client.InFlight(), 1);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!r && std::chrono::steady_clock::now() < deadline) {
            h.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(r) << "no answer within the time-out";
        EXPECT_EQ(r->kind, c.kind) << r->error;
        EXPECT_EQ(ranOn, main);
        EXPECT_EQ(client.InFlight(), 0);
        // Url kept its port while the server was down; Resume listens there again.
        if (c.refuse) {
            ASSERT_TRUE(server.Resume());
        }
    }
}

TEST(HttpClient, OnlyWebAddressesAreFetched) {
    engine::harness::Harness h;
    HttpClient client;
    auto r = Await(h, client, "file:///etc/hostname", 500);
    // A refused address still calls back, with a failed result, so a caller waiting for an answer
    // is not left hanging.
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ok());
}

TEST(HttpClient, AnAbandonedRequestNeverCallsBack) {
    engine::harness::Harness h;
    LocalHttpServer server;
    server.SetMode(LocalHttpServer::Mode::Hang);
    // Declared outside the inner block because the callback refers to it and the client is gone
    // before it is read.
    bool called = false;
    auto start = std::chrono::steady_clock::now();
    {
        HttpClient client;
        // The ten-second time-out is far above the three-second bound below, so a destructor that
        // sat it out would fail the test.
        client.Get(server.Url(), 10000, [&](const HttpResult&) { called = true; });
        // Gives the worker time to get into the request, so that the client is destroyed in the
        // middle of it.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } // destroyed while the request hangs
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3))
        << "destruction waited for the time-out";
    // Frames are what deliver results, so a callback left in a queue would run here.
    h.Step(3);
    EXPECT_FALSE(called);
}

TEST(JsonLinesFile, AppendsLinesAndRotatesAtTheLimit) {
    engine::harness::Harness h;
    std::string path = h.DataDir() + "/events.jsonl";
    // Written without spaces, a line comes to 37 or 38 bytes with its newline. Five fit in 200, so
    // twelve lines overflow the file more than once.
    engine::services::JsonLinesFile file(path, 200);
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(file.Append({{"n", i}, {"pad", "xxxxxxxxxxxxxxxxxxxx"}}));

    // parse throws on a line that is not whole JSON, so a line cut in two by the rotation would
    // fail the test too.
    auto lines = [](const std::string& p) {
        std::vector<nlohmann::json> out;
        std::ifstream in(p);
        for (std::string l; std::getline(in, l);)
            out.push_back(nlohmann::json::parse(l));
        return out;
    };
    auto current = lines(path), older = lines(file.RotatedPath());
    EXPECT_LE(std::filesystem::file_size(path), 200u);
    ASSERT_FALSE(older.empty());
    ASSERT_FALSE(current.empty());
    // The newest lines are kept, in order, across the two files.
    EXPECT_EQ(current.back()["n"], 11);
    // The rotated file must end just before the current one starts, with no line lost or doubled
    // between them.
    EXPECT_EQ(older.back()["n"].get<int>() + 1, current.front()["n"].get<int>());
}

TEST(SystemLinks, RefusesAnythingButWebAddresses) {
    std::vector<std::string> opened;
    // Takes the place of the real opener, so nothing leaves the test and each address that gets
    // through is recorded.
    engine::services::SystemLinks::SetOpenUrlHandler([&](const std::string& u) {
        opened.push_back(u);
        return true;
    });
    EXPECT_TRUE(engine::services::SystemLinks::OpenURL("https://example.com/x"));
    EXPECT_FALSE(engine::services::SystemLinks::OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(engine::services::SystemLinks::OpenURL("javascript:alert(1)"));
    // The handler refers to the local vector, so it is replaced before that goes out of scope.
    engine::services::SystemLinks::SetOpenUrlHandler({});
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/x"});
}
