/*
 * Fills a day slot from its record, writing only into the look whose status matches and hiding the
 * others.
 */
#include "rewards/DailyBonusItem.h"

#include "economy/KMBFormat.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Kelvane {

void DailyBonusItem::Setup(const DailyBonusInfo& info) {
    targetDay = info.targetDay;
    shown_ = info.bonusStatus;
    for (DailyBonusItemInfo& look : itemInfos) {
        const bool on = look.bonusStatus == info.bonusStatus;
        if (engine::GameObject* root = look.root.Get()) root->SetActive(on);
        if (!on) continue;
        if (auto* icon = look.iconImage.Get()) {
            // A record without an icon keeps the picture the look was built with.
            if (info.icon) icon->SetSprite(info.icon);
            // Follows the visible icon; if no look matches the status, the earlier target stays.
            target = &icon->gameObject();
        }
        if (auto* t = look.dayCountText.Get()) t->SetText(info.name);
        if (auto* t = look.dateText.Get()) t->SetText(info.dateName);
        if (auto* t = look.amountText.Get()) t->SetText(KMBFormat::ToKMBString(info.amount));
    }
}

} // namespace Kelvane
