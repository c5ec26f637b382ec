#pragma once
// The lobby's bottom bar: passes on which of its buttons was pressed.
#include "lobby/ui/BottomButton.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <vector>

namespace Kelvane::Lobby {

class BottomSection : public engine::Component {
public:
    std::vector<engine::Ref<BottomButton>> buttons;
    engine::Event<BottomButtonType> OnButtonClicked;

protected:
    void Start() override;
};

} // namespace Kelvane::Lobby
