/*
 * Runs a ladder of coin gifts as a popup whose slots are built in code. The index kept by
 * FreeCoinData decides everything: slots before it are complete, the slot at it can be collected,
 * later ones are locked. A slot's collect event leads to OnCollect, which pays at once or after an
 * advert through AddFreeCoin, and that moves the index on and redraws the slots. Init has to
 * follow Create, because it wires the close button and the slots that Create makes, and it has to
 * precede the first opening, because it loads the data that Setup reads.
 */
#include "rewards/FreeCoinMenu.h"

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

// How one look of a slot is drawn; `name` also becomes the name of the look's panel object, and
// `rim` is its outline colour.
struct LookStyle {
    FreeCoinStatus status;
    const char* name;
    Color face, rim;
};
// CreateGiftSlot makes one panel for each row, so a status without a row, such as None, has no
// look to show.
constexpr LookStyle kLooks[] = {
    {FreeCoinStatus::Lock, "Lock", Color::Hex(0xE1E6FA), Color::Hex(0xC8D0F2)},
    {FreeCoinStatus::Unlock, "Unlock", Color::Hex(0xFFF4C8), Color::Hex(0xFFA426)},
    {FreeCoinStatus::Complete, "Complete", Color::Hex(0xD8F5C8), Color::Hex(0x43BF2F)},
};

FreeCoinItem* CreateGiftSlot(GameObject* parent, int index, Vec2 size, Vec2 at,
                             std::vector<engine::Ref<GameObject>>& ambient) {
    ui::RectTransform* slot = ui::CreateRect(fmt::format("Gift{}", index), parent, size, at);
    GameObject* g = &slot->gameObject();
    FreeCoinItem* item = g->AddComponent<FreeCoinItem>();
    // The picture follows the place in the ladder, not the amount: index 0 gets the single coin, 1
    // and 2 the first pile, 3 and later the second.
    const char* pile = index == 0  ? "art/coin.svg"
                       : index < 3 ? "art/rewards/coin_pile_1.svg"
                                   : "art/rewards/coin_pile_2.svg";
    for (const LookStyle& style : kLooks) {
        FreeCoinItemInfo look;
        look.status = style.status;
        ui::Image* bg = ui::CreatePanel(style.name, g, style.face, size, {}, 30);
        bg->outlineWidth = 6;
        bg->outlineColor = style.rim;
        bg->raycastTarget = false;
        GameObject* root = &bg->gameObject();
        look.root = root;
        look.backgroundImage = bg;
        ui::Image* coin = ui::CreateImage("Coin", root, pile, {size.y * 0.78f, size.y * 0.78f},
                                          {-size.x * 0.5f + size.y * 0.55f, 0});
        coin->preserveAspect = true;
        coin->raycastTarget = false;
        look.coinIcon = coin;
        ui::Text* amount = RewardPopup::CreateLabel("Amount", root, "", 56, kGold, {260, 70},
                                                    {-size.x * 0.5f + size.y + 130, 0});
        amount->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
        amount->SetEffect(ui::Text::Effect::Outline, kGoldOutline, 4);
        look.amountText = amount;
        const Vec2 right{size.x * 0.5f - 160, 0};
        // Only this look gets a button and badges; in the others those references stay empty. Both
        // badges sit on the same button and overlap, so just one of them may be visible at a time.
        if (style.status == FreeCoinStatus::Unlock) {
            ui::Button* b = ui::CreateButton("Button", root, "art/button_primary.svg", "", {270, 100}, right);
            look.button = b;
            ui::Text* free = RewardPopup::CreateLabel("Free", &b->gameObject(), "Free", 40, Color::White(),
                                                      {230, 70}, {0, 5});
            free->SetEffect(ui::Text::Effect::Outline, Color::Hex(0x1B5E14), 4);
            look.freeHolder = &free->gameObject();
            GameObject* ads = &ui::CreateRect("AdsBadge", &b->gameObject(), {230, 80})->gameObject();
            ui::Image* adIcon = ui::CreateImage("Icon", ads, "art/icon_ad.svg", {64, 64}, {-70, 4});
            adIcon->raycastTarget = false;
            ui::Text* claim =
                RewardPopup::CreateLabel("Label", ads, "Claim", 38, Color::White(), {140, 70}, {36, 5});
            claim->SetEffect(ui::Text::Effect::Outline, Color::Hex(0x1B5E14), 4);
            look.adsHolder = ads;
            // The pulse is on the background, so that is what plays and rests with the popup.
            ambient.emplace_back(&bg->gameObject());
            // With a time of 0.6 one breath lasts 1.2 s, and six loops make three breaths, so the
            // pulse rests after about 3.6 s.
            RewardPopup::AddBreath(&bg->gameObject(), 1.03f, 0.6f);
        } else {
            const bool done = style.status == FreeCoinStatus::Complete;
            coin->SetColor(Color::White().WithAlpha(done ? 0.6f : 0.45f));
            ui::Image* mark = ui::CreateImage("Mark", root, done ? "art/icon_check.svg" : "art/icon_lock.svg",
                                              {84, 84}, right);
            mark->raycastTarget = false;
            if (!done) {
                // The advert mark is placed 90 to the left of the lock, at x = 150 in a slot 800
                // wide.
                ui::Image* ad =
                    ui::CreateImage("Ad", root, "art/icon_ad.svg", {60, 60}, right + Vec2{-90, 0});
                ad->raycastTarget = false;
                ad->SetColor(Color::White().WithAlpha(0.6f));
            }
        }
        // The vector stores a copy, so `look` must be filled in completely before this point.
        item->itemInfos.push_back(look);
    }
    return item;
}

} // namespace

