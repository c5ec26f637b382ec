/*
 * Builds item cards and keeps each one showing its item's state. Create makes all the purchase
 * variants up front, hidden, over one shared click area. Setup fills in the catalogue texts and
 * passes the initial record to UpdateItem, which picks the variant, swaps the card pictures and
 * writes the counts; later records go straight to UpdateItem. Presses leave through
 * OnItemClickedEvent, and the card itself changes no record.
 */
#include "economy/ui/InventoryItemUI.h"

#include "economy/ui/PurchaseButton.h"
#include "economy/ui/ShopStyle.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace InventorySystem {

namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::Vec2;
using namespace ShopStyle;

// The look of one purchase button, read by Create. `plaque` counts only in rows with an empty
// `face`; `outline` goes round the text in every row except EQUIPPED.
struct Variant {
    PurchaseType type;
    const char* face;    // button picture; empty: a flat plaque
    Color plaque;        // the flat plaque's colour
    Color outline;       // text outline / plaque rim
    const char* glyph;   // icon on the left, or none
    const char* message; // infoMessage
    bool bar;            // a progress bar above the button
};

// One row per state that has a button; NONE has none. A state without a row would leave the card
// with no visible button, because UpdateButton hides every variant that does not match. Keep one
// row per type: with two, both would be shown and only the later would receive the counts.
const Variant kVariants[] = {
    {PurchaseType::ADS, "art/button_secondary.svg", {}, kBlueDark, "art/icon_ad.svg", "{0}/{1}", true},
    {PurchaseType::TASK, "art/button_secondary.svg", {}, kBlueDark, "art/star.svg", "{0}/{1}", true},
    {PurchaseType::COIN, "art/button_primary.svg", {}, kGreenDark, "art/coin.svg", "{0}", false},
    {PurchaseType::GEMS, "art/button_primary.svg", {}, kGreenDark, "art/gem.svg", "{0}", false},
    {PurchaseType::LOCK, "", kGrey, kGreyDark, "art/icon_lock.svg", "Locked", false},
    {PurchaseType::EQUIPE, "art/button_primary.svg", {}, kGreenDark, nullptr, "Equip", false},
    {PurchaseType::EQUIPPED, "", Color::Hex(0xFFF6D0), kGoldDark, "art/icon_check.svg", "Equipped", false},
    {PurchaseType::EVENT, "", kIndigo, kIndigoDark, "art/star.svg", "Event", false},
};

} // namespace

void InventoryItemUI::Start() {
    Listen();
}

// Hooks both buttons once. The flag is set even when a button is missing, so both fields have to
// be filled before Start runs.
void InventoryItemUI::Listen() {
    if (listening_) return;
    listening_ = true;
    engine::Ref<InventoryItemUI> self(this);
    // The listeners read type and itemId at the moment of the press, so they stay right when
    // UpdateItem gives the card another record.
    if (ui::Button* body = itemButton.Get())
        bodyListener_ = body->onClick.AddListener([self] {
            if (InventoryItemUI* card = self.Get())
                card->OnItemClickedEvent.Invoke(card->type, card->itemId, true);
        });
    if (ui::Button* bottom = bottomButton.Get())
        bottomListener_ = bottom->onClick.AddListener([self] {
            if (InventoryItemUI* card = self.Get())
                card->OnItemClickedEvent.Invoke(card->type, card->itemId, false);
        });
}

// Either button may be gone before the card, hence the null checks; a surviving one would
// otherwise keep a listener that no longer does anything.
void InventoryItemUI::OnDestroy() {
    if (ui::Button* body = itemButton.Get()) body->onClick.RemoveListener(bodyListener_);
    if (ui::Button* bottom = bottomButton.Get()) bottom->onClick.RemoveListener(bottomListener_);
}

// Ends by showing the catalogue's initial record, so a saved record has to be applied after this
// call or it is overwritten.
void InventoryItemUI::Setup(const ItemData& itemData) {
    if (ui::Text* t = titleText.Get()) t->SetText(itemData.itemName);
    if (ui::Text* t = typeText.Get()) t->SetText(itemData.typeName);
    if (ui::Image* i = icon.Get()) i->SetSprite(itemData.preview);
    UpdateItem(itemData.GetItemInfo());
}

