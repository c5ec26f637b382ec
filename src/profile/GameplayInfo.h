#pragma once
// The local player's match statistics, kept in the player document under "gameplayInfo": sixteen
// counters, updated from the match manager's start and end reports and shown as ten rows on the
// profile screen. (Not the match report Kelvane::GameplayInfo.)
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <utility>
#include <vector>

namespace Kelvane {
class GameplayInfo;
}

namespace Profile {

class GameplayInfo {
public:
    enum class UpdateType : int {
        NONE = 0,
        TOTAL_MATCH = 1,
        WIN_STREAK = 2,
        PAWNS_CAPTURED = 3,
        TEAM_MATCH = 4,
        TWO_PLAYERS_MATCH = 5,
        THREE_PLAYERS_MATCH = 6,
        FOUR_PLAYERS_MATCH = 7,
        FIVE_PLAYERS_MATCH = 8,
        SIX_PLAYERS_MATCH = 9,
    };

    // Label -> value text, in display order.
    using Rows = std::vector<std::pair<std::string, std::string>>;

    // One counter update. For a played/won pair: 0 counts a played match, a positive amount adds
    // that many wins, a negative amount does nothing. WIN_STREAK keeps the larger of the stored best
    // and `amount`; PAWNS_CAPTURED adds `amount`. Counters stay within the 32-bit range.
    void UpdateData(UpdateType updateType, int amount);

    // Applies one match report: the start report counts the match as played, the end report counts
    // a win (a loss adds nothing more); streak and captures are taken from both. Pass-and-play
    // matches, and reports without a configuration, are not counted. Returns whether anything was
    // applied, so the caller knows to save.
    bool GameInfoUpdate(const Kelvane::GameplayInfo& report);

    // Win rate in whole percent, truncated; 0 when either count is not positive.
    static int GetRate(int _total, int _win);

    // The ten display rows, built anew on every call.
    Rows Data() const;

    int totalPlayedMatch = 0;
    int totalWinMatch = 0;
    int bestWinStreak = 0;
    int pawnsCaptured = 0;
    int twoPlayerPlayedMatch = 0;
    int twoPlayerWin = 0;
    int threePlayerPlayedMatch = 0;
    int threePlayerWin = 0;
    int fourPlayerPlayedMatch = 0;
    int fourPlayerWin = 0;
    int fivePlayerPlayedMatch = 0;
    int fivePlayerWin = 0;
    int sixPlayerPlayedMatch = 0;
    int sixPlayerWin = 0;
    int teamPlayerPlayedMatch = 0;
    int teamPlayerWin = 0;

    bool operator==(const GameplayInfo&) const = default;

    // A stored counter above this is taken as damaged (no one plays a hundred million matches).
    static constexpr int kMaxStoredCount = 100'000'000;
};

// File form: an object with the sixteen counters under their field names. Reading never throws: a
// missing counter reads as 0; one that is not a whole number, negative or above kMaxStoredCount
// reads as 0 and is logged; anything that is not an object gives a fresh record.
void to_json(nlohmann::json& j, const GameplayInfo& info);
void from_json(const nlohmann::json& j, GameplayInfo& info);

} // namespace Profile
