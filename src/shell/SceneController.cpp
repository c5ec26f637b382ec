/*
 * Requests from the static LoadScene and ReloadScene meet in Run, which finds the scene name and
 * then starts the change, keeps it waiting or turns it down. A started change goes through
 * UnloadRoutine when a scene has to leave, then the named LoadScene and LoadRoutine, each step
 * handing on through a completion, and ends in Finish, which starts the waiting request. busy_
 * stays set along that path. Service answers, or the timeout in Update, lead to ServicesDone; the
 * two paths meet at _servicesReady, which LoadRoutine awaits before the scene may activate.
 */
#include "shell/SceneController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteRenderer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace Kelvane::Common {

namespace {

// Answers given before a controller existed (the stand-ins answer as soon as they start).
std::map<std::string, bool>& EarlyAnswers() {
    // Built on the first call, so an answer can be stored whatever the order of static
    // initialisation. A later answer for the same service overwrites the earlier one.
    static std::map<std::string, bool> answers;
    return answers;
}

struct Picture {
    std::string path;
    float width = 0, height = 0;
};

// The pictures of what the scene shows (hidden screens are left to when they open).
void Collect(engine::GameObject& g, std::vector<Picture>& out, std::set<std::string>& seen) {
    // An inactive object ends the walk here, so its children are not visited even if they are
    // active themselves.
    if (!g.activeSelf()) return;
    for (const auto& c : g.Components()) {
        std::string path;
        float w = 0, h = 0;
        if (auto* image = dynamic_cast<engine::ui::Image*>(c.get())) {
            path = image->sprite().path;
            if (auto* rect = engine::ui::RectTransform::Of(g)) {
                engine::Vec2 corners[4];
                rect->GetCanvasCorners(corners);
                // Side lengths come from the distance between corners, so a rotated rectangle
                // gives its own size and not that of its bounding box: corners at (0,0) and
                // (30,40) make a side of 50.
                w = std::hypot(corners[3].x - corners[0].x, corners[3].y - corners[0].y);
                h = std::hypot(corners[1].x - corners[0].x, corners[1].y - corners[0].y);
            }
        } else if (auto* sprite = dynamic_cast<engine::ui::SpriteRenderer*>(c.get())) {
            // A sprite renderer has no canvas rectangle to measure, so its picture is handed on
            // with a size of 0 by 0.
            path = sprite->sprite().path;
        }
        if (path.empty()) continue;
        // Sizes are cut to whole units for the key: one picture at 64.2 and 64.9 wide, with equal
        // heights, is prepared once, at the size met first. The same picture at 64 and 128 is
        // prepared twice.
        std::string key = fmt::format("{}@{}x{}", path, int(w), int(h));
        if (seen.insert(key).second) out.push_back({path, w, h});
    }
    for (engine::GameObject* child : g.Children())
        Collect(*child, out, seen);
}

int Percent(double fraction) {
    // The clamp keeps the result within 0 to 100 even if an operation reports slightly more than
    // its full share.
    return int(std::nearbyint(std::clamp(fraction, 0.0, 1.0) * 100.0));
}

} // namespace

void SceneController::Awake() {
    // ServicesInitialized does not touch the map, so looping over it here is sound; it is emptied
    // only afterwards. If both default services answered early, _servicesReady is already set when
    // this returns.
    for (const auto& [service, ready] : EarlyAnswers())
        ServicesInitialized(service, ready);
    EarlyAnswers().clear();
}

void SceneController::Start() {
    waitStarted_ = engine::Time::unscaledTimeAsDouble();
}

void SceneController::Update() {
    // waitStarted_ is negative until Start has run, so the timeout counts from Start and not from
    // Awake.
    if (_servicesReady || waitStarted_ < 0) return;
    if (engine::Time::unscaledTimeAsDouble() - waitStarted_ < serviceTimeout) return;
    for (const std::string& service : expectedServices)
        if (std::find(answered_.begin(), answered_.end(), service) == answered_.end())
            engine::Log::Warn("start-up: the {} service did not answer within {} s; going on without it",
                              service, serviceTimeout);
    // Sets _servicesReady, so the check at the top ends later calls and the warnings are logged
    // once. A service that answers after this is still recorded and logged, but changes nothing
    // else.
    ServicesDone();
}

