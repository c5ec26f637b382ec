// The player document under damaged or hostile data folders: what stands where a file should be,
// values no game ever stores, and a run killed in the middle of the first start.
#include "lobby/PlayerDataSetup.h"

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "profile/DocumentStream.h"
#include "profile/Player.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>

using Kelvane::CurrencyType;
using Kelvane::PlayerProfile::PlayerRepository;
using testing_support::PlayerDataSystem;
namespace fs = std::filesystem;

namespace {

// Goes by the name alone, so a folder or link that was set aside counts just as a file does.
int BadFilesIn(const std::string& folder) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().find(".bad-") != std::string::npos) ++n;
    return n;
}

// Reads through a plain stream, which follows links and gives "" for a path it cannot open. Binary
// mode keeps the bytes as they are for exact comparison.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Gives -1 for text that is not JSON, which includes the "" of an unreadable file. Otherwise the
// document must hold a player with at least one currency entry, and the first entry is taken as
// the coins.
int StoredCoins(const std::string& path) {
    const auto doc = nlohmann::json::parse(ReadText(path), nullptr, false);
    if (doc.is_discarded()) return -1;
    return doc["players"][0]["currency"]["currencyInfos"][0]["amount"].get<int>();
}

TEST(HostileFiles, WhatStandsInPlaceOfTheDocumentOrItsCopyIsSetAside) {
    struct Case {
        const char* what;
        std::function<void(const PlayerDataSystem&, const std::string& outside)> plant;
    };
    // Each case removes the real file first, since a folder or link cannot be created under a name
    // already in use.
    const Case cases[] = {
        {"a folder as the last good copy",
         [](const PlayerDataSystem& s, const std::string&) {
             fs::remove(s.context->LastGoodPath());
             fs::create_directory(s.context->LastGoodPath());
         }},
        {"a folder as the document",
         [](const PlayerDataSystem& s, const std::string&) {
             fs::remove(s.context->FilePath());
             fs::create_directory(s.context->FilePath());
         }},
        {"the document a link to elsewhere",
         [](const PlayerDataSystem& s, const std::string& outside) {
             fs::remove(s.context->FilePath());
             fs::create_symlink(outside, s.context->FilePath());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::harness::Harness h;
        PlayerDataSystem s(h);
        s.roster->AddCurrency(CurrencyType::COIN, 1500); // 4000
        // Elsewhere: a document that would give this player a fortune.
        const std::string outside = h.DataDir() + "-outside.json";
        std::string rich = ReadText(s.context->FilePath());
        // Makes the two sources distinguishable: following the link would load 999999 coins, while
        // the player's own data gives 4000.
        rich.replace(rich.find("4000"), 4, "999999");
        std::ofstream(outside) << rich;
        c.plant(s, outside);

        s.Restart();
        ASSERT_TRUE(s.Player());
        EXPECT_EQ(s.Player()->currency.GetAmount(CurrencyType::COIN), 4000);
        // Forces a save after the recovery, so the checks below cover writing to both paths as
        // well as reading: 4000 + 1 = 4001.
        s.roster->AddCurrency(CurrencyType::COIN, 1);
        EXPECT_EQ(BadFilesIn(h.DataDir()), 1);
        for (const std::string& path : {s.context->FilePath(), s.context->LastGoodPath()}) {
            // symlink_status looks at the entry itself. Following the path instead would let a
            // link to a regular file pass.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path))) << path;
            EXPECT_EQ(StoredCoins(path), 4001) << path;
        }
        // Shows that neither the start-up nor the save wrote through the link.
        EXPECT_EQ(ReadText(outside), rich);
        fs::remove(outside);
    }
}

TEST(HostileFiles, BalancesAndNamesAreCheckedWhereRead) {
    // 10 shifted left by 20 is 10,485,760 characters, far beyond the ten that are kept.
    const std::string huge(10u << 20, 'a');
    // In this notation a list of pairs that each begin with a string becomes an object, and one
    // more pair of braces around it makes an array. Dropping a level would change the document's
    // shape.
    const auto doc =
        nlohmann::json{{"players",
                        {{{"id", "a"},
                          {"name", huge},
                          {"currency", {{"currencyInfos", {{{"currencyType", "COIN"}, {"amount", -500}}}}}}},
                         {{"id", "b"},
                          {"name", "राज علي 李 ok"}, // longer than the name field allows, in UTF-16 units
                          {"currency", {{"currencyInfos", {{{"currencyType", "COIN"}, {"amount", 0}}}}}}}}}};
    Profile::GameData data;
    EXPECT_EQ(Profile::ReadGameData(doc, data).status, Profile::DocumentRead::Status::Damaged);
    ASSERT_EQ(data.players.size(), 2u);
    EXPECT_EQ(data.players[0]->name, "aaaaaaaaaa");
    EXPECT_EQ(data.players[0]->currency.GetAmount(CurrencyType::COIN), 0);
    // The limit counts UTF-16 units: 3 + 1 + 3 + 1 + 1 + 1 = 10, spaces included, so the cut falls
    // just before "ok" and leaves the last space.
    EXPECT_EQ(data.players[1]->name, "राज علي 李 ");
    EXPECT_EQ(data.players[1]->currency.GetAmount(CurrencyType::COIN), 0);
}

TEST(HostileFiles, AKillBeforeThePlayerIdIsStoredLeavesNothingToWarnAbout) {
    engine::harness::Harness h;
    PlayerDataSystem s(h);
    const std::string name = s.Player()->name;
    // The first start saved the new player, then died before the preferences reached the disk.
    fs::remove(h.DataDir() + "/preferences.json");
    // Preferences are reached through static calls and outlive the system object, so they are
    // reset as well as their file being removed.
    engine::Preferences::ResetForTests();
    // Cleared after the setup, so the warning count at the end covers the restart alone.
    engine::Log::ResetCounters();

    s.Restart();
    ASSERT_TRUE(s.Player());
    // The same name and a single record show that the saved player was taken up again, not
    // replaced or joined by a second one.
    EXPECT_EQ(s.Player()->name, name);
    EXPECT_EQ(s.context->data.players.size(), 1u);
    EXPECT_EQ(PlayerRepository::PlayerId(), engine::Device::UniqueIdentifier());
    EXPECT_EQ(engine::Log::WarningCount(), 0) << engine::Log::LastProblem();
}

} // namespace

namespace {

// The start-up reads the document record by record; it must come to what reading the whole parsed
// document does.
TEST(HostileFiles, ReadingRecordByRecordMatchesReadingTheWholeDocument) {
    // Includes a nested "players" that must not be taken for the list, and repeated keys, where
    // the parsed tree keeps the last value. With 7 as that last value, records already read from
    // the first list must not remain.
    const char* documents[] = {
        R"({"players":[{"id":"a","name":"Mira","level":2},{"id":"b","name":"Ravi"}]})",
        R"({"other":{"players":[{"id":"x"}]},"players":[{"id":"a","name":"Mira"}],"tail":[[1],{"k":2}]})",
        R"({"players":[{"id":"a","name":"Mira"}],"players":[{"id":"b","name":"Ravi"}]})",
        R"({"players":[{"id":"a","name":"Mira"}],"players":7})",
        R"({"players":[7,"x",null,[],{"id":"a","name":"Mira","currency":{"currencyInfos":[{"currencyType":"COIN","amount":-4}]}}]})",
        R"({"players":{"id":"a"}})",
        R"([{"players":[]}])",
        R"("players")",
        R"({"players":[]})",
        R"({})",
    };
    for (const char* text : documents) {
        SCOPED_TRACE(text);
        Profile::GameData whole, streamed;
        // The parsed tree sets the expected result, so no outcome is written out by hand for each
        // document.
        const auto expected = Profile::ReadGameData(nlohmann::json::parse(text), whole);
        const auto got = Profile::DocumentStream::Read(text, streamed);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->status, expected.status);
        EXPECT_EQ(got->why, expected.why);
        // Stops on a different count before the loop uses one index for both lists.
        ASSERT_EQ(streamed.players.size(), whole.players.size());
        for (size_t i = 0; i < whole.players.size(); ++i)
            EXPECT_EQ(nlohmann::json(*streamed.players[i]), nlohmann::json(*whole.players[i]));
    }
    Profile::GameData data;
    // Text that ends too early gives no result at all, unlike valid JSON of the wrong shape, which
    // gives a result with a status.
    EXPECT_FALSE(Profile::DocumentStream::Read(R"({"players":[{"id":"a")", data));
}

} // namespace
