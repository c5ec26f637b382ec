#pragma once
// The saved matches: one per kind (against the computer, pass-and-play), written after every
// completed turn and offered for resuming from the lobby.
//
// Saves go through the save-file helper, whose writes are crash-safe (a killed game leaves the old
// save or the new one, never a mix). A save that cannot be used (damaged JSON, a wrong-typed member,
// a match no board fits) is set aside next to the original, reported, and treated as absent.
#include "match/SelectionData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "results/GameplaySaveData.h"

#include <functional>
#include <memory>
#include <string>

namespace Kelvane::GamePlay {

class GameplaySaveManager : public engine::Service<GameplaySaveManager> {
public:
    // The running match as the store sees it: read for a save, written back by a resume.
    struct MatchLink {
        std::function<GameplayState()> read;
        std::function<void(const GameplayState&)> write;
        PlayerType playerType = PlayerType::NONE;
    };

    GameplaySaveData saveData;    // the one last written, or the one chosen for a resume
    GameplaySaveData pvpSaveData; // as read from storage
    GameplaySaveData compterSaveData;
    bool gameLoadActive = false;

    // Starts a match from a configuration (the lobby's match start); set by the lobby while it lives.
    static inline std::function<void(std::shared_ptr<SelectionData>)> StartMatch;
    // A save was found unusable and set aside (the text says why).
    static inline engine::Event<PlayerType, const std::string&> OnSaveUnreadable;

    static std::string GetDataKey(PlayerType playerType);

    // Reads both kinds from storage into the cached records.
    void LoadData();
    // True when storage holds a usable save of that kind (an unusable one is set aside here).
    bool LoadActive(PlayerType playerType);
    // Makes the stored save of that kind the current record.
    void LoadData(PlayerType playerType);
    // Resumes the saved match of that kind: hands its configuration to StartMatch and restores the
    // position once the match has been built (SetGameplayManager).
    void LoadGame(PlayerType playerType);
    // The match has been set up; a pending resume is applied to it now.
    void SetGameplayManager(MatchLink link);
    // Writes the running match (after each completed turn). False when nothing could be written.
    bool SaveData();
    // The match of that kind has ended: forget and delete its save.
    void DeleteData(PlayerType playerType);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The stored save of a kind, or nothing (missing or set aside).
    std::optional<GameplaySaveData> Read(PlayerType playerType);
    GameplaySaveData& Cached(PlayerType playerType) {
        return playerType == PlayerType::PVP ? pvpSaveData : compterSaveData;
    }
    void UpdateData();

    MatchLink match_;
};

} // namespace Kelvane::GamePlay
