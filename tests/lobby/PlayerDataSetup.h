#pragma once
// The persistent objects of the player data as the system scene holds them: the data store with its
// JSON context, the player store, the login, the inventory model, the asset lookup and the roster.
// Made inside a harness; Restart() tears them down and builds them again on the same data folder,
// as a new run of the game would.
#include "economy/AssetsManager.h"
#include "economy/InventoryManager.h"
#include "lobby/PlayerDataManager.h"
#include "platform/core/Device.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Preferences.h"
#include "platform/testing/Harness.h"
#include "profile/JsonDataContext.h"
#include "profile/PlayerLogin.h"
#include "profile/PlayerRepository.h"

namespace testing_support {

struct PlayerDataSystem {
    engine::harness::Harness& h;
    engine::GameObject* root = nullptr;
    Persistence::Data::JsonDataContext* context = nullptr;
    Kelvane::PlayerProfile::PlayerRepository* repository = nullptr;
    Kelvane::PlayerProfile::PlayerLogin* login = nullptr;
    InventorySystem::InventoryManager* inventory = nullptr;
    Kelvane::AssetsManager* assets = nullptr;
    Kelvane::PlayerDataManager* roster = nullptr;

    // Builds the objects; with `step` the first frame runs, which starts them (and logs in).
    explicit PlayerDataSystem(engine::harness::Harness& harness, bool step = true) : h(harness) {
        Build(step);
    }

    void Build(bool step = true) {
        root = engine::GameObject::Create("PlayerData");
        auto* manager = root->AddComponent<Persistence::Data::ContextManager>();
        context = root->AddComponent<Persistence::Data::JsonDataContext>();
        manager->dataContext = context;
        repository = root->AddComponent<Kelvane::PlayerProfile::PlayerRepository>();
        inventory = root->AddComponent<InventorySystem::InventoryManager>();
        assets = root->AddComponent<Kelvane::AssetsManager>();
        roster = root->AddComponent<Kelvane::PlayerDataManager>();
        login = root->AddComponent<Kelvane::PlayerProfile::PlayerLogin>();
        if (step) h.Step();
    }

    // Ends this run and starts a new one on the same files.
    void Restart(bool step = true) {
        engine::GameObject::Destroy(root);
        h.Step();
        engine::Preferences::Save();
        engine::Preferences::ResetForTests();
        engine::Device::ResetForTests();
        Build(step);
    }

    std::shared_ptr<Profile::Player> Player() const { return repository->player; }
};

} // namespace testing_support
