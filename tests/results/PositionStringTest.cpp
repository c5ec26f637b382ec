/*
 * Checks the text made from a place number: 1, 2 and 3 get st, nd and rd, while the other values
 * tried, 21, 22, 0 and -1 among them, get th.
 */
#include "match/PositionString.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

TEST(PositionString, PlacesReadAsTheGameWritesThem) {
    using Kelvane::GamePlay::PositionString;
    const std::pair<int, const char*> cases[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},
                                                 {4, "4th"},   {0, "0th"},   {11, "11th"},
                                                 {21, "21th"}, {22, "22th"}, {-1, "-1th"}};
    for (auto [place, text] : cases)
        EXPECT_EQ(PositionString::GetText(place), text) << place;
}

} // namespace
