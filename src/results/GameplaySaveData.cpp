/*
 * Carries a match between three forms: the live GameplayState, the plain GameplaySaveData record
 * and JSON. Saving goes through From and then to_json; loading goes through Read, which checks
 * types member by member and then calls Problem to check that the numbers fit together, and ends
 * in ApplyTo, which writes the record onto seats and pawns that already exist. During a read, one
 * problem string is shared by all Reader objects: once it holds text, further reads do nothing and
 * Read returns no record. Seats and pawns are linked by their numbers, not by pointers or list
 * positions.
 */
#include "results/GameplaySaveData.h"

#include "match/GameUtility.h"
#include "match/Pawn.h"
#include "match/Player.h"
#include "platform/core/Log.h"
#include "platform/storage/WholeNumber.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace Kelvane::GamePlay {

using nlohmann::json;

namespace {

// Reads members of one object; the first problem found makes the whole save unusable.
class Reader {
public:
    // Holds references to the object and to the problem string, so both must outlive the reader.
    // Readers of nested objects get the same string, which is how a fault deep in a pawn stops the
    // reading of the whole match.
    Reader(const json& object, std::string where, std::string& problem)
        : j_(object), where_(std::move(where)), problem_(problem) {
        if (!j_.is_object()) Fail("is not an object");
    }

    // Speaks for every reader on the same string, not just this one.
    bool ok() const { return problem_.empty(); }

    // As in the other typed reads, a missing key leaves `out` as it was, so the default from the
    // field's declaration stays.
    void Int(const char* key, int& out) {
        const json* v = Find(key);
        if (!v) return;
        if (!ReadInt(*v, out)) Fail(fmt::format("'{}' is not a whole number", key));
    }
    void Float(const char* key, float& out) {
        const json* v = Find(key);
        if (!v) return;
        // The type test comes first because get<double> throws on a value that is not a number.
        // The range test must precede the cast below, since converting a double beyond the float
        // range is undefined: 1e39 is refused, as the largest float is about 3.4e38.
        if (!v->is_number() || !std::isfinite(v->get<double>()) ||
            std::fabs(v->get<double>()) > double(std::numeric_limits<float>::max())) {
            Fail(fmt::format("'{}' is not a number", key));
            return;
        }
        out = float(v->get<double>());
    }
    void Bool(const char* key, bool& out) {
        const json* v = Find(key);
        if (!v) return;
        // Strict on purpose of the format: a 0 or 1 is refused, not converted.
        if (!v->is_boolean()) {
            Fail(fmt::format("'{}' is not true or false", key));
            return;
        }
        out = v->get<bool>();
    }
    void String(const char* key, std::string& out) {
        const json* v = Find(key);
        if (!v) return;
        if (!v->is_string()) {
            Fail(fmt::format("'{}' is not text", key));
            return;
        }
        out = v->get<std::string>();
    }
    // `E` needs a member NONE, which is also taken as the parser's sign for unknown text. So NONE
    // passes only if the text is exactly "NONE"; a misspelt name also parsed as NONE fails, and so
    // does a number.
    template <class E, class Parse> void Enum(const char* key, E& out, Parse parse) {
        const json* v = Find(key);
        if (!v) return;
        if (v->is_string()) {
            E value = parse(v->get_ref<const std::string&>());
            if (value != E::NONE || v->get_ref<const std::string&>() == "NONE") {
                out = value;
                return;
            }
        }
        Fail(fmt::format("'{}' is not a known name", key));
    }
    void IntList(const char* key, std::vector<int>& out) {
        const json* v = Find(key);
        if (!v) return;
        if (!v->is_array()) {
            Fail(fmt::format("'{}' is not a list", key));
            return;
        }
        // Cleared only once the value is known to be a list. On a bad item the list keeps what
        // came before it, [1, 2, "x"] leaving 1 and 2, so the result counts only while no problem
        // is recorded.
        out.clear();
        for (const json& item : *v) {
            int x = 0;
            if (!ReadInt(item, x)) {
                Fail(fmt::format("'{}' holds something that is not a whole number", key));
                return;
            }
            out.push_back(x);
        }
    }
    // Stricter than Enum: the text "NONE" is refused here too, because each entry has to name a
    // real team.
    void GroupList(const char* key, std::vector<PlayerGroup>& out) {
        const json* v = Find(key);
        if (!v) return;
        if (!v->is_array()) {
            Fail(fmt::format("'{}' is not a list", key));
            return;
        }
        out.clear();
        for (const json& item : *v) {
            PlayerGroup g =
                item.is_string() ? ParsePlayerGroup(item.get_ref<const std::string&>()) : PlayerGroup::NONE;
            if (g == PlayerGroup::NONE) {
                Fail(fmt::format("'{}' holds an unknown team", key));
                return;
            }
            out.push_back(g);
        }
    }
    // The array under `key` (null when missing), checked to be an array.
    const json* Array(const char* key) {
        // Null means missing, of the wrong type, or an earlier failure. A caller that must tell
        // these apart looks at the problem string, as Read does for the configuration.
        const json* v = Find(key);
        if (v && !v->is_array()) {
            Fail(fmt::format("'{}' is not a list", key));
            return nullptr;
        }
        return v;
    }
    const json* Object(const char* key) {
        const json* v = Find(key);
        if (v && !v->is_object()) {
            Fail(fmt::format("'{}' is not an object", key));
            return nullptr;
        }
        return v;
    }
    // Keeps the first message only, with the place in front, for example "seat 1 pawn 0 'index' is
    // not a whole number".
    void Fail(const std::string& what) {
        if (problem_.empty()) problem_ = fmt::format("{} {}", where_, what);
    }

private:
    // The gate for all reads: after a failure it finds nothing, so callers can list their members
    // without a check after each one. A key whose value is JSON null is still found, so it fails
    // the type test and does not count as missing. The pointer leads into the document and lasts
    // only as long as that does.
    const json* Find(const char* key) const {
        if (!ok() || !j_.is_object()) return nullptr;
        auto it = j_.find(key);
        return it == j_.end() ? nullptr : &*it;
    }
    // Writes `out` only on success, so a refused value never replaces the default.
    static bool ReadInt(const json& v, int& out) {
        const std::optional<int> n = engine::WholeNumber::ReadInt(v);
        if (n) out = *n;
        return n.has_value();
    }

