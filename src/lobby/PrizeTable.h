#pragma once
// The prizes of online matches: which share of the pot (entry fee x seats) each finishing place
// wins. In a team match entry k is paid to each member of the k-th placed team.
//
// The shares are content (content/prize_table.json); the built-in table below is used when the
// file is missing or unusable, and equals the shipped file:
//
//   single play, 2 seats  95 %, 0            team play, 4 seats  45 %, 0
//   single play, 3 seats  70 %, 25 %, 0      team play, 6 seats  35 %, 10 %, 0
//   single play, other    60 %, 25 %, 10 %   team play, other    nothing
//
//   std::vector<int> prizes = PrizeTable::GetWinnerAmountList(4, 2500 * 4, false); // 6000, 2500, 1000
//   selectionData->winAmounts = PrizeTable::Current().WinAmounts(4, 2500, false); // ... and a 0 for 4th
#include <map>
#include <string>
#include <vector>

namespace Kelvane {

class SelectionData;

class PrizeTable {
public:
    // Percent lists by seat count; kOtherSeats holds the list for any count not listed.
    static constexpr int kOtherSeats = 0;
    std::map<int, std::vector<int>> single;
    std::map<int, std::vector<int>> team;

    // The shipped shares.
    static PrizeTable BuiltIn();
    // The table from a JSON text or file. Anything unusable (not JSON, a list that is not made of
    // whole percents from 0 to 100, shares adding up to more than the pot) is logged and leaves
    // the built-in table in place, so prizes never vanish or exceed the pot.
    static PrizeTable FromJson(const std::string& json);
    static PrizeTable LoadFile(const std::string& path);
    static std::string DefaultPath();
    // The table the game uses: the content file, read once on first use.
    static const PrizeTable& Current();

    // The percent list for a match (empty for a team match of a count without teams).
    const std::vector<int>& Percents(int playerCount, bool isTeam) const;
    // One prize per paid place, in finishing order: totalWinAmount x p / 100, truncated.
    std::vector<int> PrizeList(int playerCount, int totalWinAmount, bool isTeam) const;
    // What a match configuration carries (SelectionData::winAmounts): the prize list for the pot
    // entryFee x playerCount, padded with zeros or cut to exactly one entry per seat.
    std::vector<int> WinAmounts(int playerCount, int entryFee, bool isTeam) const;

    // The prize rule through the current table: PrizeList of Current().
    static std::vector<int> GetWinnerAmountList(int playerCount, int totalWinAmount, bool isTeam);

    // The prize of the entry at finishing index `place` (0 = first): winAmounts[place] of the
    // configuration, or -1 when it has no such element (no prize is shown for that place).
    static int PrizeOf(const SelectionData& selectionData, int place);
};

} // namespace Kelvane
