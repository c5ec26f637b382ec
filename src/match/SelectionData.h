#pragma once
// The complete configuration of one match: made by the selection menu, kept by the match manager
// for the whole match (and again for a replay) and written into a saved match.
//
// One configuration is shared, never copied: hand it around as std::shared_ptr<SelectionData>.
// The field names are part of the saved-match format (see to_json / from_json below).
#include "match/ComputerLevel.h"
#include "match/MatchTypes.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <utility>
#include <vector>

namespace Kelvane {

class SelectionData {
public:
    // A name typed for a pass-and-play seat; the match looks it up by the seat's colour.
    class SelectionPlayer {
    public:
        PawnColor color = PawnColor::NONE;
        std::string name;

        SelectionPlayer() = default;
        SelectionPlayer(PawnColor _color, std::string _name) : color(_color), name(std::move(_name)) {}
        bool operator==(const SelectionPlayer&) const = default;
    };

    int playerCount;             // number of seats, 2 to 6
    int pawnCount;               // pawns per seat
    PawnColor pawnColor;         // colour chosen by the local player (seat 0)
    bool isTeam;                 // team-up mode (only meaningful for 4 or 6 seats)
    GameMode gameMode;           // mode of the match
    PlayerType playerType;       // kind of match
    int entryFeeAmount;          // coins paid to enter an ONLINE match
    bool loadLastGame;           // resume the saved match of this playerType instead of a new one
    std::vector<int> winAmounts; // coin prize by finishing rank; element 0 is first place
    std::vector<SelectionPlayer> selectionPlayers; // names typed for pass-and-play seats
    // Honest dice: a uniform die instead of the leaning dice source. Written only when set.
    bool fairDice = false;
    // How the computer seats of this match play. Written only when not NORMAL.
    GamePlay::ComputerLevel computerLevel = GamePlay::ComputerLevel::NORMAL;

    SelectionData(int _playerCount, PawnColor _pawnColor)
        : playerCount(_playerCount), pawnCount(4), pawnColor(_pawnColor), isTeam(false),
          gameMode(GameMode::CLASSIC), playerType(PlayerType::COMPUTER), entryFeeAmount(0),
          loadLastGame(false) {}

    bool operator==(const SelectionData&) const = default;
};

// JSON form: an object with the field names above; enumerations by member name; selectionPlayers
// as objects {"color", "name"}.
// Reading never throws. A missing or wrong-typed field keeps the value it had (for a fresh object:
// the constructor default; playerCount and pawnColor, which the constructor takes as arguments,
// read as 0 and NONE when missing), and an enumeration name that is not known reads as NONE.
// Every problem is written to the log as a warning.
void to_json(nlohmann::json& j, const SelectionData& data);
void to_json(nlohmann::json& j, const SelectionData::SelectionPlayer& player);
void from_json(const nlohmann::json& j, SelectionData& data);
void from_json(const nlohmann::json& j, SelectionData::SelectionPlayer& player);

// A configuration read from a document (anything, even not an object), as described above.
SelectionData SelectionDataFromJson(const nlohmann::json& j);

} // namespace Kelvane

namespace nlohmann {
// SelectionData has no default constructor, so j.get<SelectionData>() goes through here.
template <> struct adl_serializer<Kelvane::SelectionData> {
    static Kelvane::SelectionData from_json(const json& j) { return Kelvane::SelectionDataFromJson(j); }
    static void from_json(const json& j, Kelvane::SelectionData& data) { Kelvane::from_json(j, data); }
    static void to_json(json& j, const Kelvane::SelectionData& data) { Kelvane::to_json(j, data); }
};
} // namespace nlohmann
