/*
 * Keeps the current player in step with the data context: each change is put back into the record
 * list by id and the whole document is written at once. Save passes the outcome to SaveStatus, and
 * a failure leaves a pending mark that a timed retry, a pause or a quit picks up. The context is
 * taken from the context manager by Start or Load, whichever runs first.
 */
#include "profile/PlayerRepository.h"

#include "platform/core/Log.h"
#include "platform/storage/Preferences.h"
#include "profile/JsonDataContext.h"
#include "profile/SaveStatus.h"

namespace Kelvane::PlayerProfile {

PlayerRepository* PlayerRepository::Instance = nullptr;

PlayerRepository::PlayerRepository() {
    Instance = this;
}

PlayerRepository::~PlayerRepository() {
    if (Instance == this) Instance = nullptr;
}

std::string PlayerRepository::PlayerId() {
    return engine::Preferences::GetString(kPlayerIdKey, "");
}

void PlayerRepository::SetPlayerId(const std::string& id) {
    engine::Preferences::SetString(kPlayerIdKey, id);
}

// Keeps a context that is already set. False means the manager had none to give yet; a later Load
// tries again.
bool PlayerRepository::TakeContext() {
    if (context) return true;
    if (auto* manager = Persistence::Data::ContextManager::Instance) context = manager->dataContext;
    return bool(context);
}

void PlayerRepository::Start() {
    TakeContext();
    // The preferences hold progress too (the player id, the daily bonus): their failed writes are
    // shown like the document's.
    Profile::SaveStatus::WatchPreferences();
}

bool PlayerRepository::Load(const std::string& id) {
    TakeContext();
    const bool ok = Repository::Load(id);
    // Runs even when the read failed, so a record already in memory can still become current. With
    // no matching record `player` keeps its earlier value.
    if (auto record = GetById(PlayerId())) player = record;
    return ok;
}

std::shared_ptr<InventorySystem::InventorySaveData> PlayerRepository::GetInventorySaveData() const {
    return player ? player->playerInventory : nullptr;
}

bool PlayerRepository::UpdatePlayerData(std::shared_ptr<Profile::Player> record) {
    if (!record) return false;
    player = std::move(record);
    Modify(player);
    engine::Log::Info("UpdatePlayerData : {}", player->name);
    return Save();
}

bool PlayerRepository::UpdatePlayerData() {
    if (!player) {
        engine::Log::Warn("player store: no current player to save");
        return false;
    }
    Modify(player);
    return Save();
}

bool PlayerRepository::InventoryUpdate(std::shared_ptr<InventorySystem::InventorySaveData> data) {
    if (!player) {
        engine::Log::Warn("player store: no current player to give the inventory to");
        return false;
    }
    // Null becomes an empty inventory, so this call never leaves the record without one.
    player->playerInventory = data ? std::move(data) : std::make_shared<InventorySystem::InventorySaveData>();
    Modify(player);
    return Save();
}

bool PlayerRepository::Save() {
    if (Repository::Save()) {
        savePending_ = false;
        Profile::SaveStatus::ReportSuccess();
        return true;
    }
    savePending_ = true;
    std::string why = "the player's file could not be written";
    // Only the JSON context can name the cause; with another kind, or an empty error, the general
    // wording stays.
    if (auto* json = dynamic_cast<Persistence::Data::JsonDataContext*>(context.Get());
        json && !json->SaveError().empty())
        why = json->SaveError();
    Profile::SaveStatus::ReportFailure(why);
    // One timer at a time: further failures within the 3 seconds share the retry already queued.
    if (!retryScheduled_) {
        retryScheduled_ = true;
        Invoke([this] { Retry(); }, kRetrySeconds, /*unscaled=*/true);
    }
    return false;
}

void PlayerRepository::Retry() {
    // Cleared before saving so that another failure can queue the next retry. If a save worked in
    // the meantime, nothing is written.
    retryScheduled_ = false;
    if (savePending_) Save();
}

void PlayerRepository::OnApplicationPause(bool paused) {
    if (paused && savePending_) Save();
}

void PlayerRepository::OnApplicationQuit() {
    if (savePending_) Save();
}

void PlayerRepository::OnLoadData() {
    OnProfileLoad.Invoke(PlayerId());
}

} // namespace Kelvane::PlayerProfile