void SceneController::OnDestroy() {
    EarlyAnswers().clear();
}

void SceneController::ReportServiceReady(const std::string& service) {
    if (Instance)
        Instance->ServicesInitialized(service, true);
    else
        EarlyAnswers()[service] = true;
}

void SceneController::ReportServiceFailed(const std::string& service, const std::string& reason) {
    engine::Log::Warn("start-up: the {} service could not start ({}); going on without it", service, reason);
    if (Instance)
        Instance->ServicesInitialized(service, false);
    else
        EarlyAnswers()[service] = false;
}

void SceneController::ResetServicesForTests() {
    EarlyAnswers().clear();
}

void SceneController::ServicesInitialized(const std::string& service, bool ready) {
    // A repeated answer is recorded once. A failure counts as an answer just like a success;
    // `ready` only picks the wording of the log line.
    if (std::find(answered_.begin(), answered_.end(), service) == answered_.end())
        answered_.push_back(service);
    engine::Log::Info("start-up: the {} service {}", service, ready ? "is ready" : "failed");
    if (_servicesReady) return;
    // One expected service without an answer is enough to keep waiting: with "store" in and
    // "adverts" silent, this returns. An answer from a service that is not expected never fills in
    // for one that is.
    for (const std::string& expected : expectedServices)
        if (std::find(answered_.begin(), answered_.end(), expected) == answered_.end()) return;
    ServicesDone();
}

void SceneController::ServicesDone() {
    // Both the last answer and the timeout can lead here; the flag lets only the first one
    // through.
    if (_servicesReady) return;
    _servicesReady = true;
    engine::Preferences::SetInt("allowConsent", 1);
    engine::Preferences::SetInt("termsAndPolicy", 1);
    engine::Preferences::Save();
}

// --- scene changes ---

void SceneController::LoadScene(SceneType sceneType, Completion onComplete, Progress onProgress) {
    if (!Instance) {
        engine::Log::Error("scene change to {} asked for with no scene controller", ToString(sceneType));
        return;
    }
    Instance->Run({sceneType, false, std::move(onComplete), std::move(onProgress)});
}

void SceneController::ReloadScene(Completion onComplete, Progress onProgress) {
    if (!Instance) {
        engine::Log::Error("scene reload asked for with no scene controller");
        return;
    }
    // The NONE is a placeholder: with the reload flag set, Run takes the current scene's name, or
    // the lobby when there is none yet.
    Instance->Run({SceneType::NONE, true, std::move(onComplete), std::move(onProgress)});
}

void SceneController::Run(Request request) {
    if (busy_) {
        if (pending_)
            engine::Log::Info("scene change to {} replaces a waiting one", ToString(request.sceneType));
        // Replacing the waiting request drops its callbacks with it. If B and then C are asked for
        // while A runs, C follows A and B's completion never runs.
        pending_ = std::make_unique<Request>(std::move(request));
        return;
    }
    std::string name;
    if (request.reload && !currentSceneName.empty()) {
        name = currentSceneName;
    } else {
        SceneType type = request.reload ? SceneType::LOBBY : request.sceneType;
        name = sceneData.GetSceneName(type);
        // Kinds without a table entry, such as GAMEPLAY in the default table, end here. Both
        // failures leave the name empty so that they share the exit below, with the current scene
        // untouched.
        if (name.empty()) {
            engine::Log::Error("there is no scene for {}; staying where we are", ToString(type));
        } else if (!engine::SceneManager::IsRegistered(name)) {
            engine::Log::Error("the scene '{}' for {} is not part of this build; staying where we are", name,
                               ToString(type));
            name.clear();
        }
        if (name.empty()) {
            // The caller's completion still runs, so a loading screen shown for the change goes away.
            onStartEvent.Invoke();
            if (request.onComplete) request.onComplete();
            onCompleteEvent.Invoke();
            return;
        }
    }
    // Set before any event or coroutine starts, so a request made from an onStartEvent handler
    // waits instead of starting a second change.
    busy_ = true;
    // Mutable because it moves the callbacks out of its captures, which means it can do its work
    // only once.
    auto load = [this, name, onComplete = std::move(request.onComplete),
                 onProgress = std::move(request.onProgress)]() mutable {
        currentSceneName = name;
        LoadScene(name, std::move(onComplete), std::move(onProgress), true);
    };
    // There is nothing to unload on the first change, or when the recorded scene is no longer
    // loaded. Otherwise loading, and with it onStartEvent, begins only after the unload is done.
    if (currentSceneName.empty() || !engine::SceneManager::GetSceneByName(currentSceneName))
        load();
    else
        UnloadScene(currentSceneName, std::move(load));
}

