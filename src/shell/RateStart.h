#pragma once
// One star of the rate-us dialog.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui

namespace Kelvane::Common {

class RateStart final : public engine::Component {
public:
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Image> background;
    engine::Ref<engine::ui::Image> starImage; // the lit star, on top of the background
    engine::Ref<engine::ui::Text> nameText;
    int index = 0;
    engine::Event<int> OnButtonClicked;

    void Init(int starIndex, const std::string& name);
    void SetLit(bool lit);
    bool IsLit() const;

protected:
    void Awake() override;
};

} // namespace Kelvane::Common
