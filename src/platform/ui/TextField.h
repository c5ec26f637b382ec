#pragma once
// A one-line text entry. A press gives it focus (the platform's text input and soft keyboard come
// on); typed text is added at the end, Backspace removes the last whole code point, Enter or a press
// elsewhere ends editing. characterLimit counts UTF-16 units (an emoji outside the Basic Multilingual
// Plane counts 2) and input is cut at a whole code point, so a character is never split. Broken UTF-8
// and control characters are dropped.
//
// onValueChanged(text) after every change of the text, onEndEdit(text) when editing ends, onFocus and
// onFocusLost around an edit.
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvent.h"

#include <string>

namespace engine::ui {

class TextField : public Selectable,
                  public input::ISelectHandler,
                  public input::IDeselectHandler,
                  public input::ITextInputHandler {
public:
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;
    UiEvent<> onFocus;
    UiEvent<> onFocusLost;

    const std::string& text() const { return text_; }
    // Sets the text (cleaned and cut to the limit) and raises onValueChanged when it changed.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    // 0: no limit.
    int characterLimit() const { return limit_; }
    void SetCharacterLimit(int units);

    Text* textComponent() const { return text_component_.Get(); }
    void SetTextComponent(Text* t) { text_component_ = t; }
    Text* placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Text* t) { placeholder_ = t; }
    // A thin bar shown blinking after the text while focused (a child of the text object).
    RectTransform* caret() const { return caret_.Get(); }
    void SetCaret(RectTransform* c) { caret_ = c; }

    bool isFocused() const { return focused_; }
    // Focus from code (through the event system) and back.
    void ActivateInputField();
    void DeactivateInputField();

    void OnSelect() override;
    void OnDeselect() override;
    bool OnTextInput(std::string_view utf8) override;
    bool OnTextKey(input::TextKey key) override;

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Assign(std::string text, bool notify);
    void EndEdit();
    void Refresh();

    std::string text_;
    int limit_ = 0;
    bool focused_ = false;
    double focusTime_ = 0;
    Ref<Text> text_component_, placeholder_;
    Ref<RectTransform> caret_;
};

} // namespace engine::ui
