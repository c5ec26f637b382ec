/*
 * Tests the data types a match is set up from: enumeration names and values, SelectionData and
 * battle lengths as JSON, player names, board choice and team totals. The common thread is
 * tolerance: unknown names, wrong types and missing fields must give a defined fallback instead of
 * an exception, and reading into an existing object must leave alone what the document does not
 * validly supply. Most cases work on plain values; the helper test needs an engine harness and the
 * team test a MatchFixture, because both use engine components.
 */
#include "MatchFixture.h"

#include "match/BattleMarchData.h"
#include "match/GameUtility.h"
#include "match/GameplayHelper.h"
#include "match/GameplayInfo.h"
#include "match/MatchTypes.h"
#include "match/PlayerData.h"
#include "match/PlayerGroupData.h"
#include "match/SelectionData.h"
#include "platform/core/GameObject.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Kelvane;
using namespace Kelvane::GamePlay;
using Kelvane::GamePlay::testing::MatchFixture;
using nlohmann::json;

namespace {

// Every member of every enumeration: its fixed value and the name the stored formats use.
template <class E> struct Member {
    E value;
    int32_t number;
    const char* name;
};

// Checks both directions for each listed member, then the fallbacks. The array is taken by
// reference so that N is deduced, and E must have a NONE member. The lists are written by hand, so
// a new enumerator is covered only once it is added to its list.
template <class E, size_t N, class Parse> void CheckEnum(const Member<E> (&members)[N], Parse parse) {
    for (const auto& m : members) {
        SCOPED_TRACE(m.name);
        EXPECT_EQ(static_cast<int32_t>(m.value), m.number);
        EXPECT_EQ(ToString(m.value), m.name);
        EXPECT_EQ(parse(m.name), m.value);
    }
    // Matching is exact: other case, a leading space, part of a name such as BOTTOM, or digits are
    // not accepted and read as NONE.
    for (const char* unknown : {"", "red", "Red", " RED", "TEAM_E", "BOTTOM", "7"})
        EXPECT_EQ(parse(unknown), E::NONE);
    // A value outside the enumeration still yields a usable name instead of failing.
    EXPECT_EQ(ToString(static_cast<E>(99)), "NONE");
}

} // namespace

