#pragma once
// The player records of the document, and the current player: the record of the stored player id
// ("playerId" preference). Every change to the player goes through UpdatePlayerData or
// InventoryUpdate, which save the whole document at once.
#include "platform/core/Event.h"
#include "profile/Repository.h"

#include <memory>
#include <string>

namespace Kelvane::PlayerProfile {

class PlayerRepository : public Persistence::Data::Repository<Profile::Player> {
public:
    static PlayerRepository* Instance;
    static constexpr const char* kPlayerIdKey = "playerId";

    PlayerRepository();
    ~PlayerRepository() override;

    std::shared_ptr<Profile::Player> player; // the current player, or null
    engine::Event<std::string> OnProfileLoad;

    // The "playerId" preference; empty when unset.
    static std::string PlayerId();
    static void SetPlayerId(const std::string& id);

    // Takes the context manager's data context when it has none, reads the document, and makes
    // the record of the stored player id the current player when there is one.
    bool Load(const std::string& id) override;

    std::shared_ptr<Profile::Player> GetPlayerData() const { return GetById(PlayerId()); }
    std::shared_ptr<InventorySystem::InventorySaveData> GetInventorySaveData() const;

    // Makes `record` the current player, stores it in the document and saves.
    bool UpdatePlayerData(std::shared_ptr<Profile::Player> record);
    // Stores the current player and saves.
    bool UpdatePlayerData();
    // Gives the current player this saved inventory, stores it and saves.
    bool InventoryUpdate(std::shared_ptr<InventorySystem::InventorySaveData> data);
    // Raises OnProfileLoad(PlayerId()).
    void OnLoadData();

    // Saves the document. A failed save keeps the change in memory, shows the player that progress
    // is not saved (SaveStatus) and is tried again every kRetrySeconds, and on pause and quit,
    // until a save works.
    bool Save() override;
    bool SavePending() const { return savePending_; }
    static constexpr float kRetrySeconds = 3;

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    bool TakeContext();
    void Retry();

    bool savePending_ = false;
    bool retryScheduled_ = false;
};

} // namespace Kelvane::PlayerProfile
