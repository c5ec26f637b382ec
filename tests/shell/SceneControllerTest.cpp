// Scene changes behind the loading screen: the first load, a replacement, a change asked for while
// one runs, an unknown scene, the start-up services answering late, failing or not at all, and the
// loading screen's shortest time on screen.
#include "shell/SceneController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/storage/Preferences.h"
#include "platform/testing/Harness.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "shell/LoadingMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Kelvane::Common;

namespace {

// Changes scenes through SceneController in a world with two small registered scenes, and follows
// the progress, the completion callbacks and the loading screen. The builders of the scenes note
// in built when they run and in overlaps which other test scene was still loaded, so a test can
// check both the order and that two content scenes never share the world. A load waits for the
// store and advert services, so most tests call Ready first and the service tests report by hand.
// The loading screen is created with the fixture and read through its canvas group.
class SceneFlow : public ::testing::Test {
protected:
    void SetUp() override {
        // The answers of the services are static, so those of an earlier test would let a load
        // through too early.
        SceneController::ResetServicesForTests();
        for (const char* name : {"TestLobby", "TestBoard"})
            engine::SceneManager::Register(name, [this, name](engine::Scene&) {
                built.push_back(name);
                // Whatever else is loaded while this scene is built.
                for (engine::Scene* s : engine::SceneManager::LoadedScenes())
                    if (s->name() != name && s->name().rfind("Test", 0) == 0) overlaps.push_back(s->name());
                engine::GameObject* root = engine::GameObject::Create(std::string(name) + "Root");
                // Three pictures give the load something to wait for, so the progress has steps
                // between 0 and 100.
                for (int i = 0; i < 3; ++i)
                    engine::ui::CreateImage("Pic", root, "art/pawn_red.svg", {100.0f + float(i), 100});
            });
        engine::GameObject* system = engine::GameObject::Create("System");
        controller = system->AddComponent<SceneController>();
        // Two kinds of missing scene are set up here: SIX_BOARD has an entry whose name is not
        // registered, and MINI_BOARD has no entry.
        controller->sceneData.sceneInfoList = {{SceneType::LOBBY, "TestLobby"},
                                               {SceneType::FOUR_BOARD, "TestBoard"},
                                               {SceneType::SIX_BOARD, "NotInThisBuild"}};
        menu = LoadingMenu::Create();
        h.Step();
    }

    // Both services have to answer before a scene is activated. Calling this before LoadScene
    // takes that wait out of the test.
    void Ready() {
        SceneController::ReportServiceReady(SceneController::kStoreService);
        SceneController::ReportServiceReady(SceneController::kAdvertService);
    }
    bool Loaded(const char* name) { return engine::SceneManager::GetSceneByName(name) != nullptr; }
    float Alpha() { return menu->canvasGroup->alpha; }

    engine::harness::Harness h;
    SceneController* controller = nullptr;
    LoadingMenu* menu = nullptr;
    std::vector<std::string> built, overlaps;
};

TEST_F(SceneFlow, LoadsBehindTheLoadingScreenAndReplacesTheCurrentScene) {
    Ready();
    std::vector<int> progress;
    int done = 0;
    LoadingMenu::Show();
    SceneController::LoadScene(
        SceneType::LOBBY, [&] { ++done; }, [&](int p) { progress.push_back(p); });
    ASSERT_TRUE(h.RunUntil([&] { return done == 1; }, 5, "the lobby loads"));
    EXPECT_EQ(controller->currentSceneName, "TestLobby");
    EXPECT_EQ(SceneController::GetActiveSceneName(), "TestLobby");
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), 0);
    EXPECT_EQ(progress.back(), 100);
    // Equal neighbours are allowed, so the same value may be reported twice, but a smaller one
    // after a larger one fails.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end())) << "the bar never goes back";
    EXPECT_TRUE(std::find(progress.begin(), progress.end(), 40) != progress.end())
        << "the pictures of the scene move the bar";
    EXPECT_EQ(menu->loadingText->text(), "Loading 100%");

    SceneController::LoadScene(SceneType::FOUR_BOARD, [&] { ++done; });
    ASSERT_TRUE(h.RunUntil([&] { return done == 2; }, 5, "the board loads"));
    // The completion callback comes after the swap is finished: the old scene is already gone when
    // done reaches 2.
    EXPECT_FALSE(Loaded("TestLobby"));
    EXPECT_TRUE(Loaded("TestBoard"));
    EXPECT_TRUE(overlaps.empty()) << "the old scene is gone before the new one is built";

    // A reload builds the same scene again.
    SceneController::ReloadScene([&] { ++done; });
    ASSERT_TRUE(h.RunUntil([&] { return done == 3; }, 5, "the board reloads"));
    EXPECT_EQ(built, (std::vector<std::string>{"TestLobby", "TestBoard", "TestBoard"}));
}