void InventoryItemUI::UpdateItem(const ItemInfo& record) {
    type = record.type;
    itemId = record.itemId;
    purchaseType = record.purchaseType;
    // Has to come before the counts are written, because it chooses purchaseButton. An ADS record
    // with 1 of 3 then sets value 1 and maxValue 3 on the ADS variant only.
    UpdateButton();
    if (PurchaseButton* shown = purchaseButton.Get()) {
        shown->value = record.currentAmount;
        shown->maxValue = record.targetAmount;
        shown->UpdateValue();
    }
}

void InventoryItemUI::UpdateButton() {
    switch (purchaseType) {
    case PurchaseType::NONE:
        return; // the card keeps whatever it shows
    case PurchaseType::ADS:
    case PurchaseType::COIN:
    case PurchaseType::GEMS:
        resourceState = State::UNLOCK;
        break;
    // These two choose no look of their own, so the card keeps its last resourceState. On a new
    // card that is NONE, and UpdateResource then leaves the unlock pictures Create put there.
    case PurchaseType::TASK:
    case PurchaseType::EVENT:
        break;
    case PurchaseType::LOCK:
        resourceState = State::LOCK;
        break;
    case PurchaseType::EQUIPPED:
        resourceState = State::SELECTED;
        break;
    case PurchaseType::EQUIPE:
        resourceState = State::UNSELECTED;
        break;
    }
    UpdateResource();
    // Cleared first, so a state without a variant does not leave the old, now hidden button to
    // receive the counts.
    purchaseButton = nullptr;
    for (auto& ref : purchaseButtons) {
        PurchaseButton* b = ref.Get();
        if (!b) continue;
        const bool shown = b->purchaseType == purchaseType;
        b->SetActive(shown);
        if (shown) purchaseButton = b;
    }
}

// The first entry for the state wins. Without a match both pictures become empty rather than
// staying on the previous state's look.
void InventoryItemUI::UpdateResource() {
    if (resourceState == State::NONE) return;
    const ItemResource* match = nullptr;
    for (const auto& r : resources)
        if (r.state == resourceState) {
            match = &r;
            break;
        }
    if (ui::Image* b = background.Get()) b->SetSprite(match ? match->background : engine::Sprite{});
    if (ui::Image* h = iconHolder.Get()) h->SetSprite(match ? match->iconHolder : engine::Sprite{});
}

// Marks both priced variants, shown or not, so the flag already holds when the state later becomes
// COIN or GEMS. Only the shown one is refreshed here; UpdateItem refreshes the other when it comes
// into view.
void InventoryItemUI::SetAffordable(bool affordable) {
    for (auto& ref : purchaseButtons)
        if (PurchaseButton* b = ref.Get())
            if (b->purchaseType == PurchaseType::COIN || b->purchaseType == PurchaseType::GEMS) {
                b->affordable = affordable;
                if (b == purchaseButton.Get()) b->UpdateValue();
            }
}