    const json& j_;
    std::string where_;
    std::string& problem_;
};

// Checks types only. Whether the number and the point fit the match is decided in Problem, once
// the configuration is known as well.
void ReadPawn(const json& j, GameplayPawnData& pawn, const std::string& where, std::string& problem) {
    Reader r(j, where, problem);
    r.Bool("isDeath", pawn.isDeath);
    r.Int("pointIndex", pawn.pointIndex);
    r.Int("moveCount", pawn.moveCount);
    r.Int("totalMoveCount", pawn.totalMoveCount);
    r.Int("index", pawn.index);
    r.Enum("pawnColor", pawn.pawnColor, ParsePawnColor);
}

void ReadPlayer(const json& j, GameplayPlayerData& player, const std::string& where, std::string& problem) {
    Reader r(j, where, problem);
    r.String("playerName", player.playerName);
    r.Int("playerIndex", player.playerIndex);
    r.Bool("isQuickMode", player.isQuickMode);
    r.Bool("isBattleMode", player.isBattleMode);
    r.Bool("isWinner", player.isWinner);
    r.Enum("pawnColor", player.pawnColor, ParsePawnColor);
    r.Enum("playerPosition", player.playerPosition, ParsePlayerPosition);
    r.Enum("playerGroup", player.playerGroup, ParsePlayerGroup);
    r.Int("pawnKillCount", player.pawnKillCount);
    r.Bool("AI", player.AI);
    r.Float("completePercent", player.completePercent);
    r.Int("sixDiceCount", player.sixDiceCount);
    r.Int("extraTurnCount", player.extraTurnCount);
    r.Int("notSixDiceCount", player.notSixDiceCount);
    r.Int("winPosition", player.winPosition);
    r.Int("teamWinPosition", player.teamWinPosition);
    // Without this member the list stays empty, and Problem then refuses the seat because its pawn
    // count differs from the configuration's.
    if (const json* pawns = r.Array("allPawns")) {
        player.allPawns.clear();
        // Testing the problem string ends the loop at the first damaged pawn. That pawn is still
        // added, which does no harm, as Read then discards the whole record.
        for (size_t k = 0; k < pawns->size() && problem.empty(); ++k) {
            GameplayPawnData pawn;
            ReadPawn((*pawns)[k], pawn, fmt::format("{} pawn {}", where, k), problem);
            player.allPawns.push_back(pawn);
        }
    }
    r.IntList("currentPawns", player.currentPawns);
}

// The selection record is read strictly too: a damaged configuration would start another match.
void ReadSelection(const json& j, SelectionData& data, std::string& problem) {
    Reader r(j, "the match configuration", problem);
    // If the counts or the colour are missing, the 0 and NONE that the record starts with remain,
    // and Problem rejects them.
    r.Int("playerCount", data.playerCount);
    r.Int("pawnCount", data.pawnCount);
    r.Enum("pawnColor", data.pawnColor, ParsePawnColor);
    r.Bool("isTeam", data.isTeam);
    r.Enum("gameMode", data.gameMode, ParseGameMode);
    r.Enum("playerType", data.playerType, ParsePlayerType);
    r.Int("entryFeeAmount", data.entryFeeAmount);
    r.Bool("loadLastGame", data.loadLastGame);
    r.IntList("winAmounts", data.winAmounts);
    if (const json* players = r.Array("selectionPlayers")) {
        data.selectionPlayers.clear();
        for (const json& p : *players) {
            Reader pr(p, "a named seat of the configuration", problem);
            SelectionData::SelectionPlayer player;
            pr.Enum("color", player.color, ParsePawnColor);
            pr.String("name", player.name);
            // Leaves before a half-read seat is added; the caller sees the failure through the
            // shared string.
            if (!pr.ok()) return;
            data.selectionPlayers.push_back(player);
        }
    }
}

} // namespace

