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
#include "platform/core/Event.h"

#include <functional>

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

    // The connection watch of ONLINE matches. The connectivity checker publishes its state through
    // the two seams below (its last state, and an event on every change); without a checker the
    // connection counts as available.
    static inline std::function<bool()> ConnectionState;
    static engine::Event<bool> ConnectionChanged;
    // What the "Lobby" button of the offline dialog opens (the scene flow plugs in here).
    static inline std::function<void()> OpenLobby;
    // The checker's last state; when false, the toast "Internet Not Available ! " is shown too.
    static bool ConnectionAvailable();
    void InternetCheck(bool active) { internetCheckActive = active; }
    // Ignored unless the watch is on: offline shows the dialog "OFFLINE" (Lobby / Retry), online
    // hides it again.
    void OnConnectionEvent(bool connected);

    // The number of the current roll of currentPlayer, 1 to 6: a fair die when the match asked for
    // one (selectionData.fairDice), otherwise GetRemoteDiceNumber.
    static int GetDiceNumber(Player* currentPlayer, PawnColor winColor, const SelectionData& selectionData);
    static int GetRemoteDiceNumber(Player* currentPlayer, PawnColor winColor,
                                   const SelectionData& selectionData);
    // A uniform die from the engine's random generator: one draw.
    static int GetFairDiceNumber();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Subscription connection_;
};

} // namespace Kelvane::GamePlay
