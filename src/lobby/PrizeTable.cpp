/*
 * Turns percent lists keyed by seat count into whole-coin prizes, with fixed lists to fall back on
 * when the JSON cannot be used. LoadFile passes the text to FromJson, which has ReadSide and
 * ReadShares check it into a copy, so a rejected document leaves nothing half changed. Current
 * keeps one loaded table for the life of the program. Amounts run from Percents through PrizeList,
 * and WinAmounts puts the pot calculation before it and the fitting to seats after it.
 */
#include "lobby/PrizeTable.h"

#include "match/SelectionData.h"
#include "platform/core/DataPaths.h"
#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/WholeNumber.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

#include <cstdint>
#include <limits>
#include <optional>

namespace Kelvane {

namespace {

// Percents returns a reference, so its empty answer needs an object that outlives the call.
const std::vector<int> kNone;

// A list of whole percents, each 0..100, together at most the pot (a team list pays two members).
std::optional<std::vector<int>> ReadShares(const nlohmann::json& j, bool isTeam, const std::string& where) {
    if (!j.is_array()) {
        engine::Log::Warn("prize table: {} is not a list of percents", where);
        return std::nullopt;
    }
    std::vector<int> shares;
    int total = 0;
    for (const nlohmann::json& v : j) {
        const std::optional<int> share = engine::WholeNumber::ReadInt(v);
        if (!share || *share < 0 || *share > 100) {
            engine::Log::Warn("prize table: {} holds {}, not a whole percent from 0 to 100", where, v.dump());
            return std::nullopt;
        }
        shares.push_back(*share);
        // A team share is paid twice, so it counts twice: {35, 10, 0} adds up to 90, and a team
        // list of {60} is refused at 120.
        total += shares.back() * (isTeam ? 2 : 1);
    }
    if (total > 100) {
        engine::Log::Warn("prize table: {} pays {} % of the pot", where, total);
        return std::nullopt;
    }
    return shares;
}

bool ReadSide(const nlohmann::json& doc, const char* side, bool isTeam,
              std::map<int, std::vector<int>>& out) {
    auto it = doc.find(side);
    if (it == doc.end()) return true; // keep the built-in lists of this side
    if (!it->is_object()) {
        engine::Log::Warn("prize table: '{}' is not an object of seat counts", side);
        return false;
    }
    // Filled aside and moved to `out` only after every entry has passed. A side that is present
    // replaces the built-in side whole: a "single" with just the key "2" leaves no list for 3
    // seats or for other counts.
    std::map<int, std::vector<int>> read;
    for (auto entry = it->begin(); entry != it->end(); ++entry) {
        const std::string where = fmt::format("'{}' / '{}'", side, entry.key());
        int seats = PrizeTable::kOtherSeats;
        if (entry.key() != "other") {
            try {
                size_t used = 0;
                seats = std::stoi(entry.key(), &used);
                // std::stoi stops at the first character that is not a digit, so "4x" gives 4 with
                // used = 1, and the length check refuses it. The minimum of 2 also keeps a written
                // "0" from landing on kOtherSeats. The throw joins std::stoi's own failures in the
                // one handler.
                if (used != entry.key().size() || seats < 2) throw std::invalid_argument(entry.key());
            } catch (const std::exception&) {
                engine::Log::Warn("prize table: {} is not a seat count of 2 or more, nor 'other'", where);
                return false;
            }
        }
        std::optional<std::vector<int>> shares = ReadShares(entry.value(), isTeam, where);
        if (!shares) return false;
        read[seats] = std::move(*shares);
    }
    out = std::move(read);
    return true;
}

} // namespace

PrizeTable PrizeTable::BuiltIn() {
    PrizeTable t;
    t.single = {{2, {95, 0}}, {3, {70, 25, 0}}, {kOtherSeats, {60, 25, 10}}};
    t.team = {{4, {45, 0}}, {6, {35, 10, 0}}};
    return t;
}

PrizeTable PrizeTable::FromJson(const std::string& json) {
    PrizeTable table = BuiltIn();
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Warn("prize table: not a JSON object; using the built-in prizes");
        return table;
    }
    // Starts as a copy of the built-in table, so a side the document leaves out keeps its lists.
    // If either side fails, `table` is returned and a good other side is dropped too.
    PrizeTable read = table;
    if (!ReadSide(doc, "single", false, read.single) || !ReadSide(doc, "team", true, read.team)) {
        engine::Log::Warn("prize table: using the built-in prizes");
        return table;
    }
    return read;
}

std::string PrizeTable::DefaultPath() {
    return engine::DataPaths::Assets() + "/content/prize_table.json";
}

PrizeTable PrizeTable::LoadFile(const std::string& path) {
    std::optional<std::string> text = engine::AtomicFile::Read(path);
    if (!text) {
        engine::Log::Warn("prize table: cannot read {}; using the built-in prizes", path);
        return BuiltIn();
    }
    return FromJson(*text);
}

const PrizeTable& PrizeTable::Current() {
    // A function-local static is initialised once, even with several threads calling; later
    // changes to the file are not seen until the program restarts.
    static const PrizeTable table = LoadFile(DefaultPath());
    return table;
}

// An exact seat count comes before the kOtherSeats list. In the built-in table, 4 single seats
// fall through to {60, 25, 10}, while 5 team seats get the empty list.
const std::vector<int>& PrizeTable::Percents(int playerCount, bool isTeam) const {
    const auto& side = isTeam ? team : single;
    if (auto it = side.find(playerCount); it != side.end()) return it->second;
    // Team play pays only the counts it lists; single play has a list for every other count.
    if (isTeam) return kNone;
    if (auto it = side.find(kOtherSeats); it != side.end()) return it->second;
    return kNone;
}

std::vector<int> PrizeTable::PrizeList(int playerCount, int totalWinAmount, bool isTeam) const {
    std::vector<int> prizes;
    for (int p : Percents(playerCount, isTeam)) {
        // Worked out in 64 bits so a huge pot cannot overflow; a prize is held to the coin range.
        int64_t prize = int64_t(totalWinAmount) * p / 100;
        prize = std::clamp<int64_t>(prize, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        prizes.push_back(int(prize));
    }
    return prizes;
}

std::vector<int> PrizeTable::WinAmounts(int playerCount, int entryFee, bool isTeam) const {
    // Must come before the resize, where a negative count turned into size_t would ask for an
    // enormous list.
    if (playerCount <= 0) return {};
    int64_t pot = int64_t(entryFee) * playerCount;
    pot = std::clamp<int64_t>(pot, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    std::vector<int> prizes = PrizeList(playerCount, int(pot), isTeam);
    // Four team seats at a fee of 100 make a pot of 400, so {180, 0} is padded to {180, 0, 0, 0}.
    prizes.resize(size_t(playerCount), 0);
    return prizes;
}

std::vector<int> PrizeTable::GetWinnerAmountList(int playerCount, int totalWinAmount, bool isTeam) {
    return Current().PrizeList(playerCount, totalWinAmount, isTeam);
}

int PrizeTable::PrizeOf(const SelectionData& selectionData, int place) {
    // The sign is checked before the cast to size_t. The -1 stays distinct from a place that
    // exists and wins 0.
    if (place < 0 || place >= int(selectionData.winAmounts.size())) return -1;
    return selectionData.winAmounts[size_t(place)];
}

} // namespace Kelvane
