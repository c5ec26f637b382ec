#include "profile/PlayerLogin.h"

#include "economy/InventoryManager.h"
#include "platform/core/DataPaths.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Preferences.h"
#include "profile/PlayerRepository.h"

#include <nlohmann/json.hpp>

namespace Kelvane::PlayerProfile {

namespace {

std::string NewPlayerName() {
    return "User_" + std::to_string(engine::Random::Range(10001, 99999));
}

// The device's identifier is kept in a file of the data folder; when that file was lost or damaged
// the device gets a new identifier while the stored player id still names the player's record.
// That record is this player's: it takes the new identifier instead of a new player starting from
// nothing. Null when the stored player id names no record.
std::shared_ptr<Profile::Player> AdoptStoredPlayer(PlayerRepository& repository, const std::string& id) {
    const std::string stored = PlayerRepository::PlayerId();
    if (stored.empty() || stored == id) return nullptr;
    std::shared_ptr<Profile::Player> record = repository.GetById(stored);
    if (!record) return nullptr;
    engine::Log::Warn(
        "login: this device's identifier changed from {} to {}; the player {} keeps their record", stored, id,
        record->name);
    record->id = id;
    record->deviceId = id;
    repository.UpdatePlayerData(record);
    return record;
}

} // namespace

std::shared_ptr<Profile::Player> PlayerLogin::BuiltInTemplate() {
    auto p = std::make_shared<Profile::Player>();
    p->level = 1;
    p->currency.SetAmount(CurrencyType::COIN, kStartingCoins);
    return p;
}

std::string PlayerLogin::DefaultTemplatePath() {
    return engine::DataPaths::Assets() + "/content/player_template.json";
}

bool PlayerLogin::LoadTemplate(const std::string& path) {
    std::optional<std::string> text = engine::AtomicFile::Read(path);
    nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false)
                            : nlohmann::json(nlohmann::json::value_t::discarded);
    if (j.is_object()) {
        if (!j.contains("id")) j["id"] = "template";
        auto p = std::make_shared<Profile::Player>();
        int problems = 0;
        if (Profile::ReadPlayer(j, *p, problems)) {
            _playerDefault = std::move(p);
            return problems == 0;
        }
    }
    engine::Log::Error("player template {} could not be used; new players start with {} coins", path,
                       kStartingCoins);
    _playerDefault = BuiltInTemplate();
    return false;
}

void PlayerLogin::Awake() {
    if (!_playerDefault) LoadTemplate();
}

void PlayerLogin::Start() {
    LoginWithDeviceId();
}

bool PlayerLogin::LoginWithDeviceId() {
    PlayerRepository* repository = PlayerRepository::Instance;
    if (!repository) {
        engine::Log::Error("login: there is no player store");
        return false;
    }
    const std::string id = engine::Device::UniqueIdentifier();
    repository->Load(id);

    std::shared_ptr<Profile::Player> record = repository->GetById(id);
    if (!record) record = AdoptStoredPlayer(*repository, id);
    if (!record) {
        auto made = (_playerDefault ? _playerDefault : BuiltInTemplate())->Clone();
        made->id = id;
        made->name = NewPlayerName();
        made->deviceId = id;
        if (made->playerInventory->itemData.empty())
            if (auto* inventory = InventorySystem::InventoryManager::Instance)
                made->playerInventory = inventory->GetDefaultData();
        repository->UpdatePlayerData(made);
    } else {
        if (repository->player != record) {
            // The document has this device's record, but the stored player id does not name it:
            // this device's record is the player. With no stored id at all the last run ended
            // between saving the new record and storing its id, which is no fault of any file.
            if (PlayerRepository::PlayerId().empty())
                engine::Log::Info("login: finishing the first start on this device");
            else
                engine::Log::Warn("login: the stored player id did not name this device's record; using it");
            repository->player = record;
        }
        if (record->name.empty()) {
            record->name = NewPlayerName();
            engine::Log::Warn("login: the player had no name; named {}", record->name);
            repository->UpdatePlayerData();
        }
    }
    PlayerRepository::SetPlayerId(id);
    engine::Preferences::Save();
    loggedIn_ = true;
    repository->OnLoadData();
    return true;
}

} // namespace Kelvane::PlayerProfile
