#pragma once
// The lobby scene: the screen the game opens on and returns to after every match.
namespace engine {
class Scene;
}

namespace Kelvane::Lobby {

// Builds the lobby's objects: background, profile header with the coin balance, the play buttons,
// the reward buttons, the bottom bar and the match set-up popup, with their controller.
void BuildLobbyScene(engine::Scene& scene);

} // namespace Kelvane::Lobby
