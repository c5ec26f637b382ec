/*
 * Keeps the edited string and mirrors it into a text widget, a placeholder and a caret. Code
 * changes go through Assign and typed input through OnTextInput and OnTextKey, and both clean or
 * cut the text, refresh the widgets and then notify. Focus normally travels through the event
 * system, which selects the object. OnSelect opens an edit and EndEdit closes it, with focused_
 * ensuring that each runs once per edit.
 */
#include "platform/ui/TextField.h"

#include "platform/core/Time.h"
#include "platform/input/EventSystem.h"
#include "platform/core/Utf8.h"
#include "platform/render/ScriptRuns.h"

#include <cmath>

namespace engine::ui {

using input::EventSystem;

void TextField::Assign(std::string text, bool notify) {
    std::string clean = utf8::Sanitize(text);
    if (limit_ > 0) clean = utf8::TruncateUtf16(clean, size_t(limit_));
    // Compared after cleaning, so input that differs only in dropped characters raises no event.
    if (clean == text_) return;
    text_ = std::move(clean);
    Refresh();
    if (notify) onValueChanged.Invoke(text_);
}

void TextField::SetText(std::string text) { Assign(std::move(text), true); }
void TextField::SetTextWithoutNotify(std::string text) { Assign(std::move(text), false); }

void TextField::SetCharacterLimit(int units) {
    limit_ = std::max(0, units);
    // Cuts the present text too: "hello" with a limit of 3 becomes "hel" and is announced.
    Assign(text_, true);
}

void TextField::ActivateInputField() {
    if (EventSystem* es = EventSystem::Instance)
        es->SetSelectedGameObject(&gameObject());
    else
        OnSelect();
}

void TextField::DeactivateInputField() {
    EventSystem* es = EventSystem::Instance;
    if (es && es->currentSelectedGameObject() == &gameObject())
        es->SetSelectedGameObject(nullptr);
    else
        EndEdit();
}

void TextField::OnSelect() {
    if (focused_ || !isActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
    focusTime_ = Time::unscaledTimeAsDouble();
    if (EventSystem* es = EventSystem::Instance) {
        Vec2 corners[4];
        rectTransform().GetCanvasCorners(corners);
        // Corners 0 and 2 are used as opposite corners to give the input area's position and size.
        es->SetTextInputActive(true, {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y});
    }
    Refresh();
    onFocus.Invoke();
}

void TextField::OnDeselect() { EndEdit(); }

void TextField::EndEdit() {
    if (!focused_) return;
    // Cleared before any callback, so a listener that ends the edit again returns at once.
    focused_ = false;
    if (EventSystem* es = EventSystem::Instance) es->SetTextInputActive(false);
    Refresh();
    onEndEdit.Invoke(text_);
    onFocusLost.Invoke();
}

bool TextField::OnTextInput(std::string_view utf8Text) {
    if (!focused_) return false;
    std::string add = utf8::Sanitize(utf8Text);
    if (limit_ > 0) {
        size_t used = utf8::Utf16Length(text_);
        // With a limit of 5 and "abc" present, 2 units remain, enough for one emoji that counts 2.
        // With 4 used, that emoji is dropped whole.
        size_t room = used >= size_t(limit_) ? 0 : size_t(limit_) - used;
        add = utf8::TruncateUtf16(add, room);
    }
    if (add.empty()) return true; // taken, but nothing more fits
    text_ += add;
    focusTime_ = Time::unscaledTimeAsDouble();
    Refresh();
    onValueChanged.Invoke(text_);
    return true;
}

bool TextField::OnTextKey(input::TextKey key) {
    if (!focused_) return false;
    if (key == input::TextKey::Backspace) {
        if (utf8::PopBack(text_)) {
            focusTime_ = Time::unscaledTimeAsDouble();
            Refresh();
            onValueChanged.Invoke(text_);
        }
        return true;
    }
    // Any key other than Backspace ends the edit.
    DeactivateInputField();
    return true;
}

void TextField::OnDisable() {
    Selectable::OnDisable();
    // Saved first because EndEdit clears focused_, and the selection must be released only if this
    // field was being edited.
    bool wasFocused = focused_;
    EndEdit();
    EventSystem* es = EventSystem::Instance;
    if (wasFocused && es && es->currentSelectedGameObject() == &gameObject()) es->SetSelectedGameObject(nullptr);
}

void TextField::Refresh() {
    if (Text* t = text_component_.Get()) t->SetText(text_);
    if (Text* p = placeholder_.Get()) p->gameObject().SetActive(text_.empty());
}

void TextField::LateUpdate() {
    Selectable::LateUpdate();
    Refresh();
    RectTransform* caret = caret_.Get();
    if (!caret) return;
    // On for half a second, off for the next. Typing resets focusTime_, so the caret stays visible
    // while text is coming in.
    bool blinkOn = std::fmod(Time::unscaledTimeAsDouble() - focusTime_, 1.0) < 0.5;
    caret->gameObject().SetActive(focused_ && blinkOn);
    Text* t = text_component_.Get();
    if (!focused_ || !t) return;
    Rect r = t->rectTransform().rect();
    float w = text_.empty() ? 0 : t->Measure(r.w).x;
    float ax = AnchorX(t->alignment());
    // The caret follows the last character typed: on the right of a left-to-right line, on the left of
    // a line that reads right to left.
    bool rtl = render::IsRightToLeftParagraph(render::DecodeUtf8(text_));
    // For r.x = -100, width 200, left alignment and text 60 wide, x is -37, three units past the
    // text.
    float x = r.x + (r.w - w) * ax + (rtl ? -3 : w + 3);
    caret->SetAnchor({0.5f, 0.5f});
    caret->SetAnchoredPosition({x - (r.x + r.w * 0.5f), 0});
}

} // namespace engine::ui
