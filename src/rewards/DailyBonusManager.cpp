/*
 * Builds the daily bonus popup in code and connects it to the payout. Create lays out one slot per
 * table row and the buttons, hands them to a DailyBonusSystem, then adds the manager and binds it
 * to the popup's events. The available event opens the popup; the collect event leads to Pay,
 * either directly or, for the doubled amount, after a rewarded advert. While an advert is pending
 * waitingForAdvert_ turns further collects away, and Pay checks once more that the bonus is still
 * available.
 */
#include "rewards/DailyBonusManager.h"

#include "platform/core/Log.h"
#include "platform/storage/Preferences.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "rewards/RewardCoinAward.h"
#include "rewards/RewardedAdFront.h"
#include "shell/AnalyticsManager.h"
#include "shell/ArtPalette.h"
#include "shell/SettingManager.h"

#include <fmt/format.h>

namespace Kelvane {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;
namespace tween = engine::tween;

using namespace Kelvane::Common::Palette;

struct LookStyle {
    BonusStatus status;
    const char* name;
    Color face, rim, label;
};
// BonusStatus::None has no look, so a slot set to it shows nothing.
constexpr LookStyle kLooks[] = {
    {BonusStatus::Lock, "Lock", Color::Hex(0xE1E6FA), Color::Hex(0xC8D0F2), Color::Hex(0x7A80A8)},
    {BonusStatus::Unlock, "Unlock", Color::Hex(0xFFD35C), Color::Hex(0xE4720E), Color::Hex(0x9C430A)},
    {BonusStatus::Complete, "Complete", Color::Hex(0xB8F0A0), Color::Hex(0x43BF2F), Color::Hex(0x1B5E14)},
};

// Builds all looks of a slot on top of each other at full size; DailyBonusItem::Setup later leaves
// one of them active. The roots of the Unlock looks are also added to `ambient`.
DailyBonusItem* CreateDaySlot(GameObject* parent, int index, Vec2 size, Vec2 at,
                              std::vector<engine::Ref<GameObject>>& ambient) {
    ui::RectTransform* slot = ui::CreateRect(fmt::format("Day{}", index), parent, size, at);
    GameObject* g = &slot->gameObject();
    DailyBonusItem* item = g->AddComponent<DailyBonusItem>();
    // Separates the two slot shapes: 830 by 220 is wide (830 > 330), 262 by 300 is not (262 <
    // 450). A wide slot puts the icon left and the amount right, a narrow one stacks them.
    const bool wide = size.x > size.y * 1.5f;
    for (const LookStyle& style : kLooks) {
        DailyBonusItemInfo look;
        look.bonusStatus = style.status;
        ui::Image* bg = ui::CreatePanel(style.name, g, style.face, size, {}, 28);
        bg->outlineWidth = 6;
        bg->outlineColor = style.rim;
        bg->raycastTarget = false;
        GameObject* root = &bg->gameObject();
        look.root = root;
        look.backgroundImage = bg;
        // Scaled by the shorter side, which gives about 136 units in the wide slot and 147 in a
        // narrow one.
        const float iconSize = wide ? size.y * 0.62f : size.x * 0.56f;
        const Vec2 iconAt = wide ? Vec2{-size.x * 0.22f, -6} : Vec2{0, 6};
        ui::Image* icon =
            ui::CreateImage("Icon", root, "art/rewards/coin_pile_1.svg", {iconSize, iconSize}, iconAt);
        icon->preserveAspect = true;
        icon->raycastTarget = false;
        look.iconImage = icon;
        look.dayCountText = RewardPopup::CreateLabel("DayCount", root, "", 34, style.label, {size.x - 20, 44},
                                                     {0, size.y * 0.5f - 32});
        look.dateText = RewardPopup::CreateLabel("Date", root, "", 20, style.label, {size.x - 20, 28},
                                                 {0, size.y * 0.5f - 62}, false);
        ui::Text* amount = RewardPopup::CreateLabel(
            "Amount", root, "", wide ? 56 : 40, kGold, {wide ? size.x * 0.5f : size.x - 20, 56},
            wide ? Vec2{size.x * 0.2f, -10} : Vec2{0, -size.y * 0.5f + 36});
        amount->SetEffect(ui::Text::Effect::Outline, kGoldOutline, 4);
        look.amountText = amount;
        if (style.status == BonusStatus::Unlock) {
            // Today's day breathes, so the eye finds it.
            ambient.emplace_back(root);
            RewardPopup::AddBreath(root, 1.06f, 0.6f);
        } else {
            icon->SetColor(Color::White().WithAlpha(0.55f));
            const char* badge =
                style.status == BonusStatus::Lock ? "art/icon_lock.svg" : "art/icon_check.svg";
            // The badge sits near the lower right corner. In a narrow slot the extra 40 units lift
            // it to y -74, above the centre of the amount at y -114; the wide slot has its amount
            // beside the icon and needs no lift.
            ui::Image* mark = ui::CreateImage("Mark", root, badge, {64, 64},
                                              {size.x * 0.5f - 36, -size.y * 0.5f + 36 + (wide ? 0 : 40)});
            mark->raycastTarget = false;
        }
        // The vector stores a copy, so the look is added only after all its references are filled
        // in.
        item->itemInfos.push_back(look);
    }
    return item;
}

} // namespace

