/*
 * Runs the player store through whole start-ups in a harness data folder, changes the player
 * through the roster or repository, restarts, and compares memory and disk with what was there
 * before. PlayerDataSystem ties the parts together: context holds the file paths and loaded
 * players, and Restart plays the next launch, so records are fetched again after it. It is built
 * on the Harness and must be declared after it. Expected balances start from the 2500 coins of a
 * new player, so adding 100 gives 2600. Two tests need no folder and call ReadGameData on a JSON
 * value directly.
 */
#include "lobby/PlayerDataSetup.h"

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "profile/Player.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

using Kelvane::CurrencyType;
using Kelvane::PlayerProfile::PlayerRepository;
using testing_support::PlayerDataSystem;
namespace fs = std::filesystem;

namespace {

// Matches on the name part ".bad-" directly inside the folder, without entering subfolders. A
// folder that does not exist makes the iterator throw, which fails the test.
int BadFilesIn(const std::string& folder) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().find(".bad-") != std::string::npos) ++n;
    return n;
}

// A read that yields nothing comes back as "", just like an empty file. That is why the first test
// also parses the text after finding the two files equal.
std::string ReadText(const std::string& path) {
    return engine::AtomicFile::Read(path).value_or("");
}

TEST(DataStore, FirstStartMakesOnePlayerFromTheTemplate) {
    engine::harness::Harness h;
    // Has to come before the PlayerDataSystem is built, because building it runs the first start,
    // which writes this file.
    ASSERT_FALSE(fs::exists(h.DataDir() + "/player_data.json"));
    PlayerDataSystem s(h);

    const std::string id = engine::Device::UniqueIdentifier();
    auto& players = s.context->data.players;
    ASSERT_EQ(players.size(), 1u);
    // Both sides are shared pointers, so this checks that the current player is the very object in
    // the list and not an equal copy.
    EXPECT_EQ(players[0], s.Player());
    EXPECT_EQ(s.Player()->id, id);
    EXPECT_EQ(s.Player()->deviceId, id);
    const std::string& name = s.Player()->name;
    // "User_" takes five characters and the number five more, as in "User_10001". Checking the
    // length first keeps substr and begin() + 5 within the string.
    ASSERT_EQ(name.size(), 10u) << name;
    ASSERT_EQ(name.substr(0, 5), "User_") << name;
    // With anything but digits here, stoi below could throw or stop early, so the characters are
    // checked before the conversion.
    ASSERT_TRUE(std::all_of(name.begin() + 5, name.end(), [](char c) { return c >= '0' && c <= '9'; }))
        << name;
    const int digits = std::stoi(name.substr(5));
    EXPECT_GE(digits, 10001);
    EXPECT_LE(digits, 99998);
    EXPECT_EQ(PlayerRepository::PlayerId(), id);
    EXPECT_EQ(s.Player()->currency.GetAmount(CurrencyType::COIN), 2500);

    // The file and its last good copy hold the same record.
    EXPECT_EQ(ReadText(s.context->FilePath()), ReadText(s.context->LastGoodPath()));
    auto stored = nlohmann::json::parse(ReadText(s.context->FilePath()));
    // stored is not const, so indexing an absent key adds a null of size 0, and the test stops
    // here with a clear message.
    ASSERT_EQ(stored["players"].size(), 1u);
    EXPECT_EQ(stored["players"][0]["name"], s.Player()->name);
    // Currency kinds are stored by name, not by enum number, and COIN is the first entry.
    EXPECT_EQ(stored["players"][0]["currency"]["currencyInfos"][0]["currencyType"], "COIN");
}

TEST(DataStore, SecondStartKeepsTheRecordAndItsName) {
    engine::harness::Harness h;
    PlayerDataSystem s(h);
    // No save is requested between the rename and the restart, so the roster call has to get the
    // new name to disk.
    s.roster->OnNamePlayerChanged("Mira");
    s.Restart();
    ASSERT_EQ(s.context->data.players.size(), 1u);
    ASSERT_TRUE(s.Player());
    EXPECT_EQ(s.Player()->name, "Mira");
}