// The JSON library finds these overloads by argument type. The keys must match those in ReadPawn
// letter for letter: a key renamed on one side only counts as missing on loading, and the default
// is used without any message.
void to_json(json& j, const GameplayPawnData& pawn) {
    j = json{{"isDeath", pawn.isDeath},     {"pointIndex", pawn.pointIndex},
             {"moveCount", pawn.moveCount}, {"totalMoveCount", pawn.totalMoveCount},
             {"index", pawn.index},         {"pawnColor", ToString(pawn.pawnColor)}};
}

// Pairs with ReadPlayer in the same way. Enumerations go out as names, so ToString and the
// matching parse function must agree on each member; the pawn list goes through the overload
// above.
void to_json(json& j, const GameplayPlayerData& player) {
    j = json{{"playerName", player.playerName},
             {"playerIndex", player.playerIndex},
             {"isQuickMode", player.isQuickMode},
             {"isBattleMode", player.isBattleMode},
             {"isWinner", player.isWinner},
             {"pawnColor", ToString(player.pawnColor)},
             {"playerPosition", ToString(player.playerPosition)},
             {"playerGroup", ToString(player.playerGroup)},
             {"pawnKillCount", player.pawnKillCount},
             {"AI", player.AI},
             {"completePercent", player.completePercent},
             {"sixDiceCount", player.sixDiceCount},
             {"extraTurnCount", player.extraTurnCount},
             {"notSixDiceCount", player.notSixDiceCount},
             {"winPosition", player.winPosition},
             {"teamWinPosition", player.teamWinPosition},
             {"allPawns", player.allPawns},
             {"currentPawns", player.currentPawns}};
}

void to_json(json& j, const GameplaySaveData& data) {
    // The teams are turned into names by hand. By default the library writes an enumeration as its
    // number, which GroupList would refuse on loading.
    json groupWinners = json::array(), playerGroups = json::array();
    for (PlayerGroup g : data.groupWinners)
        groupWinners.push_back(ToString(g));
    for (PlayerGroup g : data.playerGroups)
        playerGroups.push_back(ToString(g));
    j = json{{"playerType", ToString(data.playerType)},
             {"selectionData", data.selectionData},
             {"battleMarchTime", data.battleMarchTime},
             {"playTime", data.playTime},
             {"turnRound", data.turnRound},
             {"winColor", ToString(data.winColor)},
             {"currentPlayerIndex", data.currentPlayerIndex},
             {"allPlayers", data.allPlayers},
             {"activePlayersIndex", data.activePlayersIndex},
             {"playerWinnersIndex", data.playerWinnersIndex},
             {"groupWinners", std::move(groupWinners)},
             {"playerGroups", std::move(playerGroups)},
             {"diceRecord", data.diceRecord.ToJson()}};
}