DailyBonusManager* DailyBonusManager::Create(GameObject* parent) {
    return Create(parent, DailyBonusData::Load());
}

DailyBonusManager* DailyBonusManager::Create(GameObject* parent, DailyBonusData table) {
    GameObject* layer = RewardPopup::CreateLayer("DailyBonus", parent);
    const Vec2 panelSize{980, 1300};
    GameObject* panel = RewardPopup::CreatePanel(layer, panelSize, "Daily Bonus");
    DailyBonusSystem* popup = layer->AddComponent<DailyBonusSystem>();
    // The canvas group and the background image are looked up on the layer, not made here, so they
    // have to come from CreateLayer.
    popup->canvasGroup = layer->GetComponent<ui::CanvasGroup>();
    popup->popupPanel = panel;
    popup->backgroundImage = layer->GetComponent<ui::Image>();
    popup->bailyBonusData = std::move(table);

    // Six days in two rows of three, the last day (the big one) across the bottom.
    const int n = int(popup->bailyBonusData.bonusInfos.size());
    const Vec2 slot{262, 300};
    const float gap = 22;
    for (int i = 0; i < n; ++i) {
        // A table with a single row gets an ordinary slot in the grid instead of the wide one.
        const bool last = i == n - 1 && n > 1;
        Vec2 size = slot, at;
        if (last) {
            // As wide as the three columns with their gaps: 262 * 3 + 22 * 2 = 830.
            size = {slot.x * 3 + gap * 2, 220};
            at = {0, -262};
        } else {
            const int row = i / 3, col = i % 3;
            // Day 4 has row 1 and column 1 and so lands at {0, 330 - 322} = {0, 8}. A third row
            // would be centred at y -314, where the wide slot lies, so the layout holds seven
            // days.
            at = {(col - 1) * (slot.x + gap), 330 - row * (slot.y + gap)};
        }
        popup->items.emplace_back(CreateDaySlot(panel, i, size, at, popup->ambient));
    }
    popup->collectButton = RewardPopup::CreatePill("CollectButton", panel, "art/button_secondary.svg",
                                                   "Collect", {400, 120}, {-220, -470}, Color::Hex(0x123F8A));
    popup->collectButton2x =
        RewardPopup::CreatePill("CollectButton2x", panel, "art/button_primary.svg", "Collect x2", {400, 120},
                                {220, -470}, Color::Hex(0x1B5E14), "art/icon_ad.svg");
    popup->closeButton = RewardPopup::CreateCloseButton(panel, panelSize);
    RewardPopup::CreateLabel("Hint", panel, "Come back every day for bigger rewards!", 30, kInk, {860, 40},
                             {0, 530}, false);

    DailyBonusManager* manager = layer->AddComponent<DailyBonusManager>();
    // Has to be set before Bind, which does nothing without a popup.
    manager->dailyBonusSystem = popup;
    manager->Bind();
    return manager;
}

