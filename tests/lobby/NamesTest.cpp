/*
 * Checks an in-place shuffle and the source that draws full names for seats. The tests begin with
 * the shuffle alone, go on to the shipped lists and the names drawn from them, and end with
 * damaged or absent list files, where built-in lists step in. Results repeat from run to run
 * because the fixture drops forced values and seeds the shared engine generator before each test.
 * Lists are loaded first and names drawn after, yet a failed load must still leave a source that
 * can fill the seats.
 */
#include "economy/ShuffleList.h"
#include "lobby/PlayerNameData.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using Kelvane::PlayerNameData;
using Kelvane::ShuffleList;

namespace {

class PlayerNames : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Random::ClearForced();
        engine::Random::Seed(20240601);
    }
    // Forced values sit in a global queue, so one left over would otherwise steer the draws of a
    // later test.
    void TearDown() override { engine::Random::ClearForced(); }
};

// "Given Surname" split at the first space.
std::pair<std::string, std::string> Split(const std::string& full) {
    // Without a space, substr(0, npos) keeps the whole text as the given name and the surname is
    // empty, which the surname lookup in the draw test then rejects.
    auto space = full.find(' ');
    return {full.substr(0, space), space == std::string::npos ? "" : full.substr(space + 1)};
}

bool Contains(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

TEST_F(PlayerNames, ShuffleIsABackwardFisherYatesOnTheGameRandom) {
    std::vector<char> list{'a', 'b', 'c'};
    engine::Random::PushForced({0.0, 0.0}); // k = 0 for n = 3, then k = 0 for n = 2
    ShuffleList::Shuffle(list);
    // The last open slot is swapped with slot k: abc becomes cba for n = 3, then bca for n = 2.
    // Three elements take just two draws, so nothing stays pending.
    EXPECT_EQ(list, (std::vector<char>{'b', 'c', 'a'}));
    EXPECT_EQ(engine::Random::ForcedPending(), 0u);

    std::vector<int> none, one{7};
    ShuffleList::Shuffle(none);
    ShuffleList::Shuffle(one);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(one, std::vector<int>{7});

    std::vector<int> many(50);
    for (int i = 0; i < 50; ++i)
        many[i] = i;
    auto shuffled = many;
    ShuffleList::Shuffle(shuffled);
    // The fixed seed keeps this from failing by chance; sorting afterwards shows that no element
    // was lost or doubled.
    EXPECT_NE(shuffled, many);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, many);
}

TEST_F(PlayerNames, TheShippedListsLoadAndAreLargeAndClean) {
    PlayerNameData names;
    ASSERT_TRUE(names.LoadFile());
    for (const auto* list : {&names.nameData.male, &names.nameData.female, &names.nameData.surnames}) {
        EXPECT_GE(list->size(), 40u);
        EXPECT_EQ(std::set<std::string>(list->begin(), list->end()).size(), list->size());
        // Printable ASCII without spaces is required, which also keeps the split of a full name at
        // its first space unambiguous.
        for (const auto& n : *list)
            EXPECT_TRUE(std::all_of(n.begin(), n.end(), [](char c) { return c > ' ' && c < 0x7F; })) << n;
    }
}

TEST_F(PlayerNames, NoGivenNameOrSurnameRepeatsWithinACall) {
    PlayerNameData names;
    ASSERT_TRUE(names.LoadFile());
    // Even rounds draw male names and odd rounds female, 100 of each.
    for (int round = 0; round < 200; ++round) {
        bool male = round % 2 == 0;
        auto drawn = names.GetNames(male, 3);
        ASSERT_EQ(drawn.size(), 3u);
        std::set<std::string> given, last;
        for (const auto& full : drawn) {
            auto [g, s] = Split(full);
            EXPECT_TRUE(Contains(male ? names.nameData.male : names.nameData.female, g)) << full;
            EXPECT_TRUE(Contains(names.nameData.surnames, s)) << full;
            given.insert(g);
            last.insert(s);
        }
        EXPECT_EQ(given.size(), 3u);
        EXPECT_EQ(last.size(), 3u);
    }
    EXPECT_TRUE(names.GetNames(true, 0).empty());
    EXPECT_TRUE(names.GetNames(false, -2).empty());
}

TEST_F(PlayerNames, ABrokenListFileStillGivesNames) {
    struct Case {
        const char* json;
        // What Load() returns: true once the text is a JSON object, even if some of its lists are
        // unusable.
        bool usable;
        std::vector<std::string> male; // empty: the built-in list is expected
        std::vector<std::string> surnames;
    };
    const Case cases[] = {
        {"{ \"male\": [\"Omar\", ", false, {}, {}},
        {"[\"Omar\", \"Kofi\"]", false, {}, {}},
        {R"({"male": "Omar", "female": ["Mei"], "surnames": ["Kim"]})", true, {}, {"Kim"}},
        {R"({"male": [1, "", "   ", null, " Ana ", "Ana", "Tab\tName", "Kofi"], "female": []})",
         true,
         {"Ana", "Kofi"},
         {}},
    };
    // Never loaded, so it keeps the built-in lists as the yardstick for the fallbacks.
    PlayerNameData builtIn;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // The counter is global; clearing it ties the warning expected below to this case.
        engine::Log::ResetCounters();
        PlayerNameData names;
        names.nameJson = c.json;
        EXPECT_EQ(names.Load(), c.usable);
        EXPECT_GT(engine::Log::WarningCount(), 0);
        // Fallback works list by list. In the last case the number, the blanks, the null and the
        // name with a tab are dropped, " Ana " is trimmed and merges with "Ana", and Ana and Kofi
        // remain.
        EXPECT_EQ(names.nameData.male, c.male.empty() ? builtIn.nameData.male : c.male);
        EXPECT_EQ(names.nameData.surnames, c.surnames.empty() ? builtIn.nameData.surnames : c.surnames);
        EXPECT_FALSE(names.nameData.female.empty());
        // More names than some lists hold: still one full name per seat.
        EXPECT_EQ(names.GetNames(true, 3).size(), 3u);
        // The third case has one female name and one surname for three seats, so repeats are
        // accepted here rather than a short result.
        EXPECT_EQ(names.GetNames(false, 3).size(), 3u);
    }

    PlayerNameData missing;
    EXPECT_FALSE(missing.LoadFile("/nonexistent/player_names.json"));
    EXPECT_EQ(missing.nameData.male, builtIn.nameData.male);
    EXPECT_EQ(missing.GetNames(false, 2).size(), 2u);
}

} // namespace