void SceneController::LoadScene(const std::string& sceneName, Completion onComplete, Progress onProgress,
                                bool /*isAdditive*/) {
    onStartEvent.Invoke();
    if (sceneName.empty()) {
        onCompleteEvent.Invoke();
        Finish();
        return;
    }
    // busy_ is still set while the caller's completion and onCompleteEvent run, so a change asked
    // for in either is kept waiting and picked up by Finish. The name is stored before Finish
    // because the next Run uses it to decide what to unload.
    auto completion = [this, sceneName, onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
        onCompleteEvent.Invoke();
        currentSceneName = sceneName;
        Finish();
    };
    auto progress = [onProgress = std::move(onProgress)](int percent) {
        if (onProgress) onProgress(percent);
        onProgressEvent.Invoke(percent);
    };
    StartCoroutine(LoadRoutine(sceneName, std::move(completion), std::move(progress)));
}

void SceneController::Finish() {
    // Cleared first, or Run would put the waiting request straight back into pending_. Moving the
    // request out leaves the slot empty for anything asked for while it runs.
    busy_ = false;
    if (pending_) {
        std::unique_ptr<Request> next = std::move(pending_);
        Run(std::move(*next));
    }
}

// The parameters are taken by value because the coroutine outlives the call that started it;
// references could dangle after the first wait. LoadScene wraps both callbacks, so they are called
// here without a check for empty.
engine::Routine SceneController::LoadRoutine(std::string sceneName, Completion onComplete,
                                             Progress onProgress) {
    std::shared_ptr<engine::AsyncOperation> op = engine::SceneManager::LoadSceneAsync(sceneName);
    if (!op) {
        engine::Log::Error("the scene '{}' could not be loaded", sceneName);
        // The completion runs on failure too, since it is what reaches Finish and clears busy_.
        onComplete();
        co_return;
    }
    op->allowSceneActivation = false;
    // The first tenth of the bar is the engine reading the scene; the rest is its pictures.
    onProgress(0);
    while (op->progress() < 0.9f) {
        co_await engine::NextFrame();
        // Progress of 0.45 is half of the 0.9 the loop waits for, so the bar shows 5.
        onProgress(Percent(op->progress() / 0.9f * 0.1));
    }
    // The bar rests at about 10 here while a service is still silent.
    co_await engine::WaitUntil([this] { return _servicesReady; });
    op->allowSceneActivation = true;
    // The wait holds a plain pointer: the routine's own copy keeps the operation alive.
    engine::AsyncOperation* loading = op.get();
    co_await engine::WaitUntil([loading] { return loading->isDone(); });

    engine::Scene* scene = engine::SceneManager::GetSceneByName(sceneName);
    std::vector<Picture> pictures;
    if (scene) {
        // Made active before its pictures are collected and before the completion runs, so callers
        // find the new scene as the active one.
        engine::SceneManager::SetActiveScene(scene);
        std::set<std::string> seen;
        for (engine::GameObject* root : scene->RootObjects())
            Collect(*root, pictures, seen);
    }
    onProgress(10);
    // At least 1, because the value is used as a divisor below.
    const int perFrame = std::max(1, assetsPerFrame);
    // With workers rasterising, a picture counts once it is in, not once it was asked for.
    const bool offThread = PendingAssets && PendingAssets() >= 0;
    auto ready = [offThread](size_t asked) {
        const int waiting = offThread ? std::max(0, PendingAssets()) : 0;
        // With 5 asked for and 2 waiting, 3 are ready. The min keeps the unsigned subtraction from
        // wrapping round when more are waiting than this loop has asked for.
        return asked - std::min(asked, size_t(waiting));
    };
    for (size_t i = 0; i < pictures.size(); ++i) {
        if (PrepareAsset) PrepareAsset(pictures[i].path, pictures[i].width, pictures[i].height);
        // The pictures fill the remaining 90 points: 4 ready of 8 gives 10 + 45 = 55.
        onProgress(10 + Percent(double(ready(i + 1)) / double(pictures.size()) * 0.9));
        // Yields only when pictures are finished on this thread: with 20 pictures and 8 per frame,
        // after the 8th and the 16th, but not after the last.
        if (PrepareAsset && !offThread && (i + 1) % size_t(perFrame) == 0 && i + 1 < pictures.size())
            co_await engine::NextFrame();
    }
    // Everything has been handed out by now; this waits for the workers to catch up. With no
    // pictures it is skipped, which also avoids a division by zero.
    while (offThread && PendingAssets() > 0 && !pictures.empty()) {
        co_await engine::NextFrame();
        onProgress(10 + Percent(double(ready(pictures.size())) / double(pictures.size()) * 0.9));
    }
    engine::Log::Debug("scene '{}' is in: {} pictures prepared", sceneName, pictures.size());
    // Reported even for a scene without pictures, so the bar ends full before the completion runs.
    onProgress(100);
    onComplete();
}

