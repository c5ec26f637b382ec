#pragma once
// One look of a daily-bonus day slot: what the slot shows while its day has a given status.
#include "platform/core/GameObject.h"
#include "rewards/BonusStatus.h"

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace Kelvane {

struct DailyBonusItemInfo {
    BonusStatus bonusStatus = BonusStatus::None;
    engine::Ref<engine::GameObject> root; // shown only while the day has this status
    engine::Ref<engine::ui::Image> backgroundImage;
    engine::Ref<engine::ui::Image> iconImage;
    engine::Ref<engine::ui::Text> dayCountText;
    engine::Ref<engine::ui::Text> dateText;
    engine::Ref<engine::ui::Text> amountText;
};

} // namespace Kelvane
