// One stored whole number reads the same in every store of the game.
#include "economy/CurrencyData.h"
#include "economy/FieldReader.h"
#include "economy/InventoryTypes.h"
#include "match/BattleMarchData.h"
#include "match/SelectionData.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Preferences.h"
#include "platform/testing/Harness.h"
#include "profile/GameplayInfo.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <climits>
#include <functional>

using nlohmann::json;

namespace {

// Seven readers are each given five texts, 35 checks in all. A reader added to the table gets the
// whole rule tested with no other change.
TEST(StoredNumbers, EveryReaderFollowsTheSameRule) {
    engine::harness::Harness h;
    // Each reader: what it makes of `value`, and what it gives when it cannot use it.
    struct Reader {
        const char* name;
        std::function<int(const json& value)> read;
        int fallback;
    };
    const Reader readers[] = {
        {"preferences",
         [&](const json& value) {
             // Goes through a real file in the harness's data folder. The loaded preferences are
             // dropped after the write, or GetInt could answer with the value of the round before.
             engine::AtomicFile::Write(h.DataDir() + "/preferences.json", json{{"k", value}}.dump());
             engine::Preferences::ResetForTests();
             return engine::Preferences::GetInt("k", -1);
         },
         -1},
        {"player record field",
         [](const json& value) {
             const json record{{"k", value}};
             Kelvane::FieldReader r(record, "test");
             // The limits are the full int range, so a refusal can only come from the kind of
             // value and not from its size.
             return r.Int("k", -1, INT_MIN, INT_MAX);
         },
         -1},
        {"balance",
         [](const json& value) {
             Kelvane::CurrencyData data;
             // The extra braces make currencyInfos an array with one entry, as in a saved balance.
             from_json(json{{"currencyInfos", {{{"currencyType", "COIN"}, {"amount", value}}}}}, data);
             return data.GetAmount(Kelvane::CurrencyType::COIN);
         },
         0},
        {"statistics counter",
         [](const json& value) {
             Profile::GameplayInfo info;
             from_json(json{{"totalPlayedMatch", value}}, info);
             return info.totalPlayedMatch;
         },
         0},
        {"saved match",
         [](const json& value) {
             Kelvane::SelectionData data(2, Kelvane::PawnColor{});
             Kelvane::from_json(json{{"entryFeeAmount", value}}, data);
             return data.entryFeeAmount;
         },
         0},
        {"match timing table",
         [](const json& value) {
             // The fallback of this reader is taken from a default table, so a changed default
             // needs no edit here. That default must not be 3, or a refused value would look like
             // one that was read.
             Kelvane::GamePlay::BattleMarchData data;
             from_json(json{{"twoPlayer", value}}, data);
             return data.twoPlayer;
         },
         Kelvane::GamePlay::BattleMarchData{}.twoPlayer},
        {"item category by number",
         [](const json& value) {
             // The function reports through known whether the number names a category. An unknown
             // one is turned into -1, which cannot be mistaken for the expected 3.
             bool known = false;
             const auto type = InventorySystem::InventoryTypeFromJson(value, known);
             return known ? static_cast<int>(type) : -1;
         },
         -1},
    };
    struct Value {
        const char* json;
        bool whole; // reads as 3
    };
    // The parser stores 3.0 and 3e0 as floating point, so a reader that accepts only integers
    // fails on them. 3.5 must not be cut to 3, and the text "3" must not be converted.
    const Value values[] = {{"3", true}, {"3.0", true}, {"3e0", true}, {"3.5", false}, {"\"3\"", false}};
    for (const Reader& reader : readers) {
        for (const Value& v : values) {
            SCOPED_TRACE(std::string(reader.name) + " given " + v.json);
            EXPECT_EQ(reader.read(json::parse(v.json)), v.whole ? 3 : reader.fallback);
        }
    }
}

} // namespace
