#pragma once
// The state of one free-coin gift of the day.
namespace Kelvane {

enum class FreeCoinStatus : int {
    None = 0,
    Lock = 1,
    Unlock = 2,
    Complete = 3,
};

} // namespace Kelvane
