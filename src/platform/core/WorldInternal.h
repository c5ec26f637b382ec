#pragma once
// Scene bookkeeping shared by World.cpp and Scene.cpp.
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

} // namespace engine