TEST(MatchModelTest, EnumerationsHaveTheirValuesAndNames) {
    // NONE is -1 here because 0 is RED, so a zeroed colour would mean a real player. Positions put
    // NONE at 6 for the same reason, after their real values 0 to 5; the other enumerations use 0.
    const Member<PawnColor> colors[] = {{PawnColor::RED, 0, "RED"},       {PawnColor::BLUE, 1, "BLUE"},
                                        {PawnColor::YELLOW, 2, "YELLOW"}, {PawnColor::GREEN, 3, "GREEN"},
                                        {PawnColor::PURPLE, 4, "PURPLE"}, {PawnColor::PINK, 5, "PINK"},
                                        {PawnColor::NONE, -1, "NONE"}};
    CheckEnum(colors, ParsePawnColor);
    const Member<PlayerPosition> positions[] = {{PlayerPosition::BOTTOM_RIGHT, 0, "BOTTOM_RIGHT"},
                                                {PlayerPosition::TOP_RIGHT, 1, "TOP_RIGHT"},
                                                {PlayerPosition::TOP_LEFT, 2, "TOP_LEFT"},
                                                {PlayerPosition::BOTTOM_LEFT, 3, "BOTTOM_LEFT"},
                                                {PlayerPosition::BOTTOM_CENTER, 4, "BOTTOM_CENTER"},
                                                {PlayerPosition::TOP_CENTER, 5, "TOP_CENTER"},
                                                {PlayerPosition::NONE, 6, "NONE"}};
    CheckEnum(positions, ParsePlayerPosition);
    const Member<PlayerType> types[] = {{PlayerType::NONE, 0, "NONE"},
                                        {PlayerType::COMPUTER, 1, "COMPUTER"},
                                        {PlayerType::PVP, 2, "PVP"},
                                        {PlayerType::ONLINE, 3, "ONLINE"},
                                        {PlayerType::FRIENDS, 4, "FRIENDS"}};
    CheckEnum(types, ParsePlayerType);
    const Member<GameMode> modes[] = {{GameMode::NONE, 0, "NONE"},
                                      {GameMode::CLASSIC, 1, "CLASSIC"},
                                      {GameMode::BATTLE, 2, "BATTLE"},
                                      {GameMode::QUICK, 3, "QUICK"},
                                      {GameMode::MINI, 4, "MINI"}};
    CheckEnum(modes, ParseGameMode);
    const Member<BoardType> boards[] = {{BoardType::NONE, 0, "NONE"},
                                        {BoardType::FOUR_PLAYER, 1, "FOUR_PLAYER"},
                                        {BoardType::FIVE_PLAYER, 2, "FIVE_PLAYER"},
                                        {BoardType::SIX_PLAYER, 3, "SIX_PLAYER"},
                                        {BoardType::MINI, 4, "MINI"}};
    CheckEnum(boards, ParseBoardType);
    const Member<PlayerGroup> groups[] = {{PlayerGroup::NONE, 0, "NONE"},
                                          {PlayerGroup::TEAM_A, 1, "TEAM_A"},
                                          {PlayerGroup::TEAM_B, 2, "TEAM_B"},
                                          {PlayerGroup::TEAM_C, 3, "TEAM_C"},
                                          {PlayerGroup::TEAM_D, 4, "TEAM_D"}};
    CheckEnum(groups, ParsePlayerGroup);
    const Member<PlayerModifyType> edits[] = {{PlayerModifyType::NONE, 0, "NONE"},
                                              {PlayerModifyType::REMOVE, 1, "REMOVE"},
                                              {PlayerModifyType::ADD, 2, "ADD"},
                                              {PlayerModifyType::AI, 3, "AI"},
                                              {PlayerModifyType::HUMAN, 4, "HUMAN"}};
    CheckEnum(edits, ParsePlayerModifyType);
    const Member<PointType> points[] = {{PointType::NONE, 0, "NONE"},
                                        {PointType::STAR, 1, "STAR"},
                                        {PointType::HOME, 2, "HOME"},
                                        {PointType::DEATH, 3, "DEATH"}};
    CheckEnum(points, ParsePointType);
}

TEST(MatchModelTest, FreshSelectionDataHasTheDefaults) {
    const SelectionData s(4, PawnColor::BLUE);
    EXPECT_EQ(s.playerCount, 4);
    EXPECT_EQ(s.pawnColor, PawnColor::BLUE);
    EXPECT_EQ(s.pawnCount, 4);
    EXPECT_EQ(s.gameMode, GameMode::CLASSIC);
    EXPECT_EQ(s.playerType, PlayerType::COMPUTER);
    EXPECT_FALSE(s.isTeam);
    EXPECT_EQ(s.entryFeeAmount, 0);
    EXPECT_FALSE(s.loadLastGame);
    EXPECT_TRUE(s.winAmounts.empty());
    EXPECT_TRUE(s.selectionPlayers.empty());

    const GameplayInfo info;
    EXPECT_FALSE(info.isGameOver);
    EXPECT_EQ(info.selectionData, nullptr);
    // Must be set explicitly to NONE, since a zero value would name RED as the winner.
    EXPECT_EQ(info.winColor, PawnColor::NONE);
}

