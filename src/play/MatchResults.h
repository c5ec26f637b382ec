#pragma once
// A plain results card shown at the end of a match while the game has no game-over screen of its
// own: the ranking with each seat's pawn and name, and the buttons "PLAY AGAIN" and "LOBBY".
// Install() plugs it into the match only when nothing else shows the end of a match.
#include "platform/core/Component.h"
#include "play/GameplayManager.h"

namespace engine {
class GameObject;
}

namespace Kelvane::GamePlay {

class MatchResults : public engine::Service<MatchResults> {
public:
    static void Install();
    // Builds the (hidden) card under a canvas.
    static MatchResults* Build(engine::GameObject* canvas);

    void Show(const GameplayManager::GameOverData& data);
    void Hide();
    bool Shown() const;

private:
    engine::GameObject* card_ = nullptr;
    engine::GameObject* rows_ = nullptr;
    std::function<void(bool)> onPlayAgain_;
};

} // namespace Kelvane::GamePlay
