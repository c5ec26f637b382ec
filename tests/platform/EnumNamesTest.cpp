/*
 * Checks a table that maps enum values to names and numbers both ways, with an enum whose numbers
 * have a gap so that a value outside the table can be tried.
 */
#include "platform/core/EnumNames.h"

#include <gtest/gtest.h>

namespace {
enum class Shade : int { NONE = 0, LIGHT = 1, DARK = 5 };
constexpr engine::EnumName<Shade> kShadeNames[] = {
    {Shade::NONE, "NONE"}, {Shade::LIGHT, "LIGHT"}, {Shade::DARK, "DARK"}};
constexpr engine::EnumNames<Shade> kShades{kShadeNames, Shade::NONE};
static_assert(kShades.Parse("DARK") == Shade::DARK);
} // namespace

TEST(EnumNames, NamesReadBothWaysAndAnythingElseIsTheFallback) {
    EXPECT_EQ(kShades.ToString(Shade::LIGHT), "LIGHT");
    EXPECT_EQ(kShades.ToString(static_cast<Shade>(3)), "NONE");
    EXPECT_EQ(kShades.Parse("dark"), Shade::NONE); // exact names only
    EXPECT_FALSE(kShades.Find("").has_value());
    EXPECT_EQ(kShades.FromNumber(5), Shade::DARK);
    // ToString and Parse answer a miss with NONE, while Find and FromNumber return an empty
    // optional.
    EXPECT_FALSE(kShades.FromNumber(3).has_value());
}
