#pragma once
// A button that opens one of the game's links.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "shell/UrlData.h"

namespace engine::ui {
class Button;
}

namespace Kelvane::Common {

class OpenURLButton final : public engine::Component {
public:
    engine::Ref<engine::ui::Button> Button;
    UrlType type = UrlType::NONE;

protected:
    void Start() override;
};

} // namespace Kelvane::Common
