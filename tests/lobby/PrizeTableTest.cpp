/*
 * Checks how the entry fees of a match turn into prizes by place. The pot is the fee times the
 * seats, and a table of percentages, one side for single play and one for teams, splits it.
 * GetWinnerAmountList takes the pot and gives the places the rule lists, while WinAmounts takes
 * the fee and fills up with zeros to one entry per seat. The tests also cover loading the table
 * from JSON, with the built-in one as fallback, and looking up one place in a finished list.
 */
#include "lobby/PrizeTable.h"

#include "match/SelectionData.h"

#include <gtest/gtest.h>

#include <vector>

using Kelvane::PrizeTable;

namespace {

struct PotCase {
    int seats;
    bool team;
    // Paid by each seat: four seats at 2500 make a pot of 10000.
    int fee;
    // One entry per seat, best place first. For a team match each amount goes to one member, so
    // 9000 from a pot of 20000 is 45 % paid twice.
    std::vector<int> winners;
};

TEST(PrizeTable, WorkedPotsGiveOnePrizePerSeat) {
    const PotCase cases[] = {
        {2, false, 500, {950, 0}},
        {3, false, 1000, {2100, 750, 0}},
        {4, false, 2500, {6000, 2500, 1000, 0}},
        {5, false, 500, {1500, 625, 250, 0, 0}},
        {6, false, 1000, {3600, 1500, 600, 0, 0, 0}},
        {4, true, 5000, {9000, 0, 0, 0}},
        {6, true, 10000, {21000, 6000, 0, 0, 0, 0}},
        {5, true, 500, {0, 0, 0, 0, 0}}, // no teams of five: nothing is paid
    };
    for (const PotCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seats << " seats, team " << c.team << ", fee " << c.fee);
        EXPECT_EQ(PrizeTable::Current().WinAmounts(c.seats, c.fee, c.team), c.winners);
    }
}

TEST(PrizeTable, TheRuleListsOnlyThePaidPlacesAndTruncates) {
    EXPECT_EQ(PrizeTable::GetWinnerAmountList(2, 1000, false), (std::vector<int>{950, 0}));
    EXPECT_EQ(PrizeTable::GetWinnerAmountList(4, 10000, false), (std::vector<int>{6000, 2500, 1000}));
    EXPECT_EQ(PrizeTable::GetWinnerAmountList(4, 20000, true), (std::vector<int>{9000, 0}));
    EXPECT_TRUE(PrizeTable::GetWinnerAmountList(3, 3000, true).empty());
    // 70 % of 99 is 69.3 and 25 % is 24.75; both are cut down, not rounded.
    EXPECT_EQ(PrizeTable::GetWinnerAmountList(3, 99, false), (std::vector<int>{69, 24, 0}));
    // Switching team play on for four seats turns 60/25/10 into 45/0 of the same pot.
    EXPECT_EQ(PrizeTable::Current().WinAmounts(4, 2500, true), (std::vector<int>{4500, 0, 0, 0}));
    // A pot past the 32-bit range neither wraps round nor goes negative.
    EXPECT_EQ(PrizeTable::GetWinnerAmountList(2, 2'000'000'000, false)[0], 1'900'000'000);
    // The pot is 12,000,000,000 and its 60 % share still exceeds 32 bits, so only the sign is
    // checked.
    EXPECT_GT(PrizeTable::Current().WinAmounts(6, 2'000'000'000, false)[0], 0);
}

// Ties the shipped file to the table in code: a change to one needs the same change to the other.
TEST(PrizeTable, TheShippedFileIsTheBuiltInTable) {
    PrizeTable shipped = PrizeTable::LoadFile(PrizeTable::DefaultPath());
    PrizeTable builtIn = PrizeTable::BuiltIn();
    EXPECT_EQ(shipped.single, builtIn.single);
    EXPECT_EQ(shipped.team, builtIn.team);
}

TEST(PrizeTable, AnUnusableTableFallsBackToTheBuiltInPrizes) {
    const char* bad[] = {
        "not json",
        "[1, 2]",
        R"({"single": {"2": [95, "lots"]}})",
        R"({"single": {"2": [95, 50]}})",  // pays more than the pot
        R"({"team": {"4": [60, 0]}})",     // two members of 60 % each
        R"({"single": {"two": [50, 0]}})", // not a seat count
        R"({"single": {"3": [-5, 0]}})",
    };
    for (const char* json : bad) {
        SCOPED_TRACE(json);
        PrizeTable t = PrizeTable::FromJson(json);
        // One bad row rejects the whole text, so both sides are compared, including the side the
        // text never mentions.
        EXPECT_EQ(t.single, PrizeTable::BuiltIn().single);
        EXPECT_EQ(t.team, PrizeTable::BuiltIn().team);
    }
    PrizeTable tuned = PrizeTable::FromJson(R"({"single": {"2": [90, 5], "other": [50, 30, 10]}})");
    EXPECT_EQ(tuned.PrizeList(2, 1000, false), (std::vector<int>{900, 50}));
    // Five seats have no row of their own here, so the "other" row applies.
    EXPECT_EQ(tuned.PrizeList(5, 1000, false), (std::vector<int>{500, 300, 100}));
    EXPECT_EQ(tuned.PrizeList(4, 1000, true), (std::vector<int>{450, 0})); // team side kept
    EXPECT_EQ(PrizeTable::LoadFile("/nonexistent/prizes.json").single, PrizeTable::BuiltIn().single);
}

TEST(PrizeTable, APlaceWithoutAnElementHasNoPrize) {
    Kelvane::SelectionData data(4, Kelvane::PawnColor::RED);
    data.winAmounts = {6000, 2500};
    EXPECT_EQ(PrizeTable::PrizeOf(data, 0), 6000);
    EXPECT_EQ(PrizeTable::PrizeOf(data, 1), 2500);
    // Places count from 0, and -1 marks a place beyond the list, unlike a listed place that pays
    // 0. A caller adding prizes to a balance has to clamp it.
    EXPECT_EQ(PrizeTable::PrizeOf(data, 2), -1);
    EXPECT_EQ(PrizeTable::PrizeOf(data, -1), -1);
}

} // namespace