TEST_F(SceneFlow, AChangeAskedForWhileOneRunsWaitsAndOnlyTheNewestIsKept) {
    Ready();
    std::vector<std::string> completions;
    SceneController::LoadScene(SceneType::LOBBY, [&] { completions.push_back("lobby"); });
    // Waits in the single place for a pending change and is pushed out by the next call, so its
    // callback never runs.
    SceneController::LoadScene(SceneType::FOUR_BOARD, [&] { completions.push_back("board"); });
    SceneController::LoadScene(SceneType::LOBBY, [&] { completions.push_back("lobby again"); });
    ASSERT_TRUE(h.RunUntil([&] { return completions.size() == 2; }, 5, "both changes end"));
    // Gives a dropped request one more second to show up wrongly as a third completion.
    h.RunFor(1);
    EXPECT_EQ(completions, (std::vector<std::string>{"lobby", "lobby again"}));
    // The waiting request names the scene that has just been loaded and is still carried out, so
    // the lobby is built a second time.
    EXPECT_EQ(built, (std::vector<std::string>{"TestLobby", "TestLobby"}));
    EXPECT_TRUE(overlaps.empty());
    EXPECT_EQ(engine::SceneManager::sceneCount(), 2) << "the system scene and one content scene";
    EXPECT_FALSE(controller->IsChangingScene());
}

TEST_F(SceneFlow, ASceneNotInTheBuildKeepsTheCurrentOneAndStillCompletes) {
    Ready();
    int done = 0;
    SceneController::LoadScene(SceneType::LOBBY, [&] { ++done; });
    ASSERT_TRUE(h.RunUntil([&] { return done == 1; }, 5, "the lobby loads"));
    // The callback still has to come, or a caller waiting for it would be stuck. Three frames are
    // enough here, as there is nothing to load.
    SceneController::LoadScene(SceneType::SIX_BOARD, [&] { ++done; });
    SceneController::LoadScene(SceneType::MINI_BOARD, [&] { ++done; }); // no entry at all
    h.Step(3);
    EXPECT_EQ(done, 3);
    EXPECT_TRUE(Loaded("TestLobby"));
    EXPECT_EQ(controller->currentSceneName, "TestLobby");
}

TEST_F(SceneFlow, ActivationWaitsForLateServicesAndGoesOnWithoutFailedOrSilentOnes) {
    int done = 0;
    // Ready is not called here, so the load goes as far as it can and then waits.
    SceneController::LoadScene(SceneType::LOBBY, [&] { ++done; });
    h.RunFor(2);
    EXPECT_FALSE(Loaded("TestLobby")) << "held until the services answer";
    SceneController::ReportServiceReady(SceneController::kStoreService);
    h.RunFor(1);
    EXPECT_FALSE(Loaded("TestLobby")) << "one service is not enough";
    // A failure counts as an answer: the scene is released and _servicesReady becomes true, while
    // the log keeps the reason.
    SceneController::ReportServiceFailed(SceneController::kAdvertService, "no network");
    ASSERT_TRUE(h.RunUntil([&] { return done == 1; }, 2, "the lobby loads once both answered"));
    EXPECT_TRUE(controller->_servicesReady);
    EXPECT_NE(engine::Log::LastProblem().find("adverts"), std::string::npos);
    EXPECT_EQ(engine::Preferences::GetInt("allowConsent"), 1);
}

TEST_F(SceneFlow, AServiceThatNeverAnswersIsGivenUpOn) {
    // The advert service stays silent in this test, so only the time-out can release the scene.
    SceneController::ReportServiceReady(SceneController::kStoreService);
    int done = 0;
    SceneController::LoadScene(SceneType::LOBBY, [&] { ++done; });
    // One second short of the limit, so a load that gives up too early is caught. The 3 seconds
    // below then reach past the limit.
    h.RunFor(controller->serviceTimeout - 1);
    EXPECT_EQ(done, 0);
    ASSERT_TRUE(h.RunUntil([&] { return done == 1; }, 3, "the lobby loads after the time-out"));
    EXPECT_NE(engine::Log::LastProblem().find("did not answer"), std::string::npos);
}

TEST_F(SceneFlow, ALoadingScreenHiddenAtOnceStaysUpForItsShortestTime) {
    LoadingMenu::Show();
    EXPECT_EQ(Alpha(), 1);
    EXPECT_TRUE(menu->canvasGroup->blocksRaycasts);
    // Called in the same frame as Show. The hide is remembered and not dropped: the screen is
    // still full at 0.9 seconds and gone at 1.2, without a second call.
    LoadingMenu::Hide();
    h.RunFor(0.9);
    EXPECT_EQ(Alpha(), 1);
    h.RunFor(0.3);
    EXPECT_EQ(Alpha(), 0);
    // While this flag is set the screen takes the input, so it has to be cleared with the fade or
    // the scene below could not be tapped.
    EXPECT_FALSE(menu->canvasGroup->blocksRaycasts);
    // Progress shows only while the screen is up.
    LoadingMenu::SetLoading(55);
    // The 55 is ignored because the screen is hidden, so the text keeps its earlier value.
    EXPECT_EQ(menu->loadingText->text(), "Loading 0%");
}

} // namespace
