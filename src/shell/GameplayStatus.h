#pragma once
// How a level (a match, an advert) went, for the level events of analytics.
#include <cstdint>
#include <string_view>

namespace Analytics {

enum class GameplayStatus : int32_t { FAIL = 0, START = 1, COMPLETE = 2, RESTART = 3 };

} // namespace Analytics
