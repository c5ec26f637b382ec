/*
 * Turns a purchase state, a message template and amounts into the button's text, progress bar and
 * colours. UpdateValue draws the normal face; ShowShort lays a shortage message over it after
 * saving the text's layout, and the next UpdateValue first calls RestorePrice to put that layout
 * back. The short_ flag ties the two together, marking that saved values are waiting to be
 * restored.
 */
#include "economy/ui/PurchaseButton.h"

#include "economy/KMBFormat.h"
#include "economy/ui/ShopStyle.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <string>

namespace InventorySystem {

namespace {

// Replaces each {0} with value and, if both is set, each {1} with maxValue; otherwise {1} stays in
// the text. "{0}/{1}" with 3 and 10 becomes "3/10". The search goes on behind the inserted digits,
// so replaced text is not scanned again.
std::string Fill(std::string text, int value, int maxValue, bool both) {
    auto put = [&text](const std::string& key, const std::string& with) {
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + with.size()))
            text.replace(at, key.size(), with);
    };
    put("{0}", std::to_string(value));
    if (both) put("{1}", std::to_string(maxValue));
    return text;
}

} // namespace

void PurchaseButton::SetActive(bool active) {
    gameObject().SetActive(active);
}

void PurchaseButton::UpdateValue() {
    // A shortage message may still be showing, and its smaller font and wider box have to go
    // before the normal text is set.
    RestorePrice();
    engine::ui::Text* text = valueText.Get();
    engine::ui::Slider* bar = slider.Get();
    switch (purchaseType) {
    case PurchaseType::EQUIPPED:
    case PurchaseType::EQUIPE:
        if (text) text->SetText(infoMessage);
        break;
    case PurchaseType::COIN:
    case PurchaseType::GEMS:
        // Prices read like every other amount on screen ("1.5K").
        if (text) {
            std::string shown = infoMessage;
            if (auto at = shown.find("{0}"); at != std::string::npos)
                shown.replace(at, 3, Kelvane::KMBFormat::ToKMBString(value));
            text->SetText(shown);
        }
        break;
    case PurchaseType::LOCK:
        if (text) text->SetText(Fill(infoMessage, value, maxValue, false));
        break;
    case PurchaseType::ADS:
    case PurchaseType::TASK:
        // A negative maxValue means there is no upper amount to print, so only {0} is filled in.
        if (text) text->SetText(Fill(infoMessage, value, maxValue, maxValue >= 0));
        if (bar) {
            // The range is set before the value, so the value is placed within the new bounds and
            // not those of the last item.
            bar->SetRange(0, static_cast<float>(maxValue));
            bar->SetValueWithoutNotify(static_cast<float>(value));
        }
        break;
    case PurchaseType::NONE:
    case PurchaseType::EVENT:
        if (text) text->SetText(Fill(infoMessage, value, maxValue, maxValue >= 0));
        break;
    }

    // Only currency prices can be out of reach, so the other states keep the colours they have.
    if (purchaseType != PurchaseType::COIN && purchaseType != PurchaseType::GEMS) return;
    if (auto* face = gameObject().GetComponent<engine::ui::Image>())
        face->SetColor(affordable ? engine::Color::White() : engine::Color{0.62f, 0.64f, 0.72f, 1});
    if (text) {
        text->SetColor(affordable ? engine::Color::White() : engine::Color::Hex(0xFFB3A8));
        text->effectColor = affordable ? ShopStyle::kGreenDark : ShopStyle::kRedDark;
    }
}

void PurchaseButton::ShowShort() {
    engine::ui::Text* text = valueText.Get();
    if (!text) return;
    // The message takes the whole face, in a smaller size, while the price and its picture step aside.
    if (!short_) {
        short_ = true;
        // Saved only on the first call, because a repeated press would save the shrunken layout as
        // the normal one. A font of 40 becomes 28 (28.8 cut to a whole number); saving again would
        // store 28 and shrink it to 20.
        priceFontSize_ = text->fontSize();
        if (auto* rect = engine::ui::RectTransform::Of(text->gameObject())) {
            pricePosition_ = rect->anchoredPosition();
            priceSize_ = rect->sizeDelta();
            if (auto* face = engine::ui::RectTransform::Of(gameObject())) {
                rect->SetSizeDelta({face->sizeDelta().x * 0.92f, priceSize_.y});
                rect->SetAnchoredPosition({0, pricePosition_.y});
            }
        }
        text->SetFontSize(static_cast<int>(priceFontSize_ * 0.72f));
        if (engine::GameObject* glyph = gameObject().FindChild("Glyph")) glyph->SetActive(false);
    }
    text->SetText(purchaseType == PurchaseType::GEMS ? kNotEnoughGems : kNotEnoughCoins);
    text->SetColor(engine::Color::White());
}

// Puts back size, position and glyph but not the text or its colour, which UpdateValue sets
// afterwards. Without a message showing it does nothing, so saved values are not applied before
// they exist.
void PurchaseButton::RestorePrice() {
    if (!short_) return;
    short_ = false;
    if (engine::ui::Text* text = valueText.Get()) {
        text->SetFontSize(priceFontSize_);
        if (auto* rect = engine::ui::RectTransform::Of(text->gameObject())) {
            rect->SetSizeDelta(priceSize_);
            rect->SetAnchoredPosition(pricePosition_);
        }
    }
    if (engine::GameObject* glyph = gameObject().FindChild("Glyph")) glyph->SetActive(true);
}

} // namespace InventorySystem
