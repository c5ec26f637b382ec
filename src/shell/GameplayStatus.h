#pragma once
// How a level (a match, an advert) went, for the level events of analytics.
#include <cstdint>
#include <string_view>

namespace Analytics {

enum class GameplayStatus : int32_t { FAIL = 0, START = 1, COMPLETE = 2, RESTART = 3 };

struct GameplayAnalyticsData {
    static constexpr std::string_view FailKey = "fail";
    static constexpr std::string_view StartKey = "start";
    static constexpr std::string_view CompleteKey = "complete";
    static constexpr std::string_view RestartKey = "restart";

    static std::string_view KeyOf(GameplayStatus status) {
        switch (status) {
        case GameplayStatus::FAIL:
            return FailKey;
        case GameplayStatus::START:
            return StartKey;
        case GameplayStatus::COMPLETE:
            return CompleteKey;
        case GameplayStatus::RESTART:
            return RestartKey;
        }
        return FailKey;
    }
};

} // namespace Analytics
