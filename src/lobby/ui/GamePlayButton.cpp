/*
 * Ties a play button to a single listener that receives its playerType, called right after an
 * advert is requested.
 */
#include "lobby/ui/GamePlayButton.h"

#include "lobby/ui/LobbyHooks.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace Kelvane::Lobby {

void GamePlayButton::Awake() {
    if (!button) button = gameObject().GetComponent<engine::ui::Button>();
}

void GamePlayButton::AddListener(std::function<void(PlayerType)> listener) {
    onClick = std::move(listener);
    if (playerType == PlayerType::NONE) return;
    // Looked up here as well, so AddListener also works before Awake has run.
    if (!button) button = gameObject().GetComponent<engine::ui::Button>();
    engine::ui::Button* b = button.Get();
    if (!b) return;
    // Without this, a second AddListener call would make one press run OnBtnClicked twice.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([this] { OnBtnClicked(); });
}

void GamePlayButton::OnBtnClicked() {
    LobbyHooks::Interstitial("LobbyPlay");
    if (onClick) onClick(playerType);
}

} // namespace Kelvane::Lobby
