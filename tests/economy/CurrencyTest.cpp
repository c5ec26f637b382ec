/*
 * Tests how amounts are shortened for display and how balances are kept, limited and stored. The
 * display tests run tables of input and expected text. The balance tests work on CurrencyData,
 * which holds one line per currency type, and follow it through missing lines, the 32-bit limits,
 * a JSON round trip and damaged records.
 */
#include "economy/CurrencyData.h"
#include "economy/KMBFormat.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <string>

using Kelvane::CurrencyData;
using Kelvane::CurrencyType;
using Kelvane::KMBFormat;

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(KMBFormat, ShowsAmountsTruncatedWithFixedSeparators) {
    struct Case {
        int amount;
        const char* shown;
    };
    const Case cases[] = {
        {0, "0"},
        {5, "5"},
        {999, "999"},
        {-1, "-1"},
        {-1200, "-1200"},
        {kMin, "-2147483648"},
        {1000, "1K"},
        {1050, "1.05K"},
        {1500, "1.5K"},
        {1999, "1.99K"},
        {9999, "9.99K"},
        {10000, "10K"},
        {10050, "10K"},
        {12345, "12.3K"},
        {99999, "99.9K"},
        {100000, "100K"},
        {999999, "999.9K"},
        {1000000, "1M"},
        {1234567, "1.23M"},
        {9999999, "9.99M"},
        {10000000, "10M"},
        {123456789, "123.4M"},
        {1000000000, "1,000M"},
        {kMax, "2,147.4M"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KMBFormat::ToKMBString(c.amount), c.shown) << c.amount;
}

TEST(KMBFormat, RemoveTrailingZerosTouchesOnlyTheFraction) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Zeros are removed only after a decimal point, so 100K keeps both of its own. A point with
    // nothing left behind it goes too, as in "7.", and the unit letter is kept.
    const Case cases[] = {
        {"1.00K", "1K"},  {"1.50K", "1.5K"},         {"1.05K", "1.05K"}, {"10.0", "10"},
        {"100K", "100K"}, {"2,147.40M", "2,147.4M"}, {"", ""},           {"7.", "7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KMBFormat::RemoveTrailingZeros(c.in), c.out) << c.in;
}

TEST(Currency, MissingLineReadsZeroAndOperationsKeepOneLinePerType) {
    CurrencyData data;
    EXPECT_EQ(data.GetAmount(CurrencyType::COIN), 0);
    // Still null after the read above: asking for an amount does not create a line.
    EXPECT_EQ(data.GetCurrencyInfo(CurrencyType::COIN), nullptr);

    // Adding to a missing line starts it from 0, so the result is the full 250.
    data.AddAmount(CurrencyType::COIN, 250);
    EXPECT_EQ(data.GetAmount(CurrencyType::COIN), 250);
    // The second SetAmount overwrites the first and AddAmount builds on it: 10, then 40, then 45,
    // all in a single line.
    data.SetAmount(CurrencyType::COIN, 10);
    data.SetAmount(CurrencyType::COIN, 40);
    data.AddAmount(CurrencyType::COIN, 5);
    ASSERT_EQ(data.currencyInfos.size(), 1u);
    EXPECT_EQ(data.GetAmount(CurrencyType::COIN), 45);

    data.SetAmount(CurrencyType::GEMS, 3);
    EXPECT_EQ(data.currencyInfos.size(), 2u);
    EXPECT_EQ(data.GetAmount(CurrencyType::COIN), 45);
    EXPECT_EQ(data.GetAmount(CurrencyType::GEMS), 3);
}

TEST(Currency, SubAmountHasNoLowerBoundAndStartsMissingLinesAtZero) {
    CurrencyData data;
    // Unlike AddAmount, the first SubAmount on a missing line only creates it at 0 and takes
    // nothing off, so the balance is 0 and not -50.
    data.SubAmount(CurrencyType::COIN, 50);
    ASSERT_NE(data.GetCurrencyInfo(CurrencyType::COIN), nullptr);
    EXPECT_EQ(data.GetAmount(CurrencyType::COIN), 0);

    data.SetAmount(CurrencyType::COIN, 30);
    // With a line present the subtraction is applied in full: 30 - 50 = -20.
    data.SubAmount(CurrencyType::COIN, 50);
    EXPECT_EQ(data.GetAmount(CurrencyType::COIN), -20);
}

TEST(Currency, BalanceStopsAtThe32BitLimitsInsteadOfWrapping) {
    CurrencyData data;
    // Only 10 below the limit, so adding 500 would pass it. Signed overflow is undefined in C++,
    // which is why the sum must be limited and not left to wrap.
    data.SetAmount(CurrencyType::COIN, kMax - 10);
    data.AddAmount(CurrencyType::COIN, 500);
    EXPECT_EQ(data.GetAmount(CurrencyType::COIN), kMax);

    data.SetAmount(CurrencyType::COIN, kMin + 10);
    data.SubAmount(CurrencyType::COIN, 500);
    EXPECT_EQ(data.GetAmount(CurrencyType::COIN), kMin);
}

TEST(Currency, JsonUsesStoredNamesAndRoundTrips) {
    CurrencyData data;
    data.SetAmount(CurrencyType::COIN, 1250);
    data.SetAmount(CurrencyType::GEMS, -20);
    nlohmann::json j = data;
    // Two parsed JSON values are compared, so spacing and key order do not matter, but the stored
    // names and the order of the lines do.
    EXPECT_EQ(j, nlohmann::json::parse(R"({"currencyInfos":[{"currencyType":"COIN","amount":1250},
                                                            {"currencyType":"GEMS","amount":-20}]})"));
    CurrencyData back = j.get<CurrencyData>();
    EXPECT_EQ(back.GetAmount(CurrencyType::COIN), 1250);
    EXPECT_EQ(back.GetAmount(CurrencyType::GEMS), -20);
    EXPECT_EQ(back.currencyInfos.size(), 2u);
}

TEST(Currency, DamagedRecordsReadWithSafeDefaults) {
    struct Case {
        const char* json;
        int coins;
        size_t lines;
    };
    // An entry that is no object, or whose type is missing or unknown, is dropped: the list of
    // four keeps only the COIN line with 70. When the type is good but the amount is text, too
    // large for an int, fractional or absent, the line stays with amount 0. A numeric type is
    // accepted as well, and 1 reads as COIN.
    const Case cases[] = {
        {R"(null)", 0, 0},
        {R"("coins")", 0, 0},
        {R"({})", 0, 0},
        {R"({"currencyInfos":"COIN"})", 0, 0},
        {R"({"currencyInfos":[5, {"amount":9}, {"currencyType":"RUBIES","amount":9},
                              {"currencyType":"COIN","amount":70}]})",
         70, 1},
        {R"({"currencyInfos":[{"currencyType":"COIN","amount":"lots"}]})", 0, 1},
        {R"({"currencyInfos":[{"currencyType":"COIN","amount":99999999999}]})", 0, 1},
        {R"({"currencyInfos":[{"currencyType":"COIN","amount":12.5}]})", 0, 1},
        {R"({"currencyInfos":[{"currencyType":"COIN"}]})", 0, 1},
        {R"({"currencyInfos":[{"currencyType":1,"amount":300}]})", 300, 1},
    };
    for (const Case& c : cases) {
        CurrencyData data;
        data.SetAmount(CurrencyType::COIN, 123); // must not survive a read
        // The texts are all well-formed JSON, so parse itself succeeds and the case tests the
        // conversion. Had that thrown, the assignment would be skipped and the 123 would show up
        // in the next check.
        EXPECT_NO_THROW(data = nlohmann::json::parse(c.json).get<CurrencyData>()) << c.json;
        EXPECT_EQ(data.GetAmount(CurrencyType::COIN), c.coins) << c.json;
        EXPECT_EQ(data.currencyInfos.size(), c.lines) << c.json;
    }
}

} // namespace
