#pragma once
// Scene bookkeeping shared by World.cpp and Scene.cpp, and the scratch lists of subtree walks.
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct World::SceneState {
    std::vector<std::unique_ptr<Scene>> scenes;
    Scene* system = nullptr;
    Scene* active = nullptr;
    Scene* building = nullptr;
    int nextHandle = 1;
    struct Load {
        std::string name;
        std::shared_ptr<AsyncOperation> op;
    };
    struct Unload {
        Scene* scene;
        std::shared_ptr<AsyncOperation> op;
        bool destroyed = false;
    };
    std::vector<Load> loads;
    std::vector<Unload> unloads;
};

class GameObject;

// Lists kept from one subtree walk to the next (an activation change, a tear-down), so that walking a
// match's objects allocates nothing of its own. A hook that starts another walk inside one takes the
// next set. Main thread only, like the world.
struct SubtreeLists {
    std::vector<ObjectId> objects, comps;
    std::vector<GameObject*> stack;
};

class SubtreeScratch {
public:
    SubtreeScratch();
    ~SubtreeScratch();
    SubtreeScratch(const SubtreeScratch&) = delete;
    SubtreeScratch& operator=(const SubtreeScratch&) = delete;
    SubtreeLists* operator->() const { return lists_; }

private:
    SubtreeLists* lists_;
};

} // namespace engine