// Fills a fresh record from the document, then asks Problem whether it can be played. The caller
// gets either a complete record or nothing, with the reason in `problem`.
std::optional<GameplaySaveData> GameplaySaveData::Read(const json& j, std::string& problem) {
    // Text left from an earlier call would make the readers below skip everything.
    problem.clear();
    GameplaySaveData data;
    Reader r(j, "the saved match", problem);
    r.Enum("playerType", data.playerType, ParsePlayerType);
    if (const json* selection = r.Object("selectionData"))
        ReadSelection(*selection, data.selectionData, problem);
    else if (problem.empty())
        problem = "the saved match has no configuration";
    r.Int("battleMarchTime", data.battleMarchTime);
    r.Float("playTime", data.playTime);
    r.Int("turnRound", data.turnRound);
    r.Enum("winColor", data.winColor, ParsePawnColor);
    r.Int("currentPlayerIndex", data.currentPlayerIndex);
    if (const json* players = r.Array("allPlayers")) {
        // The index goes into the message, so "seat 2" is the position in the list, counted from
        // 0, and not the playerIndex.
        for (size_t i = 0; i < players->size() && problem.empty(); ++i) {
            GameplayPlayerData player;
            ReadPlayer((*players)[i], player, fmt::format("seat {}", i), problem);
            data.allPlayers.push_back(std::move(player));
        }
    }
    r.IntList("activePlayersIndex", data.activePlayersIndex);
    r.IntList("playerWinnersIndex", data.playerWinnersIndex);
    r.GroupList("groupWinners", data.groupWinners);
    r.GroupList("playerGroups", data.playerGroups);
    // A missing record is accepted and leaves the dice history empty.
    if (const json* dice = r.Object("diceRecord")) {
        data.diceRecord = DiceRecord::FromJson(*dice);
        // The reader skips what it cannot use; here anything skipped means a damaged save.
        if (data.diceRecord.ToJson() != *dice)
            r.Fail("'diceRecord' holds something that is not a count of faces");
    }
    // Only a record read without failure is checked, so a type error is reported as such and not
    // as a consequence of the defaults it left behind.
    if (problem.empty())
        if (auto why = data.Problem()) problem = *why;
    if (!problem.empty()) return std::nullopt;
    return data;
}

// The tests build on one another: first the configuration, then the seats against it, then the
// lists against the seats. The first mismatch is returned.
std::optional<std::string> GameplaySaveData::Problem() const {
    if (playerType != PlayerType::COMPUTER && playerType != PlayerType::PVP)
        return fmt::format("a {} match is never saved", ToString(playerType));
    const SelectionData& s = selectionData;
    // The board is looked up last, only for a configuration that has at least two seats, a colour
    // and a mode.
    if (s.playerCount < 2 || s.pawnColor == PawnColor::NONE || s.gameMode == GameMode::NONE ||
        GameUtility::GetBoardType(s) == BoardType::NONE)
        return fmt::format("no board fits its configuration ({} seats, {}, {})", s.playerCount,
                           ToString(s.pawnColor), ToString(s.gameMode));
    if (s.pawnCount < 1 || s.pawnCount > 4) return fmt::format("it has {} pawns a seat", s.pawnCount);
    if (int(allPlayers.size()) != s.playerCount)
        return fmt::format("it has {} seats for a match of {}", allPlayers.size(), s.playerCount);
    // The list length already equals playerCount, so distinct numbers from 0 to playerCount - 1
    // mean that each seat appears exactly once. With four seats 0, 2, 1, 3 passes in that order,
    // while 0, 1, 1, 3 stops at the second 1, because insert reports a duplicate.
    std::set<int> seats;
    for (const GameplayPlayerData& p : allPlayers) {
        if (p.playerIndex < 0 || p.playerIndex >= s.playerCount || !seats.insert(p.playerIndex).second)
            return fmt::format("seat number {} is out of place", p.playerIndex);
        if (int(p.allPawns.size()) != s.pawnCount)
            return fmt::format("seat {} has {} pawns instead of {}", p.playerIndex, p.allPawns.size(),
                               s.pawnCount);
        // -1 is the house and totalMoveCount the last point. The lower limit of 0 on that bound
        // covers a missing or negative path length: with totalMoveCount 0, points -1 and 0 pass
        // and 1 is refused.
        for (const GameplayPawnData& pawn : p.allPawns)
            if (pawn.index < 0 || pawn.index >= s.pawnCount || pawn.pointIndex < -1 ||
                pawn.pointIndex > std::max(pawn.totalMoveCount, 0))
                return fmt::format("a pawn of seat {} is off its path", p.playerIndex);
    }
    // Both lists hold seat numbers, so they are looked up in the set gathered above. An empty
    // winners list is fine; an empty list of active seats is refused next.
    for (const std::vector<int>* list : {&activePlayersIndex, &playerWinnersIndex})
        for (int i : *list)
            if (!seats.count(i)) return fmt::format("it names seat {}, which it does not have", i);
    if (activePlayersIndex.empty()) return std::string("no seat is left to play");
    // This is a position in activePlayersIndex, not a seat number. With active seats 0, 2, 3 the
    // value 2 means seat 3, and the value 3 is refused although a seat 3 exists.
    if (currentPlayerIndex < 0 || currentPlayerIndex >= int(activePlayersIndex.size()))
        return fmt::format("the next turn ({}) is not one of the seats still playing", currentPlayerIndex);
    return std::nullopt;
}

