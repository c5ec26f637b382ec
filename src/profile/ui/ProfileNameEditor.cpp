/*
 * Swaps between an edit button and a text field with a done button. Create builds both and starts
 * with the field hidden; Start attaches the presses. An edit press announces the mode, switches
 * the look and focuses the field; a done press goes through Confirm, which cleans the text, checks
 * its length, announces the name and switches back. EditModeActive alone changes editing_ and does
 * not raise the event, so it can be called without a name being sent.
 */
#include "profile/ui/ProfileNameEditor.h"

#include "economy/ui/ShopStyle.h"
#include "platform/core/GameObject.h"
#include "platform/core/Utf8.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UiFactory.h"
#include "shell/SettingManager.h"
#include "shell/ToastMessage.h"

namespace Profile::UI {

namespace ui = engine::ui;
using Kelvane::Common::AudioType;
using Kelvane::Common::SettingManager;

void ProfileNameEditor::Start() {
    if (ui::TextField* field = nameInputField.Get()) field->SetCharacterLimit(kNameLimit);
    engine::Ref<ProfileNameEditor> self(this);
    if (ui::Button* edit = editButton.Get())
        edit->onClick.AddListener([self] {
            ProfileNameEditor* me = self.Get();
            if (!me) return;
            SettingManager::Play(AudioType::BUTTON_CLICK);
            me->OnNameEditMode.Invoke(true, std::string());
            me->EditModeActive(true);
            // The field's object is inactive until EditModeActive has run, so it is focused last.
            if (ui::TextField* field = me->nameInputField.Get()) field->ActivateInputField();
        });
    if (ui::Button* done = doneButton.Get())
        done->onClick.AddListener([self] {
            ProfileNameEditor* me = self.Get();
            ui::TextField* field = me ? me->nameInputField.Get() : nullptr;
            if (field) me->Confirm(field->text());
        });
}

// In "  Ann " the first letter is at 2 and the last at 4, so 3 characters are kept. Spaces inside
// the name stay. Blank text returns early with an empty name, so the second search always finds
// something.
std::string ProfileNameEditor::CleanName(const std::string& text) {
    std::string name = engine::utf8::Sanitize(text);
    const auto first = name.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = name.find_last_not_of(" \t");
    return name.substr(first, last - first + 1);
}

bool ProfileNameEditor::Confirm(const std::string& text) {
    const std::string name = CleanName(text);
    // Measured after trimming, so 12 typed units with 3 spaces around them count as 9 and pass. A
    // refusal returns before the event, leaving the field and its text alone.
    if (engine::utf8::Utf16Length(name) > static_cast<size_t>(kNameLimit)) {
        Kelvane::Common::ToastMessage::Show(kNameTooLong, InventorySystem::ShopStyle::kToastYellow, 2);
        return false;
    }
    SettingManager::Play(AudioType::BUTTON_CLICK);
    // The name is a separate string, so emptying the field in the next call does not touch it.
    OnNameEditMode.Invoke(false, name);
    EditModeActive(false);
    return true;
}

void ProfileNameEditor::EditModeActive(bool active) {
    editing_ = active;
    ui::TextField* field = nameInputField.Get();
    if (field) {
        // Input ends while the object is still active. The text is then cleared in both
        // directions, without notice to the field's listeners, so each edit starts empty over the
        // placeholder.
        if (!active) field->DeactivateInputField();
        field->SetTextWithoutNotify("");
        field->gameObject().SetActive(active);
    }
    if (ui::Button* edit = editButton.Get()) edit->gameObject().SetActive(!active);
    if (ui::Button* done = doneButton.Get()) done->gameObject().SetActive(active);
}

void ProfileNameEditor::SetNamePlaceholder(const std::string& placeholder) {
    ui::TextField* field = nameInputField.Get();
    if (ui::Text* p = field ? field->placeholder() : nullptr) p->SetText(placeholder);
}

ProfileNameEditor* ProfileNameEditor::Create(engine::GameObject* parent, engine::Vec2 fieldSize,
                                             engine::Vec2 fieldAt, engine::Vec2 buttonAt) {
    using namespace InventorySystem::ShopStyle;
    engine::GameObject* g = ui::CreateUiObject("NameEditor", parent);
    ui::TextField* field = ui::CreateTextField("NameField", g, "", fieldSize, fieldAt, 44);
    if (auto* bg = field->gameObject().GetComponent<ui::Image>()) {
        bg->outlineWidth = 4;
        bg->outlineColor = kIndigo;
    }
    field->SetCharacterLimit(kNameLimit);
    const float b = fieldSize.y * 1.05f;
    // Both buttons get the same place and size; EditModeActive shows one at a time.
    ui::Button* edit = ui::CreateButton("EditButton", g, {}, "", {b, b}, buttonAt);
    auto* editFace = edit->gameObject().GetComponent<ui::Image>();
    editFace->shape = ui::Image::Shape::Circle;
    editFace->SetColor(engine::Color::Hex(0x2E8EF2));
    editFace->outlineWidth = 4;
    editFace->outlineColor = kBlueDark;
    Picture(&edit->gameObject(), "Icon", "art/icon_edit.svg", {b * 0.62f, b * 0.62f}, {});
    ui::Button* done = ui::CreateButton("DoneButton", g, {}, "", {b, b}, buttonAt);
    auto* doneFace = done->gameObject().GetComponent<ui::Image>();
    doneFace->shape = ui::Image::Shape::Circle;
    doneFace->SetColor(engine::Color::Hex(0x43BF2F));
    doneFace->outlineWidth = 4;
    doneFace->outlineColor = kGreenDark;
    Picture(&done->gameObject(), "Icon", "art/icon_check.svg", {b * 0.62f, b * 0.62f}, {});

    ProfileNameEditor* editor = g->AddComponent<ProfileNameEditor>();
    editor->editButton = edit;
    editor->doneButton = done;
    editor->nameInputField = field;
    editor->EditModeActive(false);
    return editor;
}

} // namespace Profile::UI
