/*
 * Builds the profile header and fills it from a ProfileViewInfo. Create makes the widgets and
 * stores references to them, Start forwards the button's presses to OnButtonClicked, and Setup can
 * be called again for each new set of values. The references may be empty, and Setup skips a
 * widget that is absent.
 */
#include "profile/ui/PlayerProfile.h"

#include "economy/CurrencyUI.h"
#include "economy/ui/ShopStyle.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace Profile::UI {

namespace ui = engine::ui;
using namespace InventorySystem::ShopStyle;

void PlayerProfile::Start() {
    // The listener belongs to the button, so it holds a reference it can test instead of `this`,
    // which may be gone when a press arrives.
    engine::Ref<PlayerProfile> self(this);
    if (ui::Button* b = button.Get())
        listener_ = b->onClick.AddListener([self] {
            if (PlayerProfile* me = self.Get()) me->OnButtonClicked.Invoke();
        });
}

void PlayerProfile::OnDestroy() {
    // Zero means no listener was added, as when the header is destroyed before Start has run.
    if (ui::Button* b = button.Get(); b && listener_) b->onClick.RemoveListener(listener_);
}

void PlayerProfile::Setup(const ProfileViewInfo& viewInfo) {
    if (ui::Image* i = playerPhoto.Get())
        i->SetSprite(viewInfo.playerPhoto ? viewInfo.playerPhoto : "art/avatar_default.svg");
    if (ui::Image* i = photoFrame.Get())
        i->SetSprite(viewInfo.photoFrame ? viewInfo.photoFrame : "art/frame_default.svg");
    if (ui::Image* i = flagIcon.Get()) {
        i->SetSprite(viewInfo.flagIcon);
        // A flag has no default picture: without one the widget is hidden, and a later Setup with
        // a flag brings it back.
        i->gameObject().SetActive(!viewInfo.flagIcon.empty());
    }
    if (ui::Text* t = playerNameText.Get()) t->SetText(viewInfo.playerName);
    if (ui::Slider* s = levelProgression.slider.Get()) {
        // The range goes in before the value, so the value is not set against the previous
        // player's limits.
        s->SetRange(viewInfo.minValue, viewInfo.maxValue);
        s->SetValueWithoutNotify(viewInfo.currentValue);
    }
    // An amount whose currency has no widget is passed over; a header made by Create starts with
    // COIN alone.
    for (const auto& line : viewInfo.currencyInfos)
        if (Kelvane::CurrencyUI* widget = GetCurrencyUI(line.currencyType)) widget->SetAmount(line.amount, 0);
}

Kelvane::CurrencyUI* PlayerProfile::GetCurrencyUI(Kelvane::CurrencyType type) const {
    for (const auto& ref : currencies)
        if (Kelvane::CurrencyUI* c = ref.Get(); c && c->currencyType == type) return c;
    return nullptr;
}

PlayerProfile* PlayerProfile::Create(engine::GameObject* parent, engine::Vec2 position, float width) {
    const float h = 260;
    ui::Button* b = ui::CreateButton("PlayerProfile", parent, {}, "", {width, h}, position);
    b->pressedScale = 0.98f;
    auto* face = b->gameObject().GetComponent<ui::Image>();
    face->SetColor(engine::Color::Clear());
    engine::GameObject* g = &b->gameObject();
    PlayerProfile* header = g->AddComponent<PlayerProfile>();
    header->button = b;

    // At width 980 the picture is centred at -360. The frame shares that centre and, at 236
    // against 196, stands out by 20 on each side.
    const float left = -width * 0.5f + 130;
    ui::Image* photo = Picture(g, "PlayerPhoto", "art/avatar_default.svg", {196, 196}, {left, 0});
    header->playerPhoto = photo;
    header->photoFrame = Picture(g, "PhotoFrame", "art/frame_default.svg", {236, 236}, {left, 0});
    ui::Image* flag = Picture(g, "Flag", {}, {64, 44}, {left + 80, -86});
    flag->gameObject().SetActive(false);
    header->flagIcon = flag;

    const float textLeft = left + 150;
    // The name ends 100 short of the right edge: at width 980 it starts at -210 and is 600 wide,
    // so its centre is at 90.
    const float textWidth = width * 0.5f - textLeft - 100;
    ui::Text* name = Label(g, "PlayerName", "", 54, kInk, {textWidth, 76}, {textLeft + textWidth * 0.5f, 62},
                           ui::TextAnchor::MiddleLeft, true);
    header->playerNameText = name;

    ui::Slider* level = ui::CreateSlider("Level", g, "art/slider_track.svg", "art/slider_fill.svg", {},
                                         {300, 34}, {textLeft + 150, -8});
    level->SetInteractable(false);
    // The bar is for display, so its hit area is switched off and a press on it can reach the
    // header's button.
    if (auto* hit = level->gameObject().GetComponent<ui::Image>()) hit->raycastTarget = false;
    if (engine::GameObject* knob = level->gameObject().FindChild("HandleArea")) knob->SetActive(false);
    header->levelProgression.slider = level;

    Kelvane::CurrencyUI* coins = Kelvane::CurrencyUI::Create("Coins", g, {textLeft + 140, -78},
                                                             Kelvane::CurrencyType::COIN, {280, 84});
    header->currencies.push_back(coins);
    return header;
}

} // namespace Profile::UI