TEST(DataStore, TheDevicesRecordIsPickedWhenThePlayerIdPreferenceIsLost) {
    engine::harness::Harness h;
    PlayerDataSystem s(h);
    // The extra 100 coins mark the record: 2600 after the restart means it was found again, while
    // a new player would show 2500.
    s.roster->AddCurrency(CurrencyType::COIN, 100);
    engine::Preferences::DeleteKey(PlayerRepository::kPlayerIdKey);
    s.Restart();
    ASSERT_TRUE(s.Player());
    EXPECT_EQ(s.context->data.players.size(), 1u);
    EXPECT_EQ(s.Player()->currency.GetAmount(CurrencyType::COIN), 2600);
    EXPECT_EQ(PlayerRepository::PlayerId(), engine::Device::UniqueIdentifier());
}

TEST(DataStore, ThePlayerKeepsTheirRecordWhenTheDevicesIdentifierIsLost) {
    engine::harness::Harness h;
    PlayerDataSystem s(h);
    s.roster->AddCurrency(CurrencyType::COIN, 100);
    // Taken as a copy, not a reference, because it is compared after the restart has loaded the
    // players again.
    const std::string name = s.Player()->name;
    const std::string before = engine::Device::UniqueIdentifier();
    ASSERT_TRUE(engine::AtomicFile::Write(h.DataDir() + "/device_id", "damaged\n"));
    s.Restart();
    const std::string now = engine::Device::UniqueIdentifier();
    // Proves the setup worked: had the damaged file still given the old identifier, the checks
    // below would pass without testing anything.
    ASSERT_NE(now, before);
    ASSERT_TRUE(s.Player());
    EXPECT_EQ(s.context->data.players.size(), 1u);
    EXPECT_EQ(s.Player()->name, name);
    EXPECT_EQ(s.Player()->currency.GetAmount(CurrencyType::COIN), 2600);
    // The record moves to the new identifier in id, deviceId and the stored preference, while its
    // name and coins stay as they were.
    EXPECT_EQ(s.Player()->id, now);
    EXPECT_EQ(s.Player()->deviceId, now);
    EXPECT_EQ(PlayerRepository::PlayerId(), now);
    // The next start finds the record under the new identifier.
    s.Restart();
    EXPECT_EQ(s.Player()->currency.GetAmount(CurrencyType::COIN), 2600);
    EXPECT_EQ(s.context->data.players.size(), 1u);
}

TEST(DataStore, ModifyAppendsNewIdsAndReplacesKnownOnesInPlace) {
    engine::harness::Harness h;
    PlayerDataSystem s(h);
    auto other = std::make_shared<Profile::Player>();
    other->id = "other-device";
    s.repository->Modify(other);
    // The clone keeps the player's id, which is how Modify finds the entry to replace. The new
    // name is set on the clone, so it can reach the list only through Modify.
    auto replacement = s.Player()->Clone();
    replacement->name = "Replaced";
    s.repository->Modify(replacement);
    // A reference to the live list, so the removal at the end shows in it without fetching it
    // again.
    auto& players = s.context->data.players;
    ASSERT_EQ(players.size(), 2u);
    // Replacing keeps the position: the player stays at index 0 and the new id follows at index 1.
    EXPECT_EQ(players[0]->name, "Replaced");
    EXPECT_EQ(players[1]->id, "other-device");
    s.repository->Remove(other);
    EXPECT_EQ(players.size(), 1u);
}

TEST(DataStore, ADocumentReadBackGivesTheSameCountersBalancesAndItems) {
    Profile::GameData data;
    auto p = std::make_shared<Profile::Player>();
    p->id = "abc";
    p->name = "Zoë";
    p->level = 3;
    p->gameplayInfo.totalPlayedMatch = 7;
    p->gameplayInfo.fourPlayerWin = 2;
    // The values are matched to the fields by position, so reordering the struct's members would
    // change what this means.
    p->playHistories.push_back({1, 4, "CLASSIC", true, 950});
    p->currency.SetAmount(CurrencyType::COIN, 1234);
    p->playerInventory->itemData.push_back(
        {InventorySystem::InventoryType::PAWN,
         {{"pawn_gem", InventorySystem::InventoryType::PAWN, InventorySystem::PurchaseType::ADS, 1, 2}}});
    data.players.push_back(p);

    Profile::GameData back;
    const auto read = Profile::ReadGameData(nlohmann::json(data), back);
    EXPECT_EQ(read.status, Profile::DocumentRead::Status::Good);
    ASSERT_EQ(back.players.size(), 1u);
    const auto& q = *back.players[0];
    EXPECT_EQ(q.name, "Zoë");
    EXPECT_EQ(q.level, 3);
    // The index is not set above, so this also shows that the default of -1 survives the round
    // trip.
    EXPECT_EQ(q.profilePictureIndex, -1);
    EXPECT_EQ(q.gameplayInfo, p->gameplayInfo);
    EXPECT_EQ(q.playHistories, p->playHistories);
    EXPECT_EQ(q.currency.GetAmount(CurrencyType::COIN), 1234);
    // Compares the inventories themselves; the two pointers differ because reading builds new
    // objects.
    EXPECT_EQ(*q.playerInventory, *p->playerInventory);
}

