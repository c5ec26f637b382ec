// The player document's quick reader and writer: they must come to exactly what the careful reader
// and nlohmann's writer do, for records as the game writes them and for every small way a record can
// differ from that.
#include "profile/PlainRecord.h"
#include "profile/DocumentStream.h"
#include "profile/Player.h"

#include "platform/core/Log.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using InventorySystem::InventoryType;
using InventorySystem::PurchaseType;

std::shared_ptr<Profile::Player> Record(const std::string& id, const std::string& name) {
    auto p = std::make_shared<Profile::Player>();
    p->id = id;
    p->deviceId = "device-" + id;
    p->name = name;
    p->level = 3;
    p->currentXp = 120;
    p->currentLevelXp = 40;
    p->profilePictureIndex = -1;
    p->gameplayInfo.totalPlayedMatch = 9;
    p->gameplayInfo.twoPlayerWin = 4;
    p->gameplayInfo.bestWinStreak = 2;
    p->playHistories.push_back({1, 4, "Classic", true, 250});
    p->playHistories.push_back({3, 2, "Quick", false, -50});
    p->currency.SetAmount(Kelvane::CurrencyType::COIN, 2600);
    p->currency.SetAmount(Kelvane::CurrencyType::GEMS, 0);
    InventorySystem::InventoryItemSaveData pawns{InventoryType::PAWN, {}};
    pawns.items.push_back({"pawn_0", InventoryType::PAWN, PurchaseType::EQUIPPED, 0, 0});
    pawns.items.push_back({"pawn_gem", InventoryType::PAWN, PurchaseType::ADS, 1, 3});
    p->playerInventory->itemData.push_back(pawns);
    p->playerInventory->itemData.push_back({InventoryType::DICE, {}});
    return p;
}

std::string Dumped(const Profile::GameData& data) {
    return nlohmann::json(data).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

TEST(PlainRecord, WritesTheSameBytesAsTheJsonTree) {
    Profile::GameData data;
    data.players.push_back(Record("a", "Mira"));
    data.players.push_back(nullptr); // skipped, as the tree skips it
    for (const char* name : {"राज علي 李", "say \"hi\"\\", "tab\there\n", "bad \xC3\x28 byte", "\x7F", ""})
        data.players.push_back(Record(std::string("id-") + name, name));
    auto bare = std::make_shared<Profile::Player>();
    bare->id = "bare";
    bare->playerInventory = nullptr;
    data.players.push_back(bare);
    EXPECT_EQ(Profile::PlainRecord::WriteDocument(data), Dumped(data));
    EXPECT_EQ(Profile::PlainRecord::WriteDocument(Profile::GameData{}), Dumped(Profile::GameData{}));
}

// One record as the game writes it, changed in one place; the quick path reads what it can and
// hands the rest to the careful reader, and the outcome is the careful reader's.
TEST(PlainRecord, ReadingComesToWhatTheCarefulReaderReads) {
    engine::Log::SetConsole(false);
    Profile::GameData data;
    data.players.push_back(Record("a", "Mira"));
    data.players.push_back(Record("b", "राज"));
    const std::string written = Profile::PlainRecord::WriteDocument(data);
    struct Change {
        const char* from;
        const char* to;
    };
    const Change changes[] = {
        {"", ""},                                                         // as written
        {"\"Mira\"", "\"Mira Mira Mira\""},                               // too long: cut
        {"\"Mira\"", "\"Mi\\u0072a\""},                                   // an escape
        {"\"amount\":2600", "\"amount\":-5"},                             // a negative balance
        {"\"amount\":2600", "\"amount\":2600.0"},                         // whole, written as a fraction
        {"\"amount\":2600", "\"amount\":2600.5"},                         // a fraction
        {"\"amount\":2600", "\"amount\":99999999999"},                    // beyond 32 bits
        {"\"level\":3", "\"level\":-0"},                                  // minus zero
        {"\"level\":3", "\"level\":3,\"level\":4"},                       // a repeated field
        {"\"level\":3", "\"level\":3,\"extra\":[1,{\"x\":\"}\"}]"},       // an unknown field
        {"\"level\":3,", ""},                                             // a missing field
        {"\"level\":3", "\"level\":null"},                                // null
        {"\"level\":3", "\"level\":\"3\""},                               // a number as text
        {"\"type\":\"PAWN\"", "\"type\":\"HAT\""},                        // an unknown name
        {"\"purchaseType\":\"ADS\"", "\"purchaseType\":3"},               // a name as its number
        {"\"currencyType\":\"GEMS\"", "\"currencyType\":\"GOLD\""},       // an unknown currency
        {"\"id\":\"a\"", "\"id\":\"\""},                                  // no id: skipped
        {"\"playerInventory\":{", "\"playerInventory\":null,\"x\":{"},    // no inventory, and more
        {"\"gameplayInfo\":{", "\"gameplayInfo\":{\"bestWinStreak\":1,"}, // a repeated counter
        {"\"pawnsCaptured\":0", "\"pawnsCaptured\":100000001"},           // a counter beyond its range
        {"\"winStatus\":true", "\"winStatus\":1"},                        // a number for true
        {"\"name\":\"Mira\"", "\"name\" : \"Mira\"\n"},                   // white space
        {"\"itemId\":\"pawn_gem\"", "\"itemId\":\"\""},                   // an item without an id
    };
    for (const Change& change : changes) {
        std::string text = written;
        if (*change.from) {
            const auto at = text.find(change.from);
            ASSERT_NE(at, std::string::npos) << change.from;
            text.replace(at, std::string_view(change.from).size(), change.to);
        }
        SCOPED_TRACE(text.substr(0, 400));
        Profile::GameData whole, quick;
        const auto parsed = nlohmann::json::parse(text, nullptr, false);
        ASSERT_FALSE(parsed.is_discarded());
        const auto expected = Profile::ReadGameData(parsed, whole);
        const auto got = Profile::DocumentStream::Read(text, quick);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->status, expected.status);
        EXPECT_EQ(got->problems, expected.problems);
        EXPECT_EQ(Dumped(quick), Dumped(whole));
    }
}

