#pragma once
// Joins the match to the rest of the game: the configuration from the selection hand-over, the
// saved match after every turn and on resuming, the loading screen and the scene changes.
#include "match/SelectionData.h"
#include "shell/SceneData.h"

namespace Kelvane {

class MatchWiring {
public:
    // The board scene a configuration is played in (the lobby when no board fits it).
    static Common::SceneType SceneFor(const SelectionData& data);
    // Sets the match manager's seams (done when the system scene is built).
    static void Connect();
};

} // namespace Kelvane
