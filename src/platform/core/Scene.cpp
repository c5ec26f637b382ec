/*
 * Keeps a process-wide table of scene builders and turns its entries into scenes held by the
 * current world. LoadScene builds at once, while LoadSceneAsync and UnloadSceneAsync queue work
 * that ProgressLoads and FinishUnloads carry forward step by step. The scene records live in the
 * world's SceneState, so without a current world the lookups return null, nothing or zero, and
 * loads do nothing. The builder table is separate from the world, so registered names outlast any
 * one world.
 */
#include "platform/core/Scene.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/core/WorldInternal.h"

#include <map>

namespace engine {

namespace {
// A static inside the function is created on first use, so Register may run from another file's
// static initialiser.
std::map<std::string, SceneManager::Builder>& Builders() {
    static std::map<std::string, SceneManager::Builder> b;
    return b;
}
World::SceneState* State() {
    World* w = World::Current();
    return w ? w->sceneState() : nullptr;
}
} // namespace

void SceneManager::Register(const std::string& name, Builder builder) { Builders()[name] = std::move(builder); }

bool SceneManager::IsRegistered(const std::string& name) { return Builders().count(name) != 0; }

// Creates the scene record and runs its builder with new roots going into it.
Scene* SceneManager::Build(World::SceneState& st, const std::string& name) {
    auto scene = std::make_unique<Scene>();
    // The raw pointer outlives the move below: the list holds unique_ptrs, so growing it never
    // moves a Scene.
    Scene* s = scene.get();
    s->name_ = name;
    s->handle_ = st.nextHandle++;
    s->loaded_ = true;
    // Listed and marked loaded before its builder runs, so the builder can already find it by
    // name.
    st.scenes.push_back(std::move(scene));
    auto it = Builders().find(name);
    // Saved and put back, so a builder that loads a second scene gets its own scene as the target
    // again afterwards.
    Scene* previous = st.building;
    st.building = s;
    if (it != Builders().end() && it->second) it->second(*s);
    st.building = previous;
    return s;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto* st = State();
    if (!st) return nullptr;
    if (!IsRegistered(name)) {
        Log::Error("scene '{}' is not registered; nothing was loaded", name);
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    st->loads.push_back({name, op});
    return op;
}

Scene* SceneManager::LoadScene(const std::string& name) {
    auto* st = State();
    if (!st) return nullptr;
    if (!IsRegistered(name)) {
        Log::Error("scene '{}' is not registered; nothing was loaded", name);
        return nullptr;
    }
    return Build(*st, name);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    auto* st = State();
    if (!st) return nullptr;
    for (auto& s : st->scenes) {
        // Skipping scenes already on their way out means that, with two loaded under one name, a
        // second call takes the other one.
        if (s->name_ != name || s.get() == st->system || s->unloading_ || !s->loaded_) continue;
        s->unloading_ = true;
        for (GameObject* g : s->roots_) GameObject::Destroy(g);
        auto op = std::make_shared<AsyncOperation>();
        st->unloads.push_back({s.get(), op});
        if (st->active == s.get()) st->active = st->system;
        return op;
    }
    return nullptr;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
    auto* st = State();
    if (!st) return nullptr;
    for (auto& s : st->scenes)
        if (s->name_ == name && s->loaded_ && !s->unloading_) return s.get();
    return nullptr;
}

Scene* SceneManager::SystemScene() {
    auto* st = State();
    return st ? st->system : nullptr;
}

Scene* SceneManager::ActiveScene() {
    auto* st = State();
    return st ? st->active : nullptr;
}

void SceneManager::SetActiveScene(Scene* scene) {
    auto* st = State();
    if (st && scene && scene->loaded_ && !scene->unloading_) st->active = scene;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> out;
    if (auto* st = State())
        for (auto& s : st->scenes)
            if (s->loaded_) out.push_back(s.get());
    return out;
}

int SceneManager::sceneCount() {
    int n = 0;
    if (auto* st = State())
        for (auto& s : st->scenes)
            if (s->loaded_ && !s->unloading_) ++n;
    return n;
}

// Advances pending loads: progress climbs to 0.9 over two frames, then the scene is built once
// activation is allowed. Loads activate one per frame, in the order they were asked for.
void SceneManager::ProgressLoads() {
    auto* st = State();
    if (!st || st->loads.empty()) return;
    auto& load = st->loads.front();
    auto op = load.op;
    if (op->progress_ < 0.9f) {
        op->progress_ = std::min(0.9f, op->progress_ + 0.45f);
        return;
    }
    // Only the front entry is advanced, so a load held here also holds those queued behind it.
    if (!op->allowSceneActivation) return;
    // The name is copied because the erase ends `load`, and the entry goes first because the
    // builder may itself queue loads.
    std::string name = load.name;
    st->loads.erase(st->loads.begin());
    Build(*st, name);
    op->progress_ = 1.0f;
    op->done_ = true;
    if (op->completed) op->completed();
}

// Unloads finish on the frame after their objects were destroyed.
void SceneManager::FinishUnloads() {
    auto* st = State();
    if (!st) return;
    std::vector<std::shared_ptr<AsyncOperation>> finished;
    for (auto it = st->unloads.begin(); it != st->unloads.end();) {
        if (!it->destroyed) {
            it->destroyed = true; // objects go at the end of this frame
            ++it;
            continue;
        }
        Scene* s = it->scene;
        finished.push_back(it->op);
        it = st->unloads.erase(it);
        std::erase_if(st->scenes, [s](const std::unique_ptr<Scene>& p) { return p.get() == s; });
    }
    // Callbacks run after the loop because one may start another unload, and growing `unloads`
    // would invalidate its iterator.
    for (auto& op : finished) {
        op->progress_ = 1.0f;
        op->done_ = true;
        if (op->completed) op->completed();
    }
}

} // namespace engine
