/*
 * Feeds match reports to a statistics record and checks its counters, the text rows made from
 * them, the win rate and the JSON form. A match reaches the record as two reports, the start and
 * then the end: the first raises the played counters, the second the wins. Captures are added from
 * both, and the best streak keeps its highest value. Each test builds its own record, so no state
 * passes between them and their order does not matter.
 */
#include "profile/GameplayInfo.h"

#include "match/GameplayInfo.h"
#include "match/SelectionData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <memory>

using Stats = Profile::GameplayInfo;
using UpdateType = Profile::GameplayInfo::UpdateType;
using Kelvane::PlayerType;

namespace {

// Kelvane::GameplayInfo is the report of one match, while Profile::GameplayInfo, called Stats
// here, is the record that adds reports up. Captures and the win count stay at their defaults, so
// a test that needs them sets them on the result.
Kelvane::GameplayInfo Report(int seats, PlayerType type, bool team, bool isGameOver, bool winner = false) {
    auto match = std::make_shared<Kelvane::SelectionData>(seats, Kelvane::PawnColor::RED);
    match->playerType = type;
    match->isTeam = team;
    Kelvane::GameplayInfo report;
    report.selectionData = match;
    report.isGameOver = isGameOver;
    report.winner = winner;
    return report;
}

// The start and end reports of one match.
void Play(Stats& stats, int seats, PlayerType type, bool team, bool won) {
    // The start report must go first, because it is the one that counts the match as played. It
    // leaves winner at false; the result comes with the end.
    stats.GameInfoUpdate(Report(seats, type, team, false));
    stats.GameInfoUpdate(Report(seats, type, team, true, won));
}

TEST(Statistics, NewRecordShowsTheTenRowsAtZero) {
    // The comparison covers the order of the rows as well as their text. With no match played the
    // rate is 0 %, not a division by zero.
    const Stats::Rows expected{
        {"Total Wins", "0 / 0"},    {"Win Rate", "0 %"},        {"Best Win Streak", "0"},
        {"Pawns Captured", "0"},    {"Team Wins", "0 / 0"},     {"2 Player Wins", "0 / 0"},
        {"3 Player Wins", "0 / 0"}, {"4 Player Wins", "0 / 0"}, {"5 Player Wins", "0 / 0"},
        {"6 Player Wins", "0 / 0"},
    };
    EXPECT_EQ(Stats{}.Data(), expected);
}

// Whole records are compared, so a counter raised by mistake fails a case just as a missing one
// does. A won team match with four seats raises six counters, played and won for the total, the
// team pair and the four-seat pair, while PVP raises none even for a team win.
TEST(Statistics, EachCountedMatchLandsInTotalTeamAndSeatPairs) {
    struct Case {
        int seats;
        PlayerType type;
        bool team;
        bool won;
        Stats expected;
    };
    // Starts from a zero record, so a case names only the counters that become 1.
    auto with = [](auto fill) {
        Stats s;
        fill(s);
        return s;
    };
    const Case cases[] = {
        {2, PlayerType::COMPUTER, false, true, with([](Stats& s) {
             s.totalPlayedMatch = s.totalWinMatch = s.twoPlayerPlayedMatch = s.twoPlayerWin = 1;
         })},
        {3, PlayerType::ONLINE, false, false,
         with([](Stats& s) { s.totalPlayedMatch = s.threePlayerPlayedMatch = 1; })},
        {3, PlayerType::COMPUTER, false, true, with([](Stats& s) {
             s.totalPlayedMatch = s.totalWinMatch = s.threePlayerPlayedMatch = s.threePlayerWin = 1;
         })},
        {4, PlayerType::COMPUTER, true, true, with([](Stats& s) {
             s.totalPlayedMatch = s.totalWinMatch = 1;
             s.teamPlayerPlayedMatch = s.teamPlayerWin = 1;
             s.fourPlayerPlayedMatch = s.fourPlayerWin = 1;
         })},
        {5, PlayerType::ONLINE, false, true, with([](Stats& s) {
             s.totalPlayedMatch = s.totalWinMatch = s.fivePlayerPlayedMatch = s.fivePlayerWin = 1;
         })},
        {6, PlayerType::COMPUTER, true, false,
         with([](Stats& s) { s.totalPlayedMatch = s.teamPlayerPlayedMatch = s.sixPlayerPlayedMatch = 1; })},
        // A seat count outside 2..6 counts in the totals only.
        {7, PlayerType::COMPUTER, false, true,
         with([](Stats& s) { s.totalPlayedMatch = s.totalWinMatch = 1; })},
        {4, PlayerType::PVP, true, true, Stats{}},
    };
    for (const Case& c : cases) {
        // A new record for each case, otherwise the counts of earlier cases would add up.
        Stats stats;
        Play(stats, c.seats, c.type, c.team, c.won);
        EXPECT_EQ(stats, c.expected) << c.seats << " seats, type " << static_cast<int>(c.type);
    }
}

TEST(Statistics, StartCountsPlayedAndOnlyTheEndOfAWinCountsAWin) {
    Stats stats;
    // The return value tells whether the report was counted.
    EXPECT_TRUE(stats.GameInfoUpdate(Report(4, PlayerType::COMPUTER, false, false)));
    EXPECT_EQ(stats.totalPlayedMatch, 1);
    EXPECT_EQ(stats.totalWinMatch, 0);
    stats.GameInfoUpdate(Report(4, PlayerType::COMPUTER, false, true, true));
    EXPECT_EQ(stats.totalPlayedMatch, 1);
    EXPECT_EQ(stats.totalWinMatch, 1);

    // Two reports are refused with false and leave the played count at 1: one for a PVP match and
    // one whose selectionData was never set.
    EXPECT_FALSE(stats.GameInfoUpdate(Report(4, PlayerType::PVP, false, false)));
    Kelvane::GameplayInfo noConfiguration;
    EXPECT_FALSE(stats.GameInfoUpdate(noConfiguration));
    EXPECT_EQ(stats.totalPlayedMatch, 1);
}

TEST(Statistics, CapturesAddFromBothReportsAndTheBestStreakNeverDrops) {
    Stats stats;
    // Captures add up to 2 + 3 = 5. The streak takes the higher value each time: 4 from the start,
    // still 4 after the 0 of the end, then 6 from the direct update.
    auto start = Report(2, PlayerType::ONLINE, false, false);
    start.pawnsCaptured = 2;
    start.playerWinCount = 4;
    auto end = Report(2, PlayerType::ONLINE, false, true, false);
    end.pawnsCaptured = 3;
    end.playerWinCount = 0; // the run of wins has ended
    stats.GameInfoUpdate(start);
    stats.GameInfoUpdate(end);
    EXPECT_EQ(stats.pawnsCaptured, 5);
    EXPECT_EQ(stats.bestWinStreak, 4);
    stats.UpdateData(UpdateType::WIN_STREAK, 6);
    EXPECT_EQ(stats.bestWinStreak, 6);
}

TEST(Statistics, UpdatesThatCountNothing) {
    Stats stats;
    // Three updates leave the record at zero: a negative amount, the type NONE, and a number that
    // names no type.
    stats.UpdateData(UpdateType::TOTAL_MATCH, -1);
    stats.UpdateData(UpdateType::NONE, 5);
    stats.UpdateData(static_cast<UpdateType>(42), 0);
    EXPECT_EQ(stats, Stats{});
    stats.UpdateData(UpdateType::TEAM_MATCH, 3); // a positive amount adds that many wins
    EXPECT_EQ(stats.teamPlayerWin, 3);
    EXPECT_EQ(stats.teamPlayerPlayedMatch, 0);
}

TEST(Statistics, RateIsWholePercentTruncated) {
    // Winning kMax of kMax must give 100, yet win * 100 does not fit an int at that size, so the
    // rate needs wider arithmetic. 2 of 3 is 66.6 and gives 66, not 67. A total or a win count of
    // zero or less gives 0.
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        int total, win, rate;
    };
    const Case cases[] = {{0, 0, 0},  {0, 5, 0},  {-3, 1, 0},  {3, 0, 0},        {3, -1, 0},
                          {3, 1, 33}, {3, 2, 66}, {1, 1, 100}, {kMax, kMax, 100}};
    for (const Case& c : cases)
        EXPECT_EQ(Stats::GetRate(c.total, c.win), c.rate) << c.win << " of " << c.total;

