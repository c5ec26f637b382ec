/*
 * Maps a level status to a fixed text key, so COMPLETE gives "complete"; the views point at string
 * literals and stay valid for the whole run.
 */
#pragma once
// The analytics keys of the level statuses: level_start, level_complete, level_fail, level_restart.
#include "shell/GameplayStatus.h"

#include <string_view>

namespace Analytics {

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
        // Reached only by a value outside the four enumerators, such as one cast from an integer.
        return FailKey;
    }
};

} // namespace Analytics