// Copies without checking; whether the result can be resumed is for Problem to say. Null seats and
// pawns are left out.
GameplaySaveData GameplaySaveData::From(const GameplayState& state, PlayerType type) {
    GameplaySaveData data;
    data.playerType = type;
    // Without a configuration the record keeps playerCount 0, so HasMatch is false and Problem
    // refuses it.
    if (state.selectionData) data.selectionData = *state.selectionData;
    data.battleMarchTime = state.battleMarchTime;
    data.playTime = state.playTime;
    data.turnRound = state.turnRound;
    data.winColor = state.winColor;
    data.currentPlayerIndex = state.currentPlayerIndex;
    for (const Player* seat : state.allPlayers) {
        if (!seat) continue;
        GameplayPlayerData p;
        p.playerName = seat->PlayerData.PlayerName();
        p.playerIndex = seat->PlayerIndex;
        p.isQuickMode = seat->isQuickMode;
        p.isBattleMode = seat->isBattleMode;
        p.isWinner = seat->isWinner;
        p.pawnColor = seat->PawnColor();
        p.playerPosition = seat->PlayerPosition();
        p.playerGroup = seat->PlayerGroup();
        p.pawnKillCount = seat->PawnKillCount();
        p.AI = seat->AI();
        p.completePercent = seat->CompletePercent();
        p.sixDiceCount = seat->sixDiceCount;
        p.extraTurnCount = seat->extraTurnCount;
        p.notSixDiceCount = seat->NotSixDiceCount;
        p.winPosition = seat->winPosition;
        p.teamWinPosition = seat->teamWinPosition;
        for (const Pawn* pawn : seat->allPawns) {
            if (!pawn) continue;
            // Filled by position, so the order must follow the field order of GameplayPawnData.
            // Swapping two of the whole numbers would still compile and save them under the wrong
            // keys.
            p.allPawns.push_back({pawn->IsDeath, pawn->PointIndex, pawn->MoveCount, pawn->TotalMoveCount,
                                  pawn->m_Index, pawn->m_PawnColor});
        }
        // Pointers mean nothing after a restart, so the pawn numbers are stored, in the seat's
        // order; ApplyTo turns them back into pointers.
        for (const Pawn* pawn : seat->currentPawns)
            if (pawn) p.currentPawns.push_back(pawn->m_Index);
        data.allPlayers.push_back(std::move(p));
    }
    // The same for seats. The order matters, since currentPlayerIndex counts along the active
    // list.
    for (const Player* seat : state.activePlayers)
        if (seat) data.activePlayersIndex.push_back(seat->PlayerIndex);
    for (const Player* seat : state.playerWinners)
        if (seat) data.playerWinnersIndex.push_back(seat->PlayerIndex);
    data.groupWinners = state.groupWinners;
    data.playerGroups = state.playerGroups;
    data.diceRecord = state.diceRecord;
    return data;
}