    Stats stats;
    stats.totalPlayedMatch = 3;
    stats.totalWinMatch = 1;
    stats.teamPlayerPlayedMatch = 12;
    stats.teamPlayerWin = 7;
    // A pair row reads wins first and then matches played: 7 won of 12 is "7 / 12". Rows 0, 1 and
    // 4 are the total, the rate and the teams.
    auto rows = stats.Data();
    EXPECT_EQ(rows[0].second, "1 / 3");
    EXPECT_EQ(rows[1].second, "33 %");
    EXPECT_EQ(rows[4].second, "7 / 12");
}

TEST(Statistics, JsonUsesTheStoredFieldNamesAndRoundTrips) {
    Stats stats;
    int v = 1;
    // The counters get 1 to 16 in this order, all different, so two fields swapped in the JSON
    // would show. bestWinStreak is third and holds 3; teamPlayerWin is last and holds 16.
    for (int* f : {&stats.totalPlayedMatch, &stats.totalWinMatch, &stats.bestWinStreak, &stats.pawnsCaptured,
                   &stats.twoPlayerPlayedMatch, &stats.twoPlayerWin, &stats.threePlayerPlayedMatch,
                   &stats.threePlayerWin, &stats.fourPlayerPlayedMatch, &stats.fourPlayerWin,
                   &stats.fivePlayerPlayedMatch, &stats.fivePlayerWin, &stats.sixPlayerPlayedMatch,
                   &stats.sixPlayerWin, &stats.teamPlayerPlayedMatch, &stats.teamPlayerWin})
        *f = v++;
    nlohmann::json j = stats;
    // One key for each of the sixteen counters and nothing besides.
    EXPECT_EQ(j.size(), 16u);
    EXPECT_EQ(j.at("bestWinStreak"), 3);
    EXPECT_EQ(j.at("teamPlayerWin"), 16);
    EXPECT_EQ(j.get<Stats>(), stats);
}

