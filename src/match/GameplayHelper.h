#pragma once
// The match's helper in the board scene: the length of a BATTLE match by number of seats, and the
// dice source (static). The connection watch of online matches joins it with the match scene.
//
// The dice source: the number a roll shows is chosen before the dice animation starts, and it is
// not a fair die. It leans towards a six after a dry spell, towards captures and exact home
// arrivals, and away from capturing pawns of the favoured colour. Every draw goes through
// engine::Random, one draw per choice; the order is written next to GetRemoteDiceNumber.
#include "match/BattleMarchData.h"
#include "match/MatchTypes.h"
#include "match/SelectionData.h"
#include "platform/core/Component.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace Kelvane::GamePlay {

class Player;

// Content of the helper. (The lobby's part of this content is not read by the match.)
struct GameplayHelperData {
    BattleMarchData battleMarchData;

    bool operator==(const GameplayHelperData&) const = default;
};

// JSON form {"battleMarchData": {...}}. Reading never throws; what cannot be used keeps its value
// and is logged.
void to_json(nlohmann::json& j, const GameplayHelperData& data);
void from_json(const nlohmann::json& j, GameplayHelperData& data);

class GameplayHelper : public engine::Service<GameplayHelper> {
public:
    GameplayHelperData data;
    bool internetCheckActive = false; // the connection watch reacts to connection changes
    std::string jsonLogData;          // data as JSON text, written by JSON_LOG()

    // Minutes of a BATTLE match with that many seats: 2 to 6 from the table, 0 for any other count.
    int GetMatchTime(int playerCount) const { return data.battleMarchData.GetMatchTime(playerCount); }
    // Writes data as JSON text into jsonLogData (for inspection) and the debug log.
    void JSON_LOG();

    // The number of the current roll of currentPlayer, 1 to 6: a fair die when the match asked for
    // one (selectionData.fairDice), otherwise GetRemoteDiceNumber.
    static int GetDiceNumber(Player* currentPlayer, PawnColor winColor, const SelectionData& selectionData);
    static int GetRemoteDiceNumber(Player* currentPlayer, PawnColor winColor,
                                   const SelectionData& selectionData);
    // A uniform die from the engine's random generator: one draw.
    static int GetFairDiceNumber();
};

} // namespace Kelvane::GamePlay
