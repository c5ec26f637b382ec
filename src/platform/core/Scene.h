#pragma once
// Scenes: a scene is a builder function registered under a name. Scenes are loaded additively and
// asynchronously on top of the system scene, which stays for the whole run.
#include "platform/core/World.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    int handle() const { return handle_; }
    const std::vector<GameObject*>& RootObjects() const { return roots_; }

private:
    friend class SceneManager;
    friend class GameObject;
    friend class Transform;
    friend class World;
    std::string name_;
    int handle_ = 0;
    bool loaded_ = false;
    bool unloading_ = false;
    std::vector<GameObject*> roots_;
};

// Progress of an asynchronous load or unload. Loading reports progress up to 0.9 and, while
// allowSceneActivation is false, holds there; once allowed the scene is built and isDone turns true.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    // Called once, on the frame the operation completes.
    std::function<void()> completed;

private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static constexpr const char* kSystemSceneName = "System";

    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);

    // Adds the scene on top of what is loaded. Returns null (and logs) for an unknown name.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Builds the scene at once (start-up and tests).
    static Scene* LoadScene(const std::string& name);
    // Destroys the scene's objects; completes on a later frame. Null when it is not loaded.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

    static Scene* GetSceneByName(const std::string& name);
    static Scene* SystemScene();
    static Scene* ActiveScene();
    static void SetActiveScene(Scene* scene);
    static std::vector<Scene*> LoadedScenes();
    static int sceneCount();

private:
    friend class World;
    static void ProgressLoads();
    static void FinishUnloads();
    static Scene* Build(World::SceneState& st, const std::string& name);
};

} // namespace engine