// Creates no seats or pawns: the state must already hold those of a match with the same
// configuration. Seats are restored first and the lists of seats afterwards.
void GameplaySaveData::ApplyTo(GameplayState& state) const {
    // An existing configuration is overwritten in place, so others who share the object see the
    // restored values too; a new one is made only when there is none.
    if (state.selectionData)
        *state.selectionData = selectionData;
    else
        state.selectionData = std::make_shared<SelectionData>(selectionData);
    state.battleMarchTime = battleMarchTime;
    state.playTime = playTime;
    state.currentPlayerIndex = currentPlayerIndex;
    state.turnRound = turnRound;
    state.winColor = winColor;

    auto seatByIndex = [&state](int index) -> Player* {
        for (Player* seat : state.allPlayers)
            if (seat && seat->PlayerIndex == index) return seat;
        return nullptr;
    };

    for (Player* seat : state.allPlayers) {
        if (!seat) continue;
        // Matched by number, so the saved order of the seats need not be that of the live list. A
        // seat without a record keeps its present state.
        auto record = std::find_if(allPlayers.begin(), allPlayers.end(), [seat](const GameplayPlayerData& p) {
            return p.playerIndex == seat->PlayerIndex;
        });
        if (record == allPlayers.end()) continue;
        seat->PlayerData.SetPlayerName(record->playerName);
        seat->SetPawnColor(record->pawnColor);
        seat->SetPlayerPosition(record->playerPosition);
        seat->isQuickMode = record->isQuickMode;
        seat->isBattleMode = record->isBattleMode;
        seat->SetPlayerGroup(record->playerGroup);
        seat->SetPawnKillCount(record->pawnKillCount);
        seat->SetAI(record->AI);
        seat->teamWinPosition = record->teamWinPosition;
        seat->sixDiceCount = record->sixDiceCount;
        seat->extraTurnCount = record->extraTurnCount;
        seat->NotSixDiceCount = record->notSixDiceCount;
        seat->winPosition = record->winPosition;
        seat->isWinner = record->isWinner;
        for (Pawn* pawn : seat->allPawns) {
            if (!pawn) continue;
            auto saved = std::find_if(record->allPawns.begin(), record->allPawns.end(),
                                      [pawn](const GameplayPawnData& p) { return p.index == pawn->m_Index; });
            if (saved == record->allPawns.end()) continue;
            pawn->TotalMoveCount = saved->totalMoveCount;
            pawn->SetPawnColor(saved->pawnColor);
            // A pawn saved on its way back to the house is put in the house: the walk ends there.
            pawn->ForceMove(saved->isDeath ? -1 : saved->pointIndex);
            // Set after ForceMove, so the saved flag stands whatever the move does to it.
            pawn->IsDeath = saved->isDeath;
            // The saved moveCount is not restored: a pawn saved at point 7 with a walk under way
            // stands on 7 and has no steps pending.
            pawn->MoveCount = 0;
        }
        // Rebuilt in the order of the saved numbers. A number without a pawn adds nothing, and the
        // break takes one pawn for each number.
        seat->currentPawns.clear();
        for (int number : record->currentPawns)
            for (Pawn* pawn : seat->allPawns)
                if (pawn && pawn->m_Index == number) {
                    seat->currentPawns.push_back(pawn);
                    break;
                }
        // Set last: the percent announces itself to the board labels.
        seat->SetCompletePercent(record->completePercent);
    }

    // Cleared first, so nothing of the previous position remains. Numbers without a live seat are
    // dropped, which can make these lists shorter than the saved ones.
    state.activePlayers.clear();
    for (int index : activePlayersIndex)
        if (Player* seat = seatByIndex(index)) state.activePlayers.push_back(seat);
    state.playerWinners.clear();
    for (int index : playerWinnersIndex)
        if (Player* seat = seatByIndex(index)) state.playerWinners.push_back(seat);
    state.playerGroups = playerGroups;
    state.groupWinners = groupWinners;
    state.diceRecord = diceRecord;
    // Covers such a shorter list. If seats 0, 1, 2 were active with the turn at position 2 and
    // seat 1 is not in the match, only two remain and the turn goes to position 0. An empty list
    // gives 0 as well.
    if (state.currentPlayerIndex >= int(state.activePlayers.size())) state.currentPlayerIndex = 0;
}

} // namespace Kelvane::GamePlay
