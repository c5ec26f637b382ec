#pragma once
// A lobby play button for one kind of match (against the computer, pass-and-play, online).
#include "match/MatchTypes.h"
#include "platform/core/Component.h"

#include <functional>

namespace engine::ui {
class Button;
}

namespace Kelvane::Lobby {

class GamePlayButton : public engine::Component {
public:
    engine::Ref<engine::ui::Button> button; // the button on the same object when not set
    PlayerType playerType = PlayerType::NONE;
    std::function<void(PlayerType)> onClick;

    void AddListener(std::function<void(PlayerType)> listener);
    // Asks for an advert without waiting for it, then tells the lobby which kind was chosen.
    void OnBtnClicked();

protected:
    void Awake() override;
};

} // namespace Kelvane::Lobby
