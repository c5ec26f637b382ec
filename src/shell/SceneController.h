#pragma once
// Replaces the content scene on top of the system scene: the lobby, or one board per board kind.
//
// A change unloads the current content scene, then loads the new one additively with its
// activation held back until the start-up services have answered; once the scene is built its
// pictures are rasterised (the progress reported is the share of them ready) and the completion
// runs. Only one change runs at a time: a change asked for while one runs waits for it, and of
// several waiting changes only the newest is kept.
//
// Start-up services (the store and the advert service) report through ReportServiceReady /
// ReportServiceFailed, before or after the controller exists. Activation waits until each expected
// service has answered; a failed service, or one that stays silent for serviceTimeout seconds, is
// logged and the game goes on without it.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "shell/SceneData.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace Kelvane::Common {

class SceneController : public engine::Service<SceneController> {
public:
    using Completion = std::function<void()>;
    using Progress = std::function<void(int)>;

    static constexpr const char* systemSceneName = "SystemScene";
    static constexpr const char* kStoreService = "store";
    static constexpr const char* kAdvertService = "adverts";

    SceneType startScene = SceneType::LOBBY;
    SceneData sceneData = SceneData::Default();
    std::string currentSceneName;
    bool _servicesReady = false;
    // The services the start-up waits for, and how long (unscaled seconds) before a silent one is
    // given up on.
    std::vector<std::string> expectedServices{kStoreService, kAdvertService};
    float serviceTimeout = 10.0f;
    // Pictures rasterised per frame at most while a scene comes in (the loading bar moves between).
    int assetsPerFrame = 8;

    static inline engine::Event<> onStartEvent;
    static inline engine::Event<int> onProgressEvent;
    static inline engine::Event<> onCompleteEvent;

    // Rasterises one picture of a scene that is coming in at its drawn size (canvas units). Set by
    // the presentation; unset (headless), pictures are only counted.
    static inline std::function<void(const std::string& path, float width, float height)> PrepareAsset;
    // Pictures handed to PrepareAsset and not rasterised yet, when that happens off the main thread;
    // negative (or unset) when PrepareAsset finishes each picture before it returns. The bar follows
    // them.
    static inline std::function<int()> PendingAssets;

    static void LoadScene(SceneType sceneType, Completion onComplete = {}, Progress onProgress = {});
    static void ReloadScene(Completion onComplete = {}, Progress onProgress = {});
    void LoadScene(const std::string& sceneName, Completion onComplete, Progress onProgress, bool isAdditive);
    void UnloadScene(const std::string& sceneName, Completion onComplete);
    void UnloadCurrentScene(Completion onComplete);
    static void ForceLoadScene(const std::string& sceneName, Completion onComplete, bool isAdditive = true);
    static void ForceUnloadScene(const std::string& sceneName, Completion onComplete, bool isAdditive = true);
    static bool SystemSceneExists();
    static std::string GetActiveSceneName();

    // A change is running (unloading, loading or preparing the new scene).
    bool IsChangingScene() const { return busy_; }

    // Start-up services answer here.
    static void ReportServiceReady(const std::string& service);
    static void ReportServiceFailed(const std::string& service, const std::string& reason);
    // Handler of a service's answer: marks it, and sets _servicesReady once every expected one has.
    void ServicesInitialized(const std::string& service, bool ready);
    // Forgets answers given while no controller existed (tests that start the game again).
    static void ResetServicesForTests();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Request {
        SceneType sceneType = SceneType::NONE;
        bool reload = false;
        Completion onComplete;
        Progress onProgress;
    };
    void Run(Request request);
    void Finish();
    void ServicesDone();
    engine::Routine LoadRoutine(std::string sceneName, Completion onComplete, Progress onProgress);
    engine::Routine UnloadRoutine(std::string sceneName, Completion onComplete);

    bool busy_ = false;
    std::unique_ptr<Request> pending_;
    std::vector<std::string> answered_;
    double waitStarted_ = -1;
};

} // namespace Kelvane::Common