TEST(MatchModelTest, SelectionDataRoundTripsThroughJson) {
    // The values differ from the constructor's defaults, so a field lost on the way through JSON
    // would show up in the comparison.
    SelectionData s(6, PawnColor::PINK);
    s.pawnCount = 2;
    s.isTeam = true;
    s.gameMode = GameMode::QUICK;
    s.playerType = PlayerType::PVP;
    s.entryFeeAmount = 2500;
    s.loadLastGame = true;
    s.winAmounts = {5000, 1000, 0};
    // The second name holds a two-byte letter and an emoji, so the text written by dump and read
    // back must keep its UTF-8 intact.
    s.selectionPlayers = {{PawnColor::PINK, "Asha"}, {PawnColor::YELLOW, "Zoë 😀"}};

    const json j = s;
    // Enumerations are stored by member name, fields by their own names.
    EXPECT_EQ(j.at("pawnColor"), "PINK");
    EXPECT_EQ(j.at("gameMode"), "QUICK");
    EXPECT_EQ(j.at("playerType"), "PVP");
    EXPECT_EQ(j.at("selectionPlayers").at(1).at("color"), "YELLOW");

    EXPECT_EQ(json::parse(j.dump()).get<SelectionData>(), s);

    // Reading into an existing configuration changes only what the document has.
    SelectionData t(2, PawnColor::RED);
    // get_to fills the existing object instead of building a new one, so playerCount 2 and RED
    // survive a document that holds only the mode.
    json::parse(R"({"gameMode": "BATTLE"})").get_to(t);
    SelectionData want(2, PawnColor::RED);
    want.gameMode = GameMode::BATTLE;
    EXPECT_EQ(t, want);
}

TEST(MatchModelTest, BadSelectionDocumentsReadWithoutThrowing) {
    // Unknown names read as NONE; wrong types keep the constructor default; bad list entries are
    // dealt with one by one; the rest of the document is still read.
    const json doc = json::parse(R"({
        "playerCount": "four", "pawnCount": 4.5, "pawnColor": "MAGENTA", "isTeam": 1,
        "gameMode": "TURBO", "playerType": 3, "entryFeeAmount": 99999999999, "loadLastGame": "yes",
        "winAmounts": [100, "x", 50.5, 20],
        "selectionPlayers": [{"color": "GREEN", "name": "Ann"}, 7, {"color": 2, "name": 5}, {"name": "Bo"}],
        "somethingNew": {"a": 1}
    })");
    SelectionData s = SelectionData(0, PawnColor::NONE);
    ASSERT_NO_THROW(s = doc.get<SelectionData>());
    EXPECT_EQ(s.playerCount, 0);
    // 4 is the constructor's own value. That fractions are refused rather than cut off shows in
    // winAmounts, where 50.5 gives 0 and not 50.
    EXPECT_EQ(s.pawnCount, 4);
    EXPECT_EQ(s.pawnColor, PawnColor::NONE);
    EXPECT_FALSE(s.isTeam);
    EXPECT_EQ(s.gameMode, GameMode::NONE);
    // The document holds the number 3, which is ONLINE's value, but enumerations are read by name
    // only, so the default COMPUTER stays.
    EXPECT_EQ(s.playerType, PlayerType::COMPUTER);
    // 99999999999 is above the 32-bit maximum of 2147483647; it is refused as a whole instead of
    // being wrapped into some other amount.
    EXPECT_EQ(s.entryFeeAmount, 0);
    EXPECT_FALSE(s.loadLastGame);
    // A bad amount becomes 0 and is not dropped, so later amounts keep their index: 20 stays at
    // index 3.
    EXPECT_EQ(s.winAmounts, (std::vector<int>{100, 0, 0, 20}));
    // This list treats bad entries differently: the bare 7 is no object and is dropped, while
    // objects with bad or missing fields stay, so four entries give three players.
    ASSERT_EQ(s.selectionPlayers.size(), 3u);
    EXPECT_EQ(s.selectionPlayers[0], (SelectionData::SelectionPlayer{PawnColor::GREEN, "Ann"}));
    // Colour 2 is YELLOW's number, yet it reads as NONE because a name is expected; the numeric
    // name becomes empty text.
    EXPECT_EQ(s.selectionPlayers[1], (SelectionData::SelectionPlayer{PawnColor::NONE, ""}));
    EXPECT_EQ(s.selectionPlayers[2], (SelectionData::SelectionPlayer{PawnColor::NONE, "Bo"}));

    // Not an object at all, an empty object, lists of the wrong type.
    for (const char* text :
         {"null", "[1,2]", "\"text\"", "{}", R"({"winAmounts": {}, "selectionPlayers": 3})"}) {
        SCOPED_TRACE(text);
        SelectionData t = SelectionData(0, PawnColor::NONE);
        // For these documents the result equals a fresh SelectionData(0, NONE), so a wrong
        // top-level type counts as an empty document.
        ASSERT_NO_THROW(t = json::parse(text).get<SelectionData>());
        EXPECT_EQ(t, SelectionData(0, PawnColor::NONE));
    }
}