// Lengths and font sizes are multiplied by `scale`, and fonts are then cut to whole numbers: at
// 0.75 the card is 225 x 300 and the title font is 25, from 25.5.
InventoryItemUI* InventoryItemUI::Create(engine::GameObject* parent, const std::string& name, float scale) {
    const float s = scale;
    const Vec2 size = kSize * s;
    ui::Image* bg = ui::CreateImage(name, parent, "art/card_unlock.svg", size);
    engine::GameObject* g = &bg->gameObject();
    ui::Button* body = g->AddComponent<ui::Button>();
    body->pressedScale = 0.97f;
    InventoryItemUI* card = g->AddComponent<InventoryItemUI>();
    card->background = bg;
    card->itemButton = body;
    // One entry for each look UpdateButton can choose. UNSELECTED stands for an owned item that is
    // not worn, so it takes the owned pictures.
    card->resources = {
        {State::LOCK, "art/card_lock.svg", "art/holder_lock.svg"},
        {State::UNLOCK, "art/card_unlock.svg", "art/holder_unlock.svg"},
        {State::SELECTED, "art/card_selected.svg", "art/holder_selected.svg"},
        {State::UNSELECTED, "art/card_owned.svg", "art/holder_owned.svg"},
    };

    ui::RectTransform* info = ui::CreateRect("Info", g, size);
    card->infoHolder = &info->gameObject();
    // At scale 1 the title's y offset is 200 - 40 = 160 and the subtitle's is 200 - 74 = 126.
    card->titleText =
        Label(&info->gameObject(), "Title", "", static_cast<int>(34 * s), kInk, {size.x - 30 * s, 44 * s},
              {0, size.y * 0.5f - 40 * s}, ui::TextAnchor::MiddleCenter, true);
    card->typeText = Label(&info->gameObject(), "Type", "", static_cast<int>(26 * s), kMuted,
                           {size.x - 30 * s, 30 * s}, {0, size.y * 0.5f - 74 * s});
    ui::Image* holder = Picture(g, "IconHolder", "art/holder_unlock.svg", Vec2{176, 176} * s, {0, 14 * s});
    holder->preserveAspect = false;
    card->iconHolder = holder;
    card->icon = Picture(&holder->gameObject(), "Icon", {}, Vec2{150, 150} * s, {0, 0});

    // The purchase area: one button taking the press, over the variant of the item's state.
    const Vec2 buttonSize = Vec2{250, 75} * s;
    ui::Image* area = ui::CreateImage("Bottom", g, {}, buttonSize, {0, -size.y * 0.5f + 58 * s});
    // Clear, because the variant faces give the visible look. They are children of this area, so
    // its press scale carries whichever one is shown.
    area->SetColor(Color::Clear());
    ui::Button* bottom = area->gameObject().AddComponent<ui::Button>();
    bottom->pressedScale = 0.94f;
    bottom->tint = false;
    card->bottomButton = bottom;

    for (const Variant& v : kVariants) {
        ui::Image* face = ui::CreateImage(std::string(ToString(v.type)), &area->gameObject(),
                                          v.face ? engine::Sprite(v.face) : engine::Sprite{}, buttonSize);
        // The face takes no raycast itself, so a press lands on the area behind it.
        face->raycastTarget = false;
        // Without a face picture the image is drawn as a pill: the corner radius is half the
        // height, 37.5 at scale 1.
        if (!face->sprite()) {
            face->shape = ui::Image::Shape::RoundedRect;
            face->cornerRadius = buttonSize.y * 0.5f;
            face->SetColor(v.plaque);
            face->outlineWidth = 4 * s;
            face->outlineColor = v.outline;
        }
        engine::GameObject* fg = &face->gameObject();
        // Room kept for the glyph. At scale 1 a row with one gives the text 250 - 50 - 40 = 160 of
        // width and shifts it by 25; without one the text is 210 wide and centred.
        const float glyph = v.glyph ? 50 * s : 0;
        if (v.glyph) Picture(fg, "Glyph", v.glyph, {glyph, glyph}, {-buttonSize.x * 0.5f + 44 * s, 3 * s});
        // The EQUIPPED plaque is pale, so its text is dark green and goes without the outline the
        // white texts get.
        const Color ink = (v.type == PurchaseType::EQUIPPED) ? kGreenDark : Color::White();
        ui::Text* text = Label(fg, "Value", v.message, static_cast<int>(30 * s), ink,
                               {buttonSize.x - glyph - 40 * s, buttonSize.y}, {glyph * 0.5f, 4 * s},
                               ui::TextAnchor::MiddleCenter, true);
        if (v.type != PurchaseType::EQUIPPED) text->SetEffect(ui::Text::Effect::Outline, v.outline, 3 * s);

        PurchaseButton* variant = fg->AddComponent<PurchaseButton>();
        variant->purchaseType = v.type;
        // All variants share this one button, so a change one of them makes to it outlasts the
        // switch to another variant.
        variant->button = bottom;
        variant->valueText = text;
        variant->infoMessage = v.message;
        // The bar only displays progress: it is not interactable, takes no raycast and hides its
        // handle. At scale 1 its centre is 57.5 from the button's centre, which leaves a gap of 8
        // between the two.
        if (v.bar) {
            ui::Slider* bar = ui::CreateSlider("Progress", fg, "art/slider_track.svg", "art/slider_fill.svg",
                                               {}, Vec2{210, 24} * s, {0, buttonSize.y * 0.5f + 20 * s});
            bar->SetInteractable(false);
            if (auto* hit = bar->gameObject().GetComponent<ui::Image>()) hit->raycastTarget = false;
            if (engine::GameObject* handle = bar->gameObject().FindChild("HandleArea"))
                handle->SetActive(false);
            variant->slider = bar;
        }
        // Stays hidden until UpdateButton activates the matching variant.
        fg->SetActive(false);
        card->purchaseButtons.push_back(variant);
    }
    return card;
}

} // namespace InventorySystem
