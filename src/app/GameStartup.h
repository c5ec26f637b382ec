#pragma once
// The game's start-up: who the game is to the engine (data folder, window title, version), its
// sounds and its scenes, and the scene it opens on.
#include <optional>
#include <string>

namespace Kelvane {

class GameStartup {
public:
    // Names the game to the engine. First thing at start-up (and in the tests), before the data
    // folder or a window is opened.
    static void ApplyIdentity();
    // Hands the game's sounds to the engine and registers every scene.
    static void Register();
    // The four board scenes, with the game-over screen on each (part of Register).
    static void RegisterBoardScenes();
    // The scene the game opens on.
    static std::string FirstScene();
    // The scene to open for --scene NAME. "Setup.Computer", "Setup.PassAndPlay" and "Setup.Online"
    // open the game as usual with that set-up popup shown over the lobby; other names are scenes.
    static std::string StartScene(const std::string& name);

    // --resume computer|pvp: the lobby resumes the saved match of that kind as soon as it is up.
    // Returns why a value cannot be used.
    static std::optional<std::string> ApplyResumeOption(const std::string& value);
    // The help lines of the game's own start-up options.
    static std::string HelpLines();
};

} // namespace Kelvane