// One record carries many bad values, and each field is judged by itself: a bad one falls back or
// is clamped while the rest of the record is still read.
TEST(DataStore, StoredValuesAreCheckedAndHeldToSafeValues) {
    const auto doc = nlohmann::json::parse(R"({"players":[
        {"id":"a","name":42,"level":-5,"currentXp":"many","deviceId":"a",
         "currency":{"currencyInfos":[{"currencyType":"COIN","amount":2000000000},
                                      {"currencyType":"GEMS","amount":1e12},
                                      {"currencyType":"DIAMONDS","amount":5}]},
         "playerInventory":{"itemData":[{"type":"PAWN","items":[
             {"itemId":"pawn_gem","type":"PAWN","purchaseType":"GOLDEN","currentAmount":5000000,"targetAmount":"x"},
             {"type":"PAWN","purchaseType":"ADS"}]},
           {"type":"WALLPAPER","items":[]}]},
         "gameplayInfo":{"totalPlayedMatch":"ten"},
         "playHistories":{"not":"a list"}},
        {"name":"no id"},
        "not a player"]})");
    Profile::GameData data;
    const auto read = Profile::ReadGameData(doc, data);
    EXPECT_EQ(read.status, Profile::DocumentRead::Status::Damaged);
    ASSERT_EQ(data.players.size(), 1u); // the records without an id are left out
    const auto& p = *data.players[0];
    EXPECT_EQ(p.name, "");
    EXPECT_EQ(p.level, 0);
    EXPECT_EQ(p.currentXp, 0);
    // Too large is handled in two ways: 2,000,000,000 still fits a 32-bit int and is lowered to
    // the limit, while 1e12 does not fit and becomes 0.
    EXPECT_EQ(p.currency.GetAmount(CurrencyType::COIN), Profile::Player::kMaxCoins); // clamped
    EXPECT_EQ(p.currency.GetAmount(CurrencyType::GEMS), 0);                          // not a 32-bit number
    EXPECT_EQ(p.currency.currencyInfos.size(), 2u);                                  // unknown kind skipped
    EXPECT_EQ(p.gameplayInfo.totalPlayedMatch, 0);
    ASSERT_EQ(p.playerInventory->itemData.size(), 2u);
    const auto& items = p.playerInventory->itemData[0].items;
    // The second item has no itemId and is dropped. The first has an unknown purchaseType, yet it
    // stays, with NONE in its place.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].purchaseType, InventorySystem::PurchaseType::NONE);
    EXPECT_EQ(items[0].currentAmount, InventorySystem::ItemInfo::kMaxCount);
    EXPECT_EQ(items[0].targetAmount, 0);
    // An unknown inventory type keeps its group under NONE, unlike an unknown currency, whose
    // entry is left out.
    EXPECT_EQ(p.playerInventory->itemData[1].type, InventorySystem::InventoryType::NONE);
}

