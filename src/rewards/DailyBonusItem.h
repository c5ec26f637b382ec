#pragma once
// One day slot of the daily bonus popup: a look per status, of which only the day's is shown. The
// shown look's icon is where the coins fly from.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "rewards/DailyBonusInfo.h"
#include "rewards/DailyBonusItemInfo.h"

#include <string>
#include <vector>

namespace Kelvane {

class DailyBonusItem : public engine::Component {
public:
    std::vector<DailyBonusItemInfo> itemInfos;
    std::string targetDay;
    engine::Ref<engine::GameObject> target;

    void Setup(const DailyBonusInfo& info);
    // The status of the look shown now (None before Setup).
    BonusStatus ShownStatus() const { return shown_; }

private:
    BonusStatus shown_ = BonusStatus::None;
};

} // namespace Kelvane