TEST(PlainRecord, TextThatIsNotJsonIsRefusedWhereverItBreaks) {
    const char* texts[] = {
        R"({"players":[{"id":"a","level":01}]})",
        R"({"players":[{"id":"a","level":3,}]})",
        R"({"players":[{"id":"a"}],})",
        R"({"players":[{"id":"a"}]} x)",
        R"({"players":[{"id":"a"})",
        "{\"players\":[{\"id\":\"a\",\"name\":\"M\x01\"}]}",
        "{\"players\":[{\"id\":\"a\",\"name\":\"\xC3\x28\"}]}",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Profile::GameData data;
        EXPECT_FALSE(Profile::DocumentStream::Read(text, data));
        EXPECT_TRUE(data.players.empty());
    }
}

// A large document is read on several threads; the records come out whole and in their order, and
// one record that is not plain, or text that only looks like a place to cut, changes nothing.
TEST(PlainRecord, ALargeDocumentReadInPiecesKeepsEveryRecordInOrder) {
    engine::Log::SetConsole(false);
    Profile::GameData data;
    for (int i = 0; i < 2600; ++i) {
        auto p = Record(fmt::format("player-{}", i), fmt::format("P{}", i));
        auto& items = p->playerInventory->itemData[0].items;
        for (int k = 0; k < 30; ++k)
            items.push_back({"pawn_" + std::to_string(k), InventoryType::PAWN, PurchaseType::COIN, k, 10});
        data.players.push_back(p);
    }
    const std::string written = Profile::PlainRecord::WriteDocument(data);
    ASSERT_GT(written.size(), 8u << 20);
    Profile::GameData read;
    auto got = Profile::DocumentStream::Read(written, read);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->status, Profile::DocumentRead::Status::Good);
    EXPECT_EQ(Profile::PlainRecord::WriteDocument(read), written);

    // Records near every possible cut: one with an unknown field that holds what a cut looks for.
    std::string odd = written;
    for (int i : {650, 1300, 1950}) {
        const std::string id = "\"id\":\"player-" + std::to_string(i) + "\"";
        const auto at = odd.find(id);
        ASSERT_NE(at, std::string::npos);
        odd.insert(at, "\"extra\":[{\"a\":1},{\"currency\":{}}],");
    }
    Profile::GameData readOdd;
    got = Profile::DocumentStream::Read(odd, readOdd);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->status, Profile::DocumentRead::Status::Good);
    EXPECT_EQ(Profile::PlainRecord::WriteDocument(readOdd), written); // the unknown field is not kept
}

} // namespace
