#pragma once
// The entry fee steps of the online mode and the coin balance when they were offered.
#include <vector>

namespace Kelvane {

class EntityFeeData {
public:
    int currentAmount = 0;       // the balance when the record was made (a snapshot)
    std::vector<int> entityFees; // fee steps in order

    // False when `index` is not a step; otherwise whether the balance covers that step.
    bool IsEnoughCoins(int index) const {
        if (index < 0 || index >= static_cast<int>(entityFees.size())) return false;
        return currentAmount >= entityFees[static_cast<size_t>(index)];
    }

    // The steps of the online mode.
    static constexpr int kFeeSteps[] = {500, 1000, 2500, 5000, 10000};
};

} // namespace Kelvane
