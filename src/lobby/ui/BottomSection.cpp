/*
 * Forwards presses from the bar's buttons through one event, then plays the click sound; a button
 * typed NONE is neither passed on nor heard.
 */
#include "lobby/ui/BottomSection.h"

#include "shell/SettingManager.h"

namespace Kelvane::Lobby {

void BottomSection::Start() {
    for (auto& ref : buttons)
        if (BottomButton* b = ref.Get())
            b->OnButtonClicked.Subscribe(this, [this](BottomButtonType type) {
                if (type == BottomButtonType::NONE) return;
                OnButtonClicked.Invoke(type);
                Common::SettingManager::Play(Common::AudioType::BUTTON_CLICK);
            });
}

} // namespace Kelvane::Lobby