void SceneController::UnloadScene(const std::string& sceneName, Completion onComplete) {
    if (sceneName.empty()) return;
    StartCoroutine(UnloadRoutine(sceneName, std::move(onComplete)));
}

void SceneController::UnloadCurrentScene(Completion onComplete) {
    UnloadScene(currentSceneName, std::move(onComplete));
}

// The name is a copy because UnloadCurrentScene passes currentSceneName itself, which can change
// while the unload runs.
engine::Routine SceneController::UnloadRoutine(std::string sceneName, Completion onComplete) {
    std::shared_ptr<engine::AsyncOperation> op = engine::SceneManager::UnloadSceneAsync(sceneName);
    engine::AsyncOperation* unloading = op.get();
    // Without an operation to wait for, the completion follows at once, so a change waiting on
    // this unload still goes on to its load.
    if (unloading) co_await engine::WaitUntil([unloading] { return unloading->isDone(); });
    if (onComplete) onComplete();
}

void SceneController::ForceLoadScene(const std::string& sceneName, Completion onComplete,
                                     bool /*isAdditive*/) {
    // A direct load outside the request path: it does not look at busy_, wait for the services or
    // raise the events.
    if (Instance) Instance->currentSceneName = sceneName;
    if (engine::Scene* scene = engine::SceneManager::LoadScene(sceneName))
        engine::SceneManager::SetActiveScene(scene);
    if (onComplete) onComplete();
}

void SceneController::ForceUnloadScene(const std::string& sceneName, Completion onComplete,
                                       bool /*isAdditive*/) {
    // The unload is only started here; the completion runs without waiting for it to end.
    engine::SceneManager::UnloadSceneAsync(sceneName);
    if (onComplete) onComplete();
}

bool SceneController::SystemSceneExists() {
    return engine::SceneManager::GetSceneByName(systemSceneName) != nullptr;
}

std::string SceneController::GetActiveSceneName() {
    engine::Scene* scene = engine::SceneManager::ActiveScene();
    return scene ? scene->name() : std::string();
}

} // namespace Kelvane::Common
