/*
 * Turns a press of the UI button into OnButtonClicked with the button's type, resolving the
 * component again at each press in case it is gone.
 */
#include "lobby/ui/BottomButton.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace Kelvane::Lobby {

void BottomButton::Start() {
    if (!button) button = gameObject().GetComponent<engine::ui::Button>();
    if (engine::ui::Button* b = button.Get()) {
        engine::Ref<BottomButton> self = this;
        b->onClick.AddListener([self] {
            if (auto* s = self.Get()) s->OnButtonClicked.Invoke(s->buttonType);
        });
    }
}

} // namespace Kelvane::Lobby
