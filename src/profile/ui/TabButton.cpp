/*
 * Connects a tab button's click to one callback, replacing the previous subscription on each
 * AddListener call and dropping it when the component is destroyed.
 */
#include "profile/ui/TabButton.h"

#include "platform/ui/Button.h"

namespace TabMenuSystem {

void TabButton::AddListener(std::function<void(TabButton*)> onButtonClicked) {
    engine::ui::Button* b = button.Get();
    if (!b) return;
    if (listener_) b->onClick.RemoveListener(listener_);
    engine::Ref<TabButton> self(this);
    listener_ = b->onClick.AddListener([self, onButtonClicked] {
        // The button is looked up at click time, so a vanished one is ignored.
        if (TabButton* me = self.Get(); me && onButtonClicked) onButtonClicked(me);
    });
}

void TabButton::OnDestroy() {
    if (engine::ui::Button* b = button.Get(); b && listener_) b->onClick.RemoveListener(listener_);
}

} // namespace TabMenuSystem
