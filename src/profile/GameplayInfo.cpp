/*
 * Turns match reports into the player's stored counters, and the counters into display rows and
 * JSON. GameInfoUpdate reduces a report to one signed amount and passes it to UpdateData for each
 * statistic the match belongs to; UpdateData finds the counters through PairOf and adds with
 * saturation. The start report raises the played counters and the end report only the win
 * counters, so both have to be applied for wins and matches to agree. The JSON functions walk one
 * shared table of fields, which keeps reading and writing in step.
 */
#include "profile/GameplayInfo.h"

#include "match/GameplayInfo.h"
#include "platform/core/Log.h"
#include "platform/storage/WholeNumber.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace Profile {

namespace {

using Counter = int GameplayInfo::*;

// Both to_json and from_json loop over this table, so a counter without an entry is neither saved
// nor restored. Changing a name makes values stored under the old one read as missing, which gives
// 0.
struct Field {
    const char* name;
    Counter member;
};

// Every stored counter, under its file name.
constexpr Field kFields[] = {
    {"totalPlayedMatch", &GameplayInfo::totalPlayedMatch},
    {"totalWinMatch", &GameplayInfo::totalWinMatch},
    {"bestWinStreak", &GameplayInfo::bestWinStreak},
    {"pawnsCaptured", &GameplayInfo::pawnsCaptured},
    {"twoPlayerPlayedMatch", &GameplayInfo::twoPlayerPlayedMatch},
    {"twoPlayerWin", &GameplayInfo::twoPlayerWin},
    {"threePlayerPlayedMatch", &GameplayInfo::threePlayerPlayedMatch},
    {"threePlayerWin", &GameplayInfo::threePlayerWin},
    {"fourPlayerPlayedMatch", &GameplayInfo::fourPlayerPlayedMatch},
    {"fourPlayerWin", &GameplayInfo::fourPlayerWin},
    {"fivePlayerPlayedMatch", &GameplayInfo::fivePlayerPlayedMatch},
    {"fivePlayerWin", &GameplayInfo::fivePlayerWin},
    {"sixPlayerPlayedMatch", &GameplayInfo::sixPlayerPlayedMatch},
    {"sixPlayerWin", &GameplayInfo::sixPlayerWin},
    {"teamPlayerPlayedMatch", &GameplayInfo::teamPlayerPlayedMatch},
    {"teamPlayerWin", &GameplayInfo::teamPlayerWin},
};

// Pointers to members rather than to values, so PairOf needs no object and UpdateData applies the
// result to its own counters.
struct Pair {
    Counter played;
    Counter won;
};

// The played/won fields a pair update names; both null for the other types.
Pair PairOf(GameplayInfo::UpdateType type) {
    using T = GameplayInfo::UpdateType;
    switch (type) {
    case T::TOTAL_MATCH:
        return {&GameplayInfo::totalPlayedMatch, &GameplayInfo::totalWinMatch};
    case T::TEAM_MATCH:
        return {&GameplayInfo::teamPlayerPlayedMatch, &GameplayInfo::teamPlayerWin};
    case T::TWO_PLAYERS_MATCH:
        return {&GameplayInfo::twoPlayerPlayedMatch, &GameplayInfo::twoPlayerWin};
    case T::THREE_PLAYERS_MATCH:
        return {&GameplayInfo::threePlayerPlayedMatch, &GameplayInfo::threePlayerWin};
    case T::FOUR_PLAYERS_MATCH:
        return {&GameplayInfo::fourPlayerPlayedMatch, &GameplayInfo::fourPlayerWin};
    case T::FIVE_PLAYERS_MATCH:
        return {&GameplayInfo::fivePlayerPlayedMatch, &GameplayInfo::fivePlayerWin};
    case T::SIX_PLAYERS_MATCH:
        return {&GameplayInfo::sixPlayerPlayedMatch, &GameplayInfo::sixPlayerWin};
    default:
        return {nullptr, nullptr};
    }
}

void AddClamped(int& counter, int amount) {
    // The sum is formed in 64 bits because signed int overflow is undefined. A counter at
    // 2147483647 plus 1 becomes 2147483648 here and is then cut back to 2147483647.
    std::int64_t sum = static_cast<std::int64_t>(counter) + amount;
    if (sum > std::numeric_limits<int>::max()) sum = std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) sum = std::numeric_limits<int>::min();
    counter = static_cast<int>(sum);
}

// A stored counter: a whole number from 0 to kMaxStoredCount, or nothing.
std::optional<int> ReadCount(const nlohmann::json& v) {
    const std::optional<std::int64_t> n = engine::WholeNumber::Read(v);
    // The empty result is tested first, since the comparisons dereference it. Both bounds are
    // accepted, and the upper one fits in an int, so the cast below loses nothing.
    if (!n || *n < 0 || *n > GameplayInfo::kMaxStoredCount) return std::nullopt;
    return static_cast<int>(*n);
}

// Takes wins before matches, the reverse of GetRate: 3 wins in 10 matches gives "3 / 10".
std::string WinsOf(int win, int played) {
    return fmt::format("{} / {}", win, played);
}

} // namespace

