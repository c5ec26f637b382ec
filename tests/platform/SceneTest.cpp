/*
 * Loads and unloads a registered scene frame by frame, checking which lifecycle calls its objects
 * get and when each operation reports done. The fixture registers a builder for Board that adds a
 * Journal, whose Awake and OnDestroy write to the fixture's log for the test to read between
 * steps. A separate test follows a service's static instance from creation to destruction.
 */
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/testing/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

struct Journal : Component {
    std::vector<std::string>* log;
    std::string tag;
    Journal(std::vector<std::string>* l, std::string t) : log(l), tag(std::move(t)) {}
    void Awake() override { log->push_back(tag + ":Awake"); }
    void OnDestroy() override { log->push_back(tag + ":OnDestroy"); }
};

struct SceneFixture : ::testing::Test {
    std::vector<std::string> log;
    // The builder captures this, so a Board scene logs into the fixture that registered it and may
    // be built only while that fixture lives.
    void SetUp() override {
        SceneManager::Register("Board", [this](Scene&) {
            GameObject::Create("BoardRoot")->AddComponent<Journal>(&log, "board");
        });
    }
};

TEST_F(SceneFixture, LoadHeldBackUntilActivationAllowedThenUnloadOnLaterFrame) {
    harness::Harness h;
    auto op = SceneManager::LoadSceneAsync("Board");
    ASSERT_TRUE(op);
    // Set before the first step, so loading stops at 0.9 through all ten frames and the builder
    // does not run: the log stays empty.
    op->allowSceneActivation = false;
    bool completed = false;
    op->completed = [&] { completed = true; };
    h.Step(10);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(log.empty());
    op->allowSceneActivation = true;
    h.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_EQ(log, (std::vector<std::string>{"board:Awake"}));
    Scene* board = SceneManager::GetSceneByName("Board");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(h.Find("BoardRoot")->scene(), board);

    auto un = SceneManager::UnloadSceneAsync("Board");
    ASSERT_TRUE(un);
    EXPECT_FALSE(un->isDone());
    // The first step destroys the scene's objects; the second marks the operation done, and by
    // then the name finds no scene.
    h.Step();
    EXPECT_EQ(log.back(), "board:OnDestroy");
    EXPECT_FALSE(un->isDone()) << "an unload completes on a later frame";
    h.Step();
    EXPECT_TRUE(un->isDone());
    EXPECT_EQ(SceneManager::GetSceneByName("Board"), nullptr);
    EXPECT_NE(SceneManager::SystemScene(), nullptr);
    EXPECT_EQ(SceneManager::UnloadSceneAsync(SceneManager::kSystemSceneName), nullptr)
        << "the system scene stays";
}

TEST_F(SceneFixture, UnknownSceneIsReportedNotCrashed) {
    harness::Harness h;
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_EQ(SceneManager::UnloadSceneAsync("Nowhere"), nullptr);
}

TEST(Service, InstanceSetWhileAliveAndClearedAfter) {
    harness::Harness h;
    // Instance has to come from the base, as a local class cannot declare static data members.
    struct Sound : Service<Sound> {};
    EXPECT_EQ(Sound::Instance, nullptr);
    auto* g = GameObject::Create("Sound");
    auto* s = g->AddComponent<Sound>();
    EXPECT_EQ(Sound::Instance, s);
    GameObject::Destroy(g);
    h.Step();
    EXPECT_EQ(Sound::Instance, nullptr);
}

} // namespace
