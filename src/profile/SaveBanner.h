#pragma once
// A strip across the top of a screen that shows SaveStatus's message while progress cannot be
// saved, and hides itself again once a save succeeds. Any screen places one:
//     Profile::SaveBanner::Create(canvasObject);
// It sits in front of the screen's other widgets when created last, and takes no input.
#include "platform/core/Component.h"

#include <string>

namespace engine {
class GameObject;
namespace ui {
class Text;
}
} // namespace engine

namespace Profile {

class SaveBanner : public engine::Component {
public:
    static constexpr float kHeight = 96;

    // Builds the banner under `parent` (a canvas or a full-screen widget), stretched along its top
    // edge, and returns it.
    static SaveBanner* Create(engine::GameObject* parent);

    // The strip (shown only while saving fails) and its text.
    engine::GameObject* panel = nullptr;
    engine::ui::Text* text = nullptr;

    // Shows `message`, or hides the strip when it is empty.
    void Show(const std::string& message);

protected:
    void Awake() override;
};

} // namespace Profile