TEST(Statistics, DamagedCountersReadAsZeroAndKeepTheRest) {
    // Only two counters survive: 12 as it is, and 3.0 as 3 because it has no fraction. The
    // negative number, the string, 2.5 and the number too large for an int read as 0. So does
    // pawnsCaptured, which holds the largest int.
    auto j = nlohmann::json::parse(R"({"totalPlayedMatch": 12, "totalWinMatch": -4, "bestWinStreak": "7",
                                       "pawnsCaptured": 2147483647, "twoPlayerWin": 2.5,
                                       "fourPlayerWin": 99999999999, "sixPlayerWin": 3.0})");
    Stats stats;
    EXPECT_NO_THROW(stats = j.get<Stats>());
    Stats expected;
    expected.totalPlayedMatch = 12;
    expected.sixPlayerWin = 3;
    EXPECT_EQ(stats, expected);

    for (const char* text : {"null", "[]", "\"stats\"", "5"}) {
        // The 9 is there to be replaced: a read that left the record alone would keep it and fail
        // the comparison. A root that is not an object gives a zero record and no exception.
        stats.totalPlayedMatch = 9;
        EXPECT_NO_THROW(stats = nlohmann::json::parse(text).get<Stats>()) << text;
        EXPECT_EQ(stats, Stats{}) << text;
    }
}

} // namespace