// What a damaged document does at start-up, with and without a last good copy.
TEST(DataStore, AnUnusableDocumentIsSetAsideAndTheLastGoodCopyRestored) {
    // damage receives the good text and returns what to write over the document. The expected
    // coins tell the outcomes apart: 4000 is the saved balance, 2500 a new player, and kMaxCoins a
    // damaged record used with its balance clamped.
    struct Case {
        const char* what;
        std::function<std::string(const std::string& good)> damage;
        bool keepLastGood;
        int expectedCoins; // after the restart
    };
    const Case cases[] = {
        {"corrupted bytes", [](const std::string&) { return std::string("\x01\x02{garbage"); }, true, 4000},
        {"cut short", [](const std::string& good) { return good.substr(0, good.size() / 2); }, true, 4000},
        {"empty file", [](const std::string&) { return std::string(); }, true, 4000},
        {"wrong shape", [](const std::string&) { return std::string(R"({"players":{"a":1}})"); }, true, 4000},
        {"tampered balance",
         [](const std::string&) {
             // The amount is text rather than a number. With a good copy at hand the whole
             // document is passed over, so the balance is 4000 and not a fallback of 0.
             return std::string(R"({"players":[{"id":")") + engine::Device::UniqueIdentifier() +
                    R"(","name":"Mira","currency":{"currencyInfos":[{"currencyType":"COIN","amount":"999999999999"}]}}]})";
         },
         true, 4000},
        {"corrupted, no copy", [](const std::string&) { return std::string("{\"players\":[{"); }, false,
         2500},
        {"a name that is not UTF-8, no copy",
         [](const std::string& good) {
             std::string bad = good;
             // The searched text is 8 characters long, so the byte lands at the start of the name.
             // 0xE9 followed by plain ASCII is not valid UTF-8, yet the record is still recovered
             // with its 4000 coins.
             bad.insert(bad.find("\"name\":\"") + 8, 1, '\xE9');
             return bad;
         },
         false, 4000},
        // Documents that read as JSON but hold no player: taking one would start a new player
        // and let the next save replace the last good copy.
        {"no player", [](const std::string&) { return std::string(R"({"players":[]})"); }, true, 4000},
        {"only records without an id",
         [](const std::string&) { return std::string(R"({"players":[{"name":"Mira"}]})"); }, true, 4000},
        {"nested 100,000 deep",
         [](const std::string&) {
             // The brackets balance, so this is well-formed JSON, but a reader that calls itself
             // for each level could exhaust the stack.
             return R"({"players":[{"name":)" + std::string(100000, '[') + std::string(100000, ']') + "}]}";
         },
         true, 4000},
        {"tampered, no copy",
         [](const std::string&) {
             // 1,500,000,000 fits 32 bits, so it is clamped. Without a copy, the damaged record is
             // preferred to starting a new player.
             return std::string(R"({"players":[{"id":")") + engine::Device::UniqueIdentifier() +
                    R"(","name":"Mira","currency":{"currencyInfos":[{"currencyType":"COIN","amount":1500000000}]}}]})";
         },
         false, Profile::Player::kMaxCoins},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new harness for each case keeps set-aside files of earlier cases out of the count
        // below.
        engine::harness::Harness h;
        PlayerDataSystem s(h);
        s.roster->AddCurrency(CurrencyType::COIN, 1500); // 4000, saved with its last good copy
        const std::string good = ReadText(s.context->FilePath());
        // Writes to the document's path alone, so the last good copy still holds 4000 coins unless
        // the next line removes it.
        ASSERT_TRUE(engine::AtomicFile::Write(s.context->FilePath(), c.damage(good)));
        if (!c.keepLastGood) fs::remove(s.context->LastGoodPath());

        s.Restart();
        ASSERT_TRUE(s.Player());
        EXPECT_EQ(s.Player()->currency.GetAmount(CurrencyType::COIN), c.expectedCoins);
        EXPECT_EQ(s.context->data.players.size(), 1u);
        EXPECT_EQ(BadFilesIn(h.DataDir()), 1) << "the damaged file is kept for inspection";
        EXPECT_NE(engine::Log::LastProblem(), "");
        // The document chosen was written back, so the next start reads it cleanly.
        Profile::GameData again;
        EXPECT_EQ(Profile::ReadGameData(nlohmann::json::parse(ReadText(s.context->FilePath())), again).status,
                  Profile::DocumentRead::Status::Good);
    }
}

TEST(DataStore, AFailedWriteLeavesTheLastGoodCopyAsItWas) {
    engine::harness::Harness h;
    PlayerDataSystem s(h);
    const std::string before = ReadText(s.context->LastGoodPath());
    engine::AtomicFile::SetFailPoint(engine::AtomicFile::FailPoint::BeforeRename);
    s.roster->AddCurrency(CurrencyType::COIN, 100);
    // The fail point is static state: left on, it would also break the save below and those of
    // later tests.
    engine::AtomicFile::SetFailPoint(engine::AtomicFile::FailPoint::None);
    EXPECT_EQ(ReadText(s.context->LastGoodPath()), before);
    // One text serves for both files because the first start writes them alike.
    EXPECT_EQ(ReadText(s.context->FilePath()), before);
    // The change is still in memory and reaches the disk with the next save.
    s.roster->AddCurrency(CurrencyType::COIN, 1);
    s.Restart();
    // 2500 + 100 + 1. A result of 2501 would mean that the failed save had also lost the change in
    // memory.
    EXPECT_EQ(s.Player()->currency.GetAmount(CurrencyType::COIN), 2601);
}

} // namespace
