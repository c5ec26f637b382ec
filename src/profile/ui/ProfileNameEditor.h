#pragma once
// The name editor of the profile screen: an edit button opens a field over the name, a done button
// confirms it. A name is at most 10 characters (counted in UTF-16 units, so most emoji count two);
// a longer one is refused with a toast and editing goes on. Control characters and broken text are
// dropped and spaces around the name trimmed; what is left (possibly nothing, which keeps the old
// name) is handed on through OnNameEditMode(false, name).
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

#include <string>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class TextField;
} // namespace engine::ui

namespace Profile::UI {

class ProfileNameEditor : public engine::Component {
public:
    static constexpr int kNameLimit = 10;
    static constexpr const char* kNameTooLong = "Your name is longer than 10 characters";

    engine::Ref<engine::ui::Button> editButton;
    engine::Ref<engine::ui::Button> doneButton;
    engine::Ref<engine::ui::TextField> nameInputField;
    // (editing, name): editing starts (name empty) or ends with the confirmed name.
    engine::Event<bool, std::string> OnNameEditMode;

    void EditModeActive(bool active);
    void SetNamePlaceholder(const std::string& placeholder);
    bool isEditing() const { return editing_; }
    // The done button's rule on `text`: false (toast, still editing) when it is too long.
    bool Confirm(const std::string& text);
    // The name as it is stored: valid text without control characters, trimmed.
    static std::string CleanName(const std::string& text);

    static ProfileNameEditor* Create(engine::GameObject* parent, engine::Vec2 fieldSize, engine::Vec2 fieldAt,
                                     engine::Vec2 buttonAt);

protected:
    void Start() override;

private:
    bool editing_ = false;
};

} // namespace Profile::UI
