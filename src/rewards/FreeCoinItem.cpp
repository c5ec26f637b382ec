/*
 * Shows a gift in the look that matches its status and hides the other looks. Setup fills in the
 * amount and wires the button, whose press raises OnCollectEvent with the coin icon's object and
 * the advert flag.
 */
#include "rewards/FreeCoinItem.h"

#include "economy/KMBFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Kelvane {

void FreeCoinItemInfo::SetupButton(bool isAds, std::function<void()> action) {
    engine::ui::Button* b = button.Get();
    if (!IsButtonActive() || !b) return;
    b->SetInteractable(true);
    if (auto* g = adsHolder.Get()) g->SetActive(isAds);
    if (auto* g = freeHolder.Get()) g->SetActive(!isAds);
    // Setup can run repeatedly on one button; without this a single press would run the action of
    // each earlier call too.
    b->onClick.RemoveAllListeners();
    engine::Ref<engine::ui::Button> self(b);
    b->onClick.AddListener([self, action] {
        if (action) action();
        // The button stays disabled after a press until SetupButton enables it again.
        if (auto* pressed = self.Get()) pressed->SetInteractable(false);
    });
}

void FreeCoinItem::Setup(FreeCoinStatus status, int amount, bool isAds) {
    shown_ = status;
    for (FreeCoinItemInfo& look : itemInfos) {
        const bool on = look.status == status;
        if (engine::GameObject* root = look.root.Get()) root->SetActive(on);
        if (!on) continue;
        if (auto* icon = look.coinIcon.Get()) target = &icon->gameObject();
        if (auto* t = look.amountText.Get()) t->SetText(KMBFormat::ToKMBString(amount));
        engine::Ref<FreeCoinItem> self(this);
        look.SetupButton(isAds, [self, isAds] {
            if (FreeCoinItem* item = self.Get()) item->OnCollectEvent.Invoke(item->target.Get(), isAds);
        });
    }
}

} // namespace Kelvane