void FreeCoinMenu::Awake() {
    Instance = this;
}

// Another popup may have taken over Instance since Awake; clearing it without the test would leave
// Show with nothing to open.
void FreeCoinMenu::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void FreeCoinMenu::Start() {
    Init();
}

// The flag lets both the scene and Start call this. Without it each collect event would have two
// subscribers, and one press on the free gift would pay twice.
void FreeCoinMenu::Init() {
    if (initialized_) return;
    initialized_ = true;
    if (FreeCoinData* data = freeCoinData.Get()) data->LoadData();
    // The click listener keeps a Ref and looks it up at each press, so it does nothing once the
    // popup is gone.
    engine::Ref<FreeCoinMenu> self(this);
    if (auto* close = closeButton.Get())
        close->onClick.AddListener([self] {
            Common::SettingManager::Play(Common::AudioType::BUTTON_CLICK);
            if (auto* m = self.Get()) m->SetActive(false);
        });
    for (auto& ref : items)
        if (FreeCoinItem* item = ref.Get())
            item->OnCollectEvent.Subscribe(
                this, [this](GameObject* target, bool isAds) { OnCollect(target, isAds); });
}

// Asking for the state the popup already has returns early, and `onComplete` is then not run. The
// flag changes when the animation starts, not when it ends, so a close during the opening is
// accepted. Setup comes before OpenPopup so that the slots already match the index when they
// appear.
void FreeCoinMenu::SetActive(bool isActive, std::function<void()> onComplete) {
    if (isActive == menuActive) return;
    menuActive = isActive;
    if (isActive) {
        Setup();
        Common::SettingManager::Play(Common::AudioType::POPUP_MENU);
        OpenPopup(std::move(onComplete));
    } else {
        ClosePopup(std::move(onComplete));
    }
}

// Redraws each slot from the index. With four amounts and an index of 2, slots 0 and 1 are
// complete, slot 2 can be collected and slot 3 is locked; an index of 4 makes all four complete.
// Without data both numbers are 0, so every slot takes the locked branch with amount 0.
void FreeCoinMenu::Setup() {
    FreeCoinData* data = freeCoinData.Get();
    const int k = data ? data->Index() : 0;
    const int n = data ? int(data->amounts.size()) : 0;
    for (size_t s = 0; s < items.size(); ++s) {
        FreeCoinItem* item = items[s].Get();
        if (!item) continue;
        const int i = int(s);
        if (i < n) {
            const FreeCoinStatus status =
                i == k ? FreeCoinStatus::Unlock : (i < k ? FreeCoinStatus::Complete : FreeCoinStatus::Lock);
            // The advert flag depends on the position alone: slot 0 is free, and each later slot
            // asks for an advert.
            item->Setup(status, data->amounts[s], i != 0);
        } else {
            item->Setup(FreeCoinStatus::Lock, 0, false);
        }
    }
}

