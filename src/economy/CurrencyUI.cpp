/*
 * Shows one balance on a pressable pill and animates it towards a new amount. Create builds the
 * widgets and fills in the component's references, and Start then hooks the button so that a press
 * raises OnButtonClicked with the currency. SetAmount runs a tween whose steps go through Show,
 * which updates the text and _amount together. The callbacks hold a Ref to the component and check
 * it, since they can be called after it has gone.
 */
#include "economy/CurrencyUI.h"

#include "economy/KMBFormat.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "shell/ArtPalette.h"

namespace Kelvane {

namespace {

using engine::Color;
using engine::Vec2;
namespace ui = engine::ui;

// The art kit's colours: the indigo panel frame, gold for coin amounts, the green of the primary
// button for the plus badge.
constexpr Color kPill = Color::Hex(0x241B6E);
constexpr Color kPillRim = Color::Hex(0x6F63F0);
using namespace Kelvane::Common::Palette;
constexpr Color kPlus = Color::Hex(0x43BF2F);
constexpr Color kPlusRim = Color::Hex(0x1B5E14);

// Takes the image out of hit testing, so a press on the picture or the badge is left for the
// pill's button behind it.
ui::Image* Decoration(ui::Image* image) {
    image->raycastTarget = false;
    return image;
}

} // namespace

std::string CurrencyUI::TextOf(int amount) {
    return KMBFormat::ToKMBString(amount);
}

const char* CurrencyUI::IconOf(CurrencyType type) {
    switch (type) {
    case CurrencyType::COIN:
        return "art/coin.svg";
    default:
        return "art/coin_stack.svg";
    }
}

void CurrencyUI::Start() {
    ui::Button* b = button.Get();
    if (!b) return;
    engine::Ref<CurrencyUI> self(this);
    // Remembers the button that really got the listener, so OnDestroy removes it from the right
    // one even if a screen has pointed button elsewhere since.
    listened_ = b;
    listenerId_ = b->onClick.AddListener([self] {
        if (CurrencyUI* ui = self.Get()) ui->OnButtonClicked.Invoke(ui->currencyType);
    });
}

void CurrencyUI::OnDestroy() {
    count_.Kill();
    if (ui::Button* b = listened_.Get()) b->onClick.RemoveListener(listenerId_);
}

void CurrencyUI::Show(int value) {
    // Stored even when there is no text widget, so the next count still starts from the right
    // number.
    _amount = value;
    if (ui::Text* text = amountText.Get()) text->SetText(TextOf(value));
}

void CurrencyUI::SetAmount(int amount, float duration) {
    // Killing the old count leaves _amount at the last value shown. A count from 100 to 200
    // replaced at 150 goes on from 150, without a jump.
    count_.Kill();
    engine::Ref<CurrencyUI> self(this);
    count_ = engine::tween::Int(_amount, amount, duration < 0 ? 0 : duration, [self](int value) {
                 if (CurrencyUI* ui = self.Get()) ui->Show(value);
             }).SetTarget(this);
}

CurrencyUI* CurrencyUI::Create(std::string name, engine::GameObject* parent, Vec2 position, CurrencyType type,
                               Vec2 size) {
    // The parts scale with the height and are placed from the pill's centre. At 300 x 84 the
    // picture is 96.6 wide and centred at -112.2, so it reaches -160.5, 10.5 past the left end at
    // -150.
    const float h = size.y;
    ui::Button* pill = ui::CreateButton(std::move(name), parent, {}, "", size, position);
    ui::Image* face = pill->gameObject().GetComponent<ui::Image>();
    face->SetColor(kPill.WithAlpha(0.9f));
    face->outlineWidth = 4;
    face->outlineColor = kPillRim;
    engine::GameObject* g = &pill->gameObject();

    // The currency's picture overhangs the left end a little, as if the coin sat on the pill.
    const float iconSize = h * 1.15f;
    ui::Image* picture = Decoration(
        ui::CreateImage("Icon", g, IconOf(type), {iconSize, iconSize}, {-size.x * 0.5f + h * 0.45f, 0}));
    picture->preserveAspect = true;

    // A green plus on the right end: a press opens a way to get more.
    const float badge = h * 0.62f;
    // At the default size the badge is 52.08 wide and centred at 108, which leaves about 16 units
    // to the right end at 150.
    const float badgeX = size.x * 0.5f - h * 0.5f;
    ui::Image* plus = Decoration(ui::CreatePanel("Plus", g, kPlus, {badge, badge}, {badgeX, 0}));
    plus->shape = ui::Image::Shape::Circle;
    plus->outlineWidth = 3;
    plus->outlineColor = kPlusRim;
    const float bar = badge * 0.2f;
    Decoration(
        ui::CreatePanel("Across", &plus->gameObject(), Color::White(), {badge * 0.58f, bar}, {}, bar * 0.5f));
    Decoration(
        ui::CreatePanel("Down", &plus->gameObject(), Color::White(), {bar, badge * 0.58f}, {}, bar * 0.5f));

    // The amount between the two.
    const float left = h * 0.95f, right = h * 0.9f;
    // At the default size the box is 144.6 wide and centred at 2.1, because the left margin (79.8)
    // is larger than the right one (75.6). The starting text is for 0, matching the initial
    // _amount.
    ui::Text* text = ui::CreateText("Amount", g, TextOf(0), static_cast<int>(h * 0.46f), kGold,
                                    {size.x - left - right, h}, {(left - right) * 0.5f, 0});
    text->SetBold(true);
    text->SetEffect(ui::Text::Effect::Outline, kGoldOutline, 3);
    text->raycastTarget = false;

    CurrencyUI* widget = g->AddComponent<CurrencyUI>();
    widget->currencyType = type;
    // Start reads this reference once and does nothing if it is null, so it has to be set before
    // Start runs.
    widget->button = pill;
    widget->icon = picture;
    widget->amountText = text;
    return widget;
}

} // namespace Kelvane
