/*
 * Keeps one resumable match per kind in storage and carries a resume across the building of a new
 * match. LoadGame reads the save into saveData, raises gameLoadActive and calls StartMatch;
 * SetGameplayManager then receives the link to the running match, lowers the flag and writes the
 * saved position into it. Saving goes the other way, from the link through saveData and the cached
 * record to the save file. Both directions go through match_, so nothing is saved or restored
 * before a link is set.
 */
#include "results/GameplaySaveManager.h"

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/SaveFile.h"
#include "shell/ToastMessage.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace Kelvane::GamePlay {

namespace {
// Cached() maps every kind but PVP to the computer's record, so LoadActive, SaveData and
// DeleteData ask here first; otherwise another kind would overwrite that record.
bool Saved(PlayerType t) {
    return t == PlayerType::COMPUTER || t == PlayerType::PVP;
}
} // namespace

std::string GameplaySaveManager::GetDataKey(PlayerType playerType) {
    std::string name = ToString(playerType);
    // The lambda takes an unsigned char because tolower is undefined for negative values.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return "game_play_data_" + name;
}

void GameplaySaveManager::Awake() {
    LoadData();
}

void GameplaySaveManager::OnDestroy() {
    match_ = {};
}

std::optional<GameplaySaveData> GameplaySaveManager::Read(PlayerType playerType) {
    const std::string key = GetDataKey(playerType);
    if (!engine::SaveFile::Exists(key)) return std::nullopt;
    std::optional<nlohmann::json> j = engine::SaveFile::Load(key); // damaged JSON is set aside there
    // This text stands when Load returned nothing; a later check that fails replaces it.
    std::string problem = "it is not valid JSON";
    std::optional<GameplaySaveData> data;
    if (j) data = GameplaySaveData::Read(*j, problem);
    // A well-formed save under the wrong key is refused too, so a match is never cached as the
    // other kind.
    if (data && data->playerType != playerType) {
        problem = fmt::format("it holds a {} match", ToString(data->playerType));
        data.reset();
    }
    if (data) return data;
    engine::Log::Warn("the saved {} match cannot be resumed: {}", ToString(playerType), problem);
    if (j)
        if (auto path = engine::SaveFile::PathFor(key))
            engine::AtomicFile::SetAside(*path, "saved match: " + problem);
    Common::ToastMessage::Show("Your saved game could not be read", {1, 0, 0, 1}, 2);
    OnSaveUnreadable.Invoke(playerType, problem);
    return std::nullopt;
}

void GameplaySaveManager::LoadData() {
    for (PlayerType type : {PlayerType::PVP, PlayerType::COMPUTER}) {
        std::optional<GameplaySaveData> data = Read(type);
        if (data)
            Cached(type) = std::move(*data);
        else
            Cached(type).playerType = PlayerType::NONE;
    }
}

bool GameplaySaveManager::LoadActive(PlayerType playerType) {
    if (!Saved(playerType)) return false;
    // Read again each time: the cache could be older than the save written last.
    std::optional<GameplaySaveData> data = Read(playerType);
    if (!data) {
        Cached(playerType).Clear();
        return false;
    }
    Cached(playerType) = std::move(*data);
    return true;
}

void GameplaySaveManager::LoadData(PlayerType playerType) {
    saveData = Cached(playerType);
}

void GameplaySaveManager::LoadGame(PlayerType playerType) {
    if (gameLoadActive) return;
    if (!LoadActive(playerType)) return;
    LoadData(playerType);
    if (!saveData.HasMatch()) return;
    if (!StartMatch) {
        engine::Log::Error("a saved match cannot be resumed: nothing starts matches");
        return;
    }
    // Raised before StartMatch, so a match that links itself during that call already finds the
    // resume pending.
    gameLoadActive = true;
    // The new match gets its own copy, so changing loadLastGame leaves saveData as it was read.
    auto selection = std::make_shared<SelectionData>(saveData.selectionData);
    selection->loadLastGame = false;
    StartMatch(selection);
}

void GameplaySaveManager::SetGameplayManager(MatchLink link) {
    match_ = std::move(link);
    if (!gameLoadActive) return;
    // Lowered before the position is applied, so a later match that links itself starts fresh.
    gameLoadActive = false;
    UpdateData();
}

void GameplaySaveManager::UpdateData() {
    if (!match_.read || !match_.write) return;
    // The saved values are laid over the state just read, so whatever ApplyTo leaves alone keeps
    // the value of the newly built match.
    GameplayState state = match_.read();
    saveData.ApplyTo(state);
    match_.write(state);
    // The position as it now stands, written as a save would be (the debug line lets a check
    // compare it with the save it came from).
    const GameplaySaveData now = GameplaySaveData::From(match_.read(), match_.playerType);
    engine::Log::Info("resumed the saved {} match at round {}, {} seats still playing",
                      ToString(now.playerType), now.turnRound, now.activePlayersIndex.size());
    engine::Log::Debug("resumed position: {}", nlohmann::json(now).dump());
}

bool GameplaySaveManager::SaveData() {
    if (!match_.read || !Saved(match_.playerType)) return false;
    saveData = GameplaySaveData::From(match_.read(), match_.playerType);
    // The cache is updated before the write, so it holds the new position even when Save returns
    // false.
    Cached(match_.playerType) = saveData;
    nlohmann::json j = saveData;
    return engine::SaveFile::Save(GetDataKey(match_.playerType), j);
}

void GameplaySaveManager::DeleteData(PlayerType playerType) {
    // The current record and a pending resume are dropped whichever kind is deleted.
    saveData.Clear();
    gameLoadActive = false;
    if (Saved(playerType)) Cached(playerType).Clear();
    const std::string key = GetDataKey(playerType);
    if (engine::SaveFile::Exists(key)) engine::SaveFile::Delete(key);
}

} // namespace Kelvane::GamePlay
