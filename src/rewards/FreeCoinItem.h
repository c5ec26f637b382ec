#pragma once
// One gift slot of the free-coin popup: a look per status, of which only the gift's is shown.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "rewards/FreeCoinItemInfo.h"

#include <vector>

namespace Kelvane {

class FreeCoinItem : public engine::Component {
public:
    std::vector<FreeCoinItemInfo> itemInfos;
    engine::Ref<engine::GameObject> target; // the shown look's coin icon, where the coins fly from
    engine::Event<engine::GameObject*, bool> OnCollectEvent;

    void Setup(FreeCoinStatus status, int amount, bool isAds);
    FreeCoinStatus ShownStatus() const { return shown_; }

private:
    FreeCoinStatus shown_ = FreeCoinStatus::None;
};

} // namespace Kelvane
