#pragma once
// The state of one reward slot: a daily-bonus day, a free-coin gift.
#include <optional>
#include <string_view>

namespace Kelvane {

enum class BonusStatus : int {
    None = 0,
    Lock = 1,
    Unlock = 2,
    Complete = 3,
};

// "Lock" etc.; "None" for a value outside the enumeration.
std::string_view BonusStatusName(BonusStatus status);
std::optional<BonusStatus> BonusStatusFromName(std::string_view name);

} // namespace Kelvane
