#pragma once
// The local player's emoji menu. It is switched off in this game: the menu hides itself and
// every request to it is ignored, so the seats' emoji requests show nothing.
#include "match/EmojiType.h"
#include "match/MatchTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <vector>

namespace Kelvane::GamePlay {
class PlayerUI;
}

namespace EmojiSystem {

class EmojiHolder;

class EmojiManager : public engine::Component {
public:
    engine::Ref<EmojiHolder> emojiHolder;
    engine::Ref<engine::GameObject> scrollRect, rectTransform, mask, emojiButton, closeButton;
    Kelvane::GamePlay::PlayerUI* playerUI = nullptr;
    float timeCounter = 0;
    float timeLimit = 0;

    // Hides the menu, whatever it is asked.
    void SetActive(bool isActive);
    void SetPlayerUI(Kelvane::GamePlay::PlayerUI* _playerUI) { (void)_playerUI; }
    void ShowMenu(bool isShow) { (void)isShow; }
    static void Show(Kelvane::PawnColor pawnColor, const std::vector<EmojiType>& emojiTypes) {
        (void)pawnColor;
        (void)emojiTypes;
    }
};

} // namespace EmojiSystem
