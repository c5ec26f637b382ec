#pragma once
// The four board scenes ("FourBoard", "FiveBoard", "SixBoard", "MiniBoard"): each builds the
// match manager, the board with its points, pawn houses and pictures, the seat panels with their
// dice, the board labels, the top bar and the praise banner, and wires the manager to them.
//
// Drawn boards get every picture; a headless board (tools, simulation) gets only what the rules
// and the turn loop need, so a match there costs its decisions and nothing else.
#include "match/MatchTypes.h"
#include "match/SelectionData.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class GameObject;
}

namespace Kelvane::GamePlay {

class GameplayManager;

class MatchScene {
public:
    // Registers the four scenes (again: replaces them).
    static void Register();
    static std::string SceneName(BoardType boardType);
    // Whether scenes built from now on get their pictures (true unless told otherwise).
    static void SetVisuals(bool visuals);
    static bool Visuals();
    // Matches built from now on are played by the computer on every seat (to watch one).
    static void SetWatch(bool watch);
    // The board scene for a configuration: unloads a board scene that is loaded, then loads the
    // one of the configuration's board kind with it as the next match. False when there is none.
    static bool Start(std::shared_ptr<SelectionData> selectionData);
    // Builds the game-over screen of a drawn board scene under its canvas (the results room plugs
    // itself in here; without it a plain results card is shown).
    static inline std::function<void(engine::GameObject* canvas)> buildGameOver;
    // The board scene loaded now ("" when none).
    static std::string LoadedSceneName();
};

} // namespace Kelvane::GamePlay