void GameplayInfo::UpdateData(UpdateType updateType, int amount) {
    switch (updateType) {
    case UpdateType::WIN_STREAK:
        if (amount > bestWinStreak) bestWinStreak = amount;
        return;
    case UpdateType::PAWNS_CAPTURED:
        AddClamped(pawnsCaptured, amount);
        return;
    default:
        break;
    }
    Pair pair = PairOf(updateType);
    // Testing one pointer is enough, because PairOf sets both or neither.
    if (!pair.played) return; // NONE or an unknown value
    if (amount == 0) {
        AddClamped(this->*pair.played, 1);
    } else if (amount > 0) {
        AddClamped(this->*pair.won, amount);
    }
}

bool GameplayInfo::GameInfoUpdate(const Kelvane::GameplayInfo& report) {
    if (!report.selectionData) {
        engine::Log::Warn("statistics: a match report without a match configuration was not counted");
        return false;
    }
    const Kelvane::SelectionData& match = *report.selectionData;
    // Returns before any update, so streak and captures are left alone too.
    if (match.playerType == Kelvane::PlayerType::PVP) return false;

    // A loss needs its own value: 0 would count a second played match. For a won four-player team
    // match, the start report adds 1 to the total, team and four-player played counters, and the
    // end report adds 1 to the three matching win counters.
    int amount = !report.isGameOver ? 0 : (report.winner ? 1 : -1);
    UpdateData(UpdateType::WIN_STREAK, report.playerWinCount);
    // Added on each report, unlike the streak, which can be applied repeatedly without changing
    // the result.
    UpdateData(UpdateType::PAWNS_CAPTURED, report.pawnsCaptured);
    UpdateData(UpdateType::TOTAL_MATCH, amount);
    // Team matches also count under their number of players below.
    if (match.isTeam) UpdateData(UpdateType::TEAM_MATCH, amount);
    switch (match.playerCount) {
    case 2:
        UpdateData(UpdateType::TWO_PLAYERS_MATCH, amount);
        break;
    case 3:
        UpdateData(UpdateType::THREE_PLAYERS_MATCH, amount);
        break;
    case 4:
        UpdateData(UpdateType::FOUR_PLAYERS_MATCH, amount);
        break;
    case 5:
        UpdateData(UpdateType::FIVE_PLAYERS_MATCH, amount);
        break;
    case 6:
        UpdateData(UpdateType::SIX_PLAYERS_MATCH, amount);
        break;
    // Other player counts still reach the total and, for a team match, the team counters.
    default:
        break;
    }
    return true;
}

int GameplayInfo::GetRate(int _total, int _win) {
    if (_total <= 0 || _win <= 0) return 0;
    // Widened before multiplying, as 100 times more than 21,474,836 wins would overflow an int. 2
    // wins in 3 matches gives 200 / 3, so 66.
    return static_cast<int>(static_cast<std::int64_t>(_win) * 100 / _total);
}

GameplayInfo::Rows GameplayInfo::Data() const {
    return {
        {"Total Wins", WinsOf(totalWinMatch, totalPlayedMatch)},
        {"Win Rate", fmt::format("{} %", GetRate(totalPlayedMatch, totalWinMatch))},
        {"Best Win Streak", std::to_string(bestWinStreak)},
        {"Pawns Captured", std::to_string(pawnsCaptured)},
        {"Team Wins", WinsOf(teamPlayerWin, teamPlayerPlayedMatch)},
        {"2 Player Wins", WinsOf(twoPlayerWin, twoPlayerPlayedMatch)},
        {"3 Player Wins", WinsOf(threePlayerWin, threePlayerPlayedMatch)},
        {"4 Player Wins", WinsOf(fourPlayerWin, fourPlayerPlayedMatch)},
        {"5 Player Wins", WinsOf(fivePlayerWin, fivePlayerPlayedMatch)},
        {"6 Player Wins", WinsOf(sixPlayerWin, sixPlayerPlayedMatch)},
    };
}

void to_json(nlohmann::json& j, const GameplayInfo& info) {
    j = nlohmann::json::object();
    for (const Field& f : kFields)
        j[f.name] = info.*f.member;
}

void from_json(const nlohmann::json& j, GameplayInfo& info) {
    // Reset first, so the early returns and every skipped field leave 0 instead of what the object
    // held before.
    info = GameplayInfo{};
    if (j.is_null()) return;
    if (!j.is_object()) {
        engine::Log::Warn("statistics: the stored record is not an object; starting from zero");
        return;
    }
    for (const Field& f : kFields) {
        auto it = j.find(f.name);
        // An explicit null counts as missing and is not logged.
        if (it == j.end() || it->is_null()) continue;
        if (auto n = ReadCount(*it)) {
            info.*f.member = *n;
        } else {
            engine::Log::Warn("statistics: stored {} = {} is not a count from 0 to {}; reading it as 0",
                              f.name, it->dump(), GameplayInfo::kMaxStoredCount);
        }
    }
}

} // namespace Profile
