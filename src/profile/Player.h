#pragma once
// The player document: the local player's lasting data (name, statistics, items, coins), one
// record per player id, all in one JSON file (see JsonDataContext).
#include "economy/CurrencyData.h"
#include "economy/InventorySaveData.h"
#include "profile/Base.h"
#include "profile/GameplayInfo.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Profile {

class PlayHistory {
public:
    int position = 0;
    int totalPlayer = 0;
    std::string gameMode;
    bool winStatus = false;
    int coin = 0;
    bool operator==(const PlayHistory&) const = default;
};

class Player : public Persistence::Data::Base {
public:
    std::string name;             // display name
    int profilePictureIndex = -1; // not changed by the game
    int currentXp = 0;
    int level = 0;
    int currentLevelXp = 0;
    std::string deviceId;
    GameplayInfo gameplayInfo;
    std::vector<PlayHistory> playHistories;
    // Shared with the inventory model while the game runs; never null in a record read or made here.
    std::shared_ptr<InventorySystem::InventorySaveData> playerInventory =
        std::make_shared<InventorySystem::InventorySaveData>();
    Kelvane::CurrencyData currency;

    // A copy that shares nothing with this record (the saved inventory is copied too).
    std::shared_ptr<Player> Clone() const;

    // Stored numbers are held to these ranges when read; the coin relay keeps balances within them.
    static constexpr int kMaxCoins = 1'000'000'000;
    static constexpr int kMaxProgress = 1'000'000'000; // experience and level values
    // A stored name longer than the name field allows (UTF-16 units, as the field counts) is cut.
    static constexpr size_t kMaxNameLength = 10;
};

class GameData {
public:
    std::vector<std::shared_ptr<Player>> players;
};

void to_json(nlohmann::json& j, const PlayHistory& history);
void to_json(nlohmann::json& j, const Player& player);
void to_json(nlohmann::json& j, const GameData& data);

// Reads one player record; never throws. False (logged) when it has no usable id. Every other
// problem takes a safe value and is logged: a field of the wrong type or missing takes its new-player
// value, a number out of range is clamped (a balance to 0 ... kMaxCoins), a name with invalid UTF-8
// is repaired and one beyond kMaxNameLength cut, an unknown enumeration name reads as NONE. `problems` counts
// them (nested records of others count through the log's warning counter in ReadGameData).
bool ReadPlayer(const nlohmann::json& j, Player& player, int& problems);

// The outcome of reading a whole document.
struct DocumentRead {
    enum class Status {
        Good,     // read as it was written
        Damaged,  // usable, but some values were repaired (see the log)
        Unusable, // not a document at all: the root is not an object holding a "players" list
    };
    Status status = Status::Unusable;
    int problems = 0;
    std::string why; // for Unusable
};
DocumentRead ReadGameData(const nlohmann::json& j, GameData& data);

} // namespace Profile