// Runs from both Create and Start, and bound_ keeps the handlers from being subscribed twice. The
// flag is raised only once a popup is found, so a call that came too early can be repeated.
void DailyBonusManager::Bind() {
    if (bound_) return;
    DailyBonusSystem* popup = dailyBonusSystem.Get();
    if (!popup) return;
    bound_ = true;
    // The popup starts hidden, before any event can open it.
    popup->SetShownNow(false);
    isActive = false;
    popup->OnBonusAvailableEvent.Subscribe(this, [this] { OnBonusAvailableEvent(); });
    popup->OnBonusCollectEvent.Subscribe(this,
                                         [this](CurrencyType c, int amount, GameObject* target, bool is2x) {
                                             OnBonusCollectEvent(c, amount, target, is2x);
                                         });
    if (auto* close = popup->closeButton.Get()) {
        // The button's listener keeps a Ref, not the raw pointer, and looks the popup up again at
        // each click.
        engine::Ref<DailyBonusSystem> ref(popup);
        close->onClick.AddListener([ref] {
            Common::SettingManager::Play(Common::AudioType::BUTTON_CLICK);
            if (auto* p = ref.Get()) p->ClosePopup();
        });
    }
}

void DailyBonusManager::Start() {
    // Covers a manager that was not made by Create; after Create this does nothing.
    Bind();
}

void DailyBonusManager::OnDestroy() {
    if (DailyBonusSystem* popup = dailyBonusSystem.Get()) {
        // The handlers capture this manager, so they must not stay subscribed on a popup that
        // outlives it.
        popup->OnBonusAvailableEvent.Unsubscribe(this);
        popup->OnBonusCollectEvent.Unsubscribe(this);
    }
}

// Opens the popup on request, without the game-over check that OnBonusAvailableEvent makes;
// without a manager or popup it does nothing.
void DailyBonusManager::Show() {
    DailyBonusManager* manager = Instance;
    if (!manager) return;
    if (DailyBonusSystem* popup = manager->dailyBonusSystem.Get()) {
        Common::SettingManager::Play(Common::AudioType::POPUP_MENU);
        popup->OpenPopup();
    }
}

void DailyBonusManager::OnBonusAvailableEvent() {
    // The popup does not open by itself until at least one finished game has been counted; a
    // missing entry reads as 0.
    if (engine::Preferences::GetInt("totalGameOverCount", 0) <= 0) return;
    DailyBonusSystem* popup = dailyBonusSystem.Get();
    if (!popup) return;
    popup->OpenPopup();
    isActive = true;
    Common::SettingManager::Play(Common::AudioType::POPUP_MENU);
}

void DailyBonusManager::Pay(int amount, GameObject* target) {
    DailyBonusSystem* popup = dailyBonusSystem.Get();
    // An advert can take a while, so availability is checked at the moment of paying and not only
    // when the button was pressed.
    if (!popup || !popup->IsBonusAvailable()) return; // collected meanwhile
    isActive = false;
    // The day is marked as collected before the coins are credited.
    popup->BonusCollected();
    RewardCoinAward::AddCurrency(CurrencyType::COIN, amount, target);
    engine::Ref<DailyBonusSystem> ref(popup);
    // The popup stays open for 0.8 s after the payment starts. The delay is unscaled, so it does
    // not depend on the game's time scale.
    Invoke(
        [ref] {
            if (auto* p = ref.Get()) p->ClosePopup();
        },
        0.8f, /*unscaled=*/true);
}

void DailyBonusManager::OnBonusCollectEvent(CurrencyType /*currencyType*/, int amount, GameObject* target,
                                            bool is2x) {
    DailyBonusSystem* popup = dailyBonusSystem.Get();
    if (!popup || waitingForAdvert_) return;
    // Read before Pay changes the bonus state, so the event names the day being collected; index 3
    // is logged as "day_03", and without a record for today 0 is used.
    const int index = popup->todayDailyBonusInfo ? popup->todayDailyBonusInfo->index : 0;
    Analytics::AnalyticsManager::LogEvent("daily_bonus_collect", fmt::format("day_{:02}", index));
    if (!is2x) {
        Pay(amount, target);
        return;
    }
    // Raised before the advert is requested, so an answer that comes within the call still lowers
    // it afterwards.
    waitingForAdvert_ = true;
    engine::Ref<DailyBonusManager> self(this);
    // The icon may be gone when the advert ends; Get then passes null on to Pay as the target.
    engine::Ref<GameObject> from(target);
    RewardedAdFront::ShowRewardedAd(Ads::AdPlacementType::DailyBonus2x, [self, from, amount](bool success) {
        DailyBonusManager* m = self.Get();
        if (!m) return;
        // Lowered on failure too, so the player can choose again after an advert that gave no
        // reward. On success an amount of 50 pays 100.
        m->waitingForAdvert_ = false;
        if (success) m->Pay(2 * amount, from.Get());
    });
}

} // namespace Kelvane
