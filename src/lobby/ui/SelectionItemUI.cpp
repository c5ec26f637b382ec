/*
 * Connects a selectable tile or name field to its SelectionItemInfo record and raises
 * OnValueChanged with that record on a press or a change of text. Setup attaches the listeners
 * once, whether Start or the menu gets there first. The setters skip widgets that are missing, so
 * one class serves tiles with and without an icon, arrow or text field.
 */
#include "lobby/ui/SelectionItemUI.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"

#include <fmt/format.h>

namespace Kelvane::Lobby {

using namespace engine::ui;

void SelectionItemUI::Setup() {
    if (wired_) return;
    wired_ = true;
    if (TextField* field = InputField.Get()) {
        field->SetCharacterLimit(kNameLimit);
        field->onValueChanged.RemoveAllListeners();
        field->onFocus.RemoveAllListeners();
        field->onFocusLost.RemoveAllListeners();
        // A field with an Image on its own object uses that as Background, so the focus tint below
        // and SetBackgroundColor act on the field itself.
        if (auto* own = field->gameObject().GetComponent<Image>()) Background = own;
        engine::Ref<SelectionItemUI> self = this;
        field->onFocus.AddListener([self] {
            if (auto* s = self.Get()) s->SetBackgroundColor({0.5f, 0.5f, 0.5f, 1});
        });
        field->onFocusLost.AddListener([self] {
            if (auto* s = self.Get()) s->SetBackgroundColor(engine::Color::White());
        });
        field->onValueChanged.AddListener([self](const std::string& text) {
            if (auto* s = self.Get()) {
                // The record is updated before the event goes out, since listeners get the record
                // and not the text.
                s->ItemInfo.InputName = text;
                s->OnValueChanged.Invoke(s->ItemInfo);
            }
        });
    }
    if (engine::ui::Button* button = Button.Get()) {
        button->onClick.RemoveAllListeners();
        engine::Ref<SelectionItemUI> self = this;
        button->onClick.AddListener([self] {
            if (auto* s = self.Get()) s->OnValueChanged.Invoke(s->ItemInfo);
        });
    }
}

std::string SelectionItemUI::InputName() const {
    // The live text wins; the stored name is used only for an item without a text field.
    if (TextField* field = InputField.Get()) return field->text();
    return ItemInfo.InputName;
}

void SelectionItemUI::SetIconSprite(const engine::Sprite& sprite) {
    if (Image* i = Icon.Get()) i->SetSprite(sprite);
}

void SelectionItemUI::SetHolderSprite(const engine::Sprite& sprite) {
    if (Image* i = IconHolder.Get()) i->SetSprite(sprite);
}

void SelectionItemUI::SetBackground(const engine::Sprite& sprite) {
    if (Image* i = Background.Get()) i->SetSprite(sprite);
}

void SelectionItemUI::SetBackgroundColor(engine::Color color) {
    if (Image* i = Background.Get()) i->SetColor(color);
}

void SelectionItemUI::SetNamePlaceholder(const std::string& text) {
    if (TextField* field = InputField.Get())
        if (Text* p = field->placeholder()) p->SetText(text);
}

void SelectionItemUI::SetIndex(int index) {
    // The number is stored even when there is no IndexText, because the menu matches tiles by
    // ItemInfo.Index.
    ItemInfo.Index = index;
    if (Text* t = IndexText.Get()) t->SetText(fmt::format("{}p", index));
}

void SelectionItemUI::ArrowSetActive(bool active) {
    if (engine::GameObject* a = bottomArrow.Get()) a->SetActive(active);
}

void SelectionItemUI::SetInteractable(bool interactable) {
    if (engine::ui::Button* b = Button.Get()) b->SetInteractable(interactable);
}

} // namespace Kelvane::Lobby