TEST(MatchModelTest, PlayerNamesAreShortenedInUtf16Units) {
    struct Case {
        const char* name;
        const char* stored;
    };
    // The limit is 10 UTF-16 units; longer names keep at most 8 and gain "..", so the result never
    // exceeds 10. Kanji and kana take three bytes but count 1 each. Broken bytes are replaced one
    // by one before counting: the last name has 8 letters plus 2 replacements, exactly 10, and is
    // not cut.
    const Case cases[] = {
        {"", ""},
        {"Abcdefghij", "Abcdefghij"},    // exactly 10: unchanged
        {"Abcdefghijk", "Abcdefgh.."},   // 11: first 8 and ".."
        {"Zoë Müller-Ås", "Zoë Müll.."}, // two-byte characters count 1 each
        {"abcdefg😀x", "abcdefg😀x"},      // the emoji counts 2: 10 units, unchanged
        {"abcdefg😀xy", "abcdefg.."},     // 11 units; the emoji would straddle the cut: left out whole
        {"abcdef😀xyz", "abcdef😀.."},     // the emoji ends exactly on unit 8
        {"日本語の名前です十一", "日本語の名前です十一"},
        {"日本語の名前です十一文", "日本語の名前です.."},
        {"ab\xFF\xC3", "ab\xEF\xBF\xBD\xEF\xBF\xBD"}, // bytes that are not UTF-8 become U+FFFD
        {"abcdefgh\xE2\x82", "abcdefgh\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each case, so no name carries over from the one before.
        PlayerData d;
        d.SetPlayerName(c.name);
        EXPECT_EQ(d.PlayerName(), c.stored);
    }
    PlayerData d;
    d.SetAIPlayer(true);
    EXPECT_TRUE(d.AI);
}

TEST(MatchModelTest, BoardTypeFollowsSeatCountAndMode) {
    struct Case {
        int seats;
        GameMode mode;
        BoardType board;
    };
    // MINI has its own board only up to four seats; with five or six the seat count decides and
    // the mode is ignored. More than six gives NONE, but there is no lower limit: 0 seats still
    // gives FOUR_PLAYER.
    const Case cases[] = {
        {2, GameMode::CLASSIC, BoardType::FOUR_PLAYER}, {2, GameMode::MINI, BoardType::MINI},
        {3, GameMode::BATTLE, BoardType::FOUR_PLAYER},  {4, GameMode::QUICK, BoardType::FOUR_PLAYER},
        {4, GameMode::MINI, BoardType::MINI},           {5, GameMode::CLASSIC, BoardType::FIVE_PLAYER},
        {5, GameMode::MINI, BoardType::FIVE_PLAYER},    {6, GameMode::MINI, BoardType::SIX_PLAYER},
        {7, GameMode::CLASSIC, BoardType::NONE},        {0, GameMode::CLASSIC, BoardType::FOUR_PLAYER},
    };
    for (const auto& c : cases) {
        SelectionData s(c.seats, PawnColor::RED);
        s.gameMode = c.mode;
        EXPECT_EQ(GameUtility::GetBoardType(s), c.board) << c.seats << " seats, " << ToString(c.mode);
    }
}

TEST(MatchModelTest, BattleLengthByPlayerCount) {
    BattleMarchData data;
    // Each field gets a different value, its seat count plus 1, so a mix-up between two fields
    // would fail the loop below.
    data.twoPlayer = 3;
    data.threePlayer = 4;
    data.fourPlayer = 5;
    data.fivePlayer = 6;
    data.sixPlayer = 7;
    for (int seats = 2; seats <= 6; ++seats)
        EXPECT_EQ(data.GetMatchTime(seats), seats + 1);
    // Counts outside 2 to 6 have no entry and give 0 instead of the nearest length.
    for (int seats : {-1, 0, 1, 7})
        EXPECT_EQ(data.GetMatchTime(seats), 0);

    BattleMarchData read;
    // Calling from_json directly fills an existing object, so refused entries keep what was there.
    // The text "long" and the negative -3 are both refused, leaving the defaults for three and
    // four players.
    from_json(json::parse(R"({"twoPlayer": 2, "threePlayer": "long", "fourPlayer": -3, "sixPlayer": 12})"),
              read);
    EXPECT_EQ(read.GetMatchTime(2), 2);
    EXPECT_EQ(read.GetMatchTime(3), BattleMarchData{}.threePlayer);
    EXPECT_EQ(read.GetMatchTime(4), BattleMarchData{}.fourPlayer);
    EXPECT_EQ(read.GetMatchTime(6), 12);
    BattleMarchData back;
    // Writing and reading back must keep the mix of loaded and default lengths, so the defaults
    // are written out as well.
    from_json(json(read), back);
    EXPECT_EQ(back, read);
}

TEST(MatchModelTest, TheHelperGivesTheBattleLengthFromItsContent) {
    // Declared before the helper is created, because game objects need a running engine; as a
    // local it also ends with the test.
    engine::harness::Harness h;
    GameplayHelper* helper = engine::GameObject::Create("GameplayHelper")->AddComponent<GameplayHelper>();
    // Instance must be set as soon as the component is added, without waiting for a frame. ASSERT
    // stops the test here if it is not.
    ASSERT_EQ(GameplayHelper::Instance, helper);
    EXPECT_FALSE(helper->internetCheckActive);
    for (int seats = 2; seats <= 6; ++seats)
        EXPECT_EQ(helper->GetMatchTime(seats), BattleMarchData{}.GetMatchTime(seats)) << seats;

    // Loads over the present content: two players change to 4, while the unusable six-player entry
    // leaves its old length in place. The empty lobbyData section does no harm.
    from_json(json::parse(R"({"battleMarchData": {"twoPlayer": 4, "sixPlayer": "x"}, "lobbyData": {}})"),
              helper->data);
    EXPECT_EQ(helper->GetMatchTime(2), 4);
    EXPECT_EQ(helper->GetMatchTime(6), BattleMarchData{}.sixPlayer) << "a bad entry keeps its value";
    EXPECT_EQ(helper->GetMatchTime(7), 0);
    from_json(json::parse("[1, 2]"), helper->data); // not content at all: nothing changes
    EXPECT_EQ(helper->GetMatchTime(2), 4);

    // Writes the current content as JSON text into jsonLogData, which must be complete enough to
    // rebuild an equal object.
    helper->JSON_LOG();
    GameplayHelperData back;
    from_json(json::parse(helper->jsonLogData), back);
    EXPECT_EQ(back, helper->data);
}

TEST(MatchModelTest, TeamCaptureTotals) {
    EXPECT_EQ(PlayerGroupData{}.totalKillCount(), 0) << "a team without players";
    MatchFixture::Options o;
    o.playerCount = 4;
    o.isTeam = true;
    MatchFixture f(o);
    f.Seat(0).SetPawnKillCount(3);
    f.Seat(2).SetPawnKillCount(2);
    // Seat 1 is not in the list below, so its 7 must not count; a sum over all the seats would
    // give 12.
    f.Seat(1).SetPawnKillCount(7);
    // The total runs over the listed players, not over the match by group. The null entry is
    // skipped, leaving 3 + 2 = 5.
    PlayerGroupData team{f.Seat(0).PlayerGroup(), {&f.Seat(0), &f.Seat(2), nullptr}};
    EXPECT_EQ(team.playerGroup, PlayerGroup::TEAM_A);
    EXPECT_EQ(team.totalKillCount(), 5);
}