// Checks that a gift is available, then pays it now or after the advert. The amount is read before
// the advert starts, so what is paid is what the slot offered at the press.
void FreeCoinMenu::OnCollect(GameObject* target, bool isAds) {
    FreeCoinData* data = freeCoinData.Get();
    if (!target || !data || !data->IsAvailable()) return;
    const int amount = data->GetAmount();
    if (!isAds) {
        AddFreeCoin(target, amount);
        return;
    }
    // The gift is paid only if it is still the next one when the advert ends.
    const int index = data->Index();
    engine::Ref<FreeCoinMenu> self(this);
    engine::Ref<GameObject> from(target);
    // The answer may come much later, so the callback holds Refs instead of plain pointers. If two
    // adverts were started for index 2, the first success moves the index on and the second finds
    // a different one and pays nothing. Should the coin icon be gone, the target is null and the
    // standard award still pays, without a flight.
    RewardedAdFront::ShowRewardedAd(Ads::AdPlacementType::LobbyFreeCoin,
                                    [self, from, amount, index](bool success) {
                                        FreeCoinMenu* m = self.Get();
                                        if (!success || !m) return;
                                        FreeCoinData* d = m->freeCoinData.Get();
                                        if (!d || d->Index() != index || !d->IsAvailable()) return;
                                        m->AddFreeCoin(from.Get(), amount);
                                    });
}

// Does not test availability itself, so callers must do that first. Setup has to come after the
// increment, or the gift just paid would still be drawn as collectable.
void FreeCoinMenu::AddFreeCoin(GameObject* target, int amount) {
    OnFreeCoinCollectEvent.Invoke(CurrencyType::COIN, amount, target);
    Analytics::AnalyticsManager::LogEvent("free_coin", fmt::format("{}", amount));
    if (FreeCoinData* data = freeCoinData.Get()) data->IndexIncrement();
    Setup();
}

void FreeCoinMenu::Show() {
    if (Instance) Instance->SetActive(true);
}

FreeCoinMenu* FreeCoinMenu::Create(GameObject* parent) {
    return Create(parent, FreeCoinData::LoadAmounts());
}

// Sizes the panel to the ladder: four rows need 330 + 4 * 194 = 1106, while two would need 718 and
// get the minimum of 760. With four rows the first is centred at 553 - 200 - 85 = 268 and each
// next one 194 lower, so the last is at -314.
FreeCoinMenu* FreeCoinMenu::Create(GameObject* parent, std::vector<int> amounts) {
    GameObject* layer = RewardPopup::CreateLayer("FreeCoins", parent);
    const float rowH = 170, gap = 24;
    // Taken before `amounts` is moved into the data component; the loop below must use this count
    // and not the vector.
    const int n = int(amounts.size());
    const Vec2 panelSize{940, std::max(760.0f, 330 + n * (rowH + gap))};
    GameObject* panel = RewardPopup::CreatePanel(layer, panelSize, "Free Coins");
    FreeCoinMenu* menu = layer->AddComponent<FreeCoinMenu>();
    // CreateLayer has already put the canvas group and the image on the layer, which is why these
    // lookups find them.
    menu->canvasGroup = layer->GetComponent<ui::CanvasGroup>();
    menu->popupPanel = panel;
    menu->backgroundImage = layer->GetComponent<ui::Image>();
    FreeCoinData* data = layer->AddComponent<FreeCoinData>();
    data->amounts = std::move(amounts);
    menu->freeCoinData = data;
    RewardPopup::CreateLabel("Hint", panel, "A new ladder of gifts every day", 32, kInk, {820, 44},
                             {0, panelSize.y * 0.5f - 130}, false);
    const float top = panelSize.y * 0.5f - 200 - rowH * 0.5f;
    for (int i = 0; i < n; ++i)
        menu->items.emplace_back(
            CreateGiftSlot(panel, i, {800, rowH}, {0, top - i * (rowH + gap)}, menu->ambient));
    menu->closeButton = RewardPopup::CreateCloseButton(panel, panelSize);
    // The menu only raises the event; this subscription is what turns a collection into coins.
    menu->OnFreeCoinCollectEvent.Subscribe(menu, [](CurrencyType type, int amount, GameObject* target) {
        RewardCoinAward::AddCurrency(type, amount, target);
    });
    // Done after the slots are built, so that `ambient` already holds their pulses and they are
    // put to rest too.
    menu->SetShownNow(false);
    return menu;
}

} // namespace Kelvane
