/*
 * Turns a match configuration into JSON and back, field by field. On the way in, small helpers
 * each look up one key and touch their target only when the key is there, so whatever the object
 * held beforehand serves as the default. The two lists are instead replaced as a whole once the
 * document supplies an array. Problems go to the log and reading moves on to the next field, so
 * one bad value costs only itself.
 */
#include "match/SelectionData.h"

#include "platform/core/Log.h"
#include "platform/storage/WholeNumber.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace Kelvane {

namespace {

using nlohmann::json;

// `out` is both the fallback and the result: an absent key returns silently, a bad value logs the
// number being kept. Callers have already checked that `j` is an object.
void ReadInt(const json& j, const char* key, int& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (const auto n = engine::WholeNumber::ReadInt(*it))
        out = *n;
    else
        engine::Log::Warn("SelectionData: field '{}' is not a whole number; keeping {}", key, out);
}

void ReadBool(const json& j, const char* key, bool& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_boolean())
        out = it->get<bool>();
    else
        engine::Log::Warn("SelectionData: field '{}' is not true/false; keeping {}", key,
                          out ? "true" : "false");
}

// Works for an enumeration that has a NONE member and a ToString overload. A value of the wrong
// type leaves `out` alone, but an unknown name overwrites it with what the parser returns.
template <class E, class Parse> void ReadEnum(const json& j, const char* key, E& out, Parse parse) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_string()) {
        engine::Log::Warn("SelectionData: field '{}' is not a name; keeping {}", key, ToString(out));
        return;
    }
    // The string check above must come first, because get_ref throws on a type mismatch.
    const std::string& name = it->get_ref<const std::string&>();
    out = parse(name);
    // NONE is also a legal name, so the text is compared too: "NONE" passes quietly, while a
    // misspelt colour that parses to NONE is reported.
    if (out == E::NONE && name != "NONE")
        engine::Log::Warn("SelectionData: field '{}' has the unknown name '{}'; reading NONE", key, name);
}

} // namespace

void to_json(json& j, const SelectionData::SelectionPlayer& player) {
    j = json{{"color", ToString(player.color)}, {"name", player.name}};
}

void to_json(json& j, const SelectionData& data) {
    // Starting from an explicit array makes an empty list come out as []. A default json would
    // stay null, which from_json refuses as not a list.
    json players = json::array();
    for (const auto& p : data.selectionPlayers)
        players.push_back(p);
    j = json{{"playerCount", data.playerCount},       {"pawnCount", data.pawnCount},
             {"pawnColor", ToString(data.pawnColor)}, {"isTeam", data.isTeam},
             {"gameMode", ToString(data.gameMode)},   {"playerType", ToString(data.playerType)},
             {"entryFeeAmount", data.entryFeeAmount}, {"loadLastGame", data.loadLastGame},
             {"winAmounts", data.winAmounts},         {"selectionPlayers", std::move(players)}};
    // The later choices are left out at their defaults, so a match set up without them writes
    // exactly what earlier builds wrote.
    if (data.fairDice) j["fairDice"] = true;
    if (data.computerLevel != GamePlay::ComputerLevel::NORMAL)
        j["computerLevel"] = GamePlay::ToString(data.computerLevel);
}

// Colour and name are read independently, so a player with a bad name still keeps its colour.
void from_json(const json& j, SelectionData::SelectionPlayer& player) {
    if (!j.is_object()) {
        engine::Log::Warn("SelectionData: a selection player is not an object; ignoring it");
        return;
    }
    ReadEnum(j, "color", player.color, ParsePawnColor);
    auto it = j.find("name");
    if (it == j.end()) return;
    if (it->is_string())
        player.name = it->get<std::string>();
    else
        engine::Log::Warn("SelectionData: a selection player's name is not text; keeping '{}'", player.name);
}

void from_json(const json& j, SelectionData& data) {
    if (!j.is_object()) {
        engine::Log::Warn("SelectionData: the document is not an object; nothing read");
        return;
    }
    ReadInt(j, "playerCount", data.playerCount);
    ReadInt(j, "pawnCount", data.pawnCount);
    ReadEnum(j, "pawnColor", data.pawnColor, ParsePawnColor);
    ReadBool(j, "isTeam", data.isTeam);
    ReadEnum(j, "gameMode", data.gameMode, ParseGameMode);
    ReadEnum(j, "playerType", data.playerType, ParsePlayerType);
    ReadInt(j, "entryFeeAmount", data.entryFeeAmount);
    ReadBool(j, "loadLastGame", data.loadLastGame);
    ReadBool(j, "fairDice", data.fairDice);
    // ReadEnum does not fit here, since the fallback is NORMAL and not NONE. `ok` starts false and
    // only the parser can set it, so a non-string and an unknown name share one warning. Either
    // one resets a level set earlier, whereas a missing key keeps it.
    if (auto it = j.find("computerLevel"); it != j.end()) {
        bool ok = false;
        if (it->is_string())
            data.computerLevel = GamePlay::ParseComputerLevel(it->get_ref<const std::string&>(), &ok);
        if (!ok) {
            data.computerLevel = GamePlay::ComputerLevel::NORMAL;
            engine::Log::Warn(
                "SelectionData: field 'computerLevel' is not EASY, NORMAL or HARD; reading NORMAL");
        }
    }

    if (auto it = j.find("winAmounts"); it != j.end()) {
        if (it->is_array()) {
            // Cleared only once the value is known to be an array; otherwise the old prizes
            // survive.
            data.winAmounts.clear();
            for (const auto& v : *it) {
                // A bad entry wins nothing but keeps the ranks after it in place.
                if (const auto n = engine::WholeNumber::ReadInt(v))
                    data.winAmounts.push_back(*n);
                else {
                    engine::Log::Warn(
                        "SelectionData: a prize in 'winAmounts' is not a whole number; using 0");
                    // With 100, an unreadable entry and 25, the list becomes 100, 0, 25, so third
                    // place still gets 25.
                    data.winAmounts.push_back(0);
                }
            }
        } else {
            engine::Log::Warn("SelectionData: field 'winAmounts' is not a list; keeping it");
        }
    }

    if (auto it = j.find("selectionPlayers"); it != j.end()) {
        if (it->is_array()) {
            data.selectionPlayers.clear();
            for (const auto& v : *it) {
                // Checked here as well as in the player's from_json, which returns nothing:
                // without this, a bad entry would be added as a player with colour NONE and an
                // empty name. Dropping it shifts the later entries, which is harmless because
                // names are found by colour, not by position.
                if (!v.is_object()) {
                    engine::Log::Warn("SelectionData: a selection player is not an object; ignoring it");
                    continue;
                }
                SelectionData::SelectionPlayer p;
                from_json(v, p);
                data.selectionPlayers.push_back(std::move(p));
            }
        } else {
            engine::Log::Warn("SelectionData: field 'selectionPlayers' is not a list; keeping it");
        }
    }
}

// Reads into a fresh object, so no field of an earlier configuration can show through where the
// document is silent.
SelectionData SelectionDataFromJson(const json& j) {
    SelectionData data(0, PawnColor::NONE);
    from_json(j, data);
    return data;
}

} // namespace Kelvane
