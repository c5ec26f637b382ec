#pragma once
// The saved form of an unfinished match against the computer or between players on one device:
// the configuration, the counters and clocks of the match, and every seat and pawn.
//
// JSON form: one object whose members are the field names below; nested records as objects,
// lists as arrays, enumerations by member name. Reading is strict about what is there and lenient
// about what is not: a member missing (a save written by an older build) keeps its default, but a
// member of the wrong type, an unknown enumeration name or a match that cannot be played (unknown
// board, seats or pawns that do not add up) makes the whole save unusable: Read says why, and
// nothing of it is used.
#include "match/DiceRecord.h"
#include "match/MatchTypes.h"
#include "match/SelectionData.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Kelvane::GamePlay {

class Player;

class GameplayPawnData {
public:
    bool isDeath = true;    // in its house
    int pointIndex = -1;    // point on its path; -1 in the house
    int moveCount = 0;      // steps of the move under way
    int totalMoveCount = 0; // index of the last point of its path
    int index = 0;          // number within its seat
    PawnColor pawnColor = PawnColor::NONE;

    bool operator==(const GameplayPawnData&) const = default;
};

class GameplayPlayerData {
public:
    std::string playerName;
    int playerIndex = 0; // creation order; 0 is the local player
    bool isQuickMode = false;
    bool isBattleMode = false;
    bool isWinner = false;
    PawnColor pawnColor = PawnColor::NONE;
    PlayerPosition playerPosition = PlayerPosition::NONE;
    PlayerGroup playerGroup = PlayerGroup::NONE;
    int pawnKillCount = 0;
    bool AI = false;
    float completePercent = 0;
    int sixDiceCount = 0;
    int extraTurnCount = 0;
    int notSixDiceCount = 0;
    int winPosition = -1;
    int teamWinPosition = -1;
    std::vector<GameplayPawnData> allPawns;
    std::vector<int> currentPawns; // numbers of the pawns still in play, in the seat's order

    bool operator==(const GameplayPlayerData&) const = default;
};

// The match manager's state a save is made from and restored into. The seats are the match's own
// objects; restoring changes them in place and rebuilds the lists.
struct GameplayState {
    std::shared_ptr<SelectionData> selectionData;
    int battleMarchTime = 0;
    float playTime = 0;
    int turnRound = 0;
    PawnColor winColor = PawnColor::NONE;
    int currentPlayerIndex = 0;
    std::vector<Player*> allPlayers;    // creation order
    std::vector<Player*> activePlayers; // turn order, still playing
    std::vector<Player*> playerWinners; // finishing order
    std::vector<PlayerGroup> groupWinners;
    std::vector<PlayerGroup> playerGroups;
    DiceRecord diceRecord; // every roll so far, by seat colour
};

class GameplaySaveData {
public:
    PlayerType playerType = PlayerType::NONE;
    SelectionData selectionData{0, PawnColor::NONE};
    int battleMarchTime = 0;
    float playTime = 0;
    int turnRound = 0;
    PawnColor winColor = PawnColor::NONE;
    int currentPlayerIndex = 0;
    std::vector<GameplayPlayerData> allPlayers;
    std::vector<int> activePlayersIndex;
    std::vector<int> playerWinnersIndex;
    std::vector<PlayerGroup> groupWinners;
    std::vector<PlayerGroup> playerGroups;
    // Every roll so far, by seat colour (the game-over screen shows it). Empty in older saves.
    DiceRecord diceRecord;

    bool operator==(const GameplaySaveData&) const = default;

    // Every field zero or empty (what a deleted save leaves in memory).
    void Clear() { *this = GameplaySaveData(); }
    // A record with a configuration worth resuming.
    bool HasMatch() const { return playerType != PlayerType::NONE && selectionData.playerCount >= 2; }

    // The record of a match as it stands.
    static GameplaySaveData From(const GameplayState& state, PlayerType playerType);
    // Puts the saved position onto a match built from the same configuration: every seat and pawn
    // found by its number takes its saved state (pawns placed without animation), and the lists
    // of the state are rebuilt. Seats, pawns and numbers without a counterpart are skipped.
    void ApplyTo(GameplayState& state) const;

    // Why this record cannot be resumed, or nothing when it can.
    std::optional<std::string> Problem() const;

    // A record from its JSON form; nothing, with `problem` saying why, when it is unusable.
    static std::optional<GameplaySaveData> Read(const nlohmann::json& j, std::string& problem);
};

void to_json(nlohmann::json& j, const GameplayPawnData& pawn);
void to_json(nlohmann::json& j, const GameplayPlayerData& player);
void to_json(nlohmann::json& j, const GameplaySaveData& data);

} // namespace Kelvane::GamePlay
