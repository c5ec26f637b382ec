#pragma once
// The game's scenes: the system scene with the services that live for the whole run, the lobby,
// and the start-up that goes from one to the other behind the loading screen.
#include <string>

namespace Ludo {

// Registers the system scene and the lobby (once; later calls do nothing).
void RegisterGameScenes();
// Loads the system scene, which covers the screen and loads the lobby behind it.
void StartGame();

} // namespace Ludo
