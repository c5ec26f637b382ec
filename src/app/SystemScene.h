#pragma once
// The system scene: the services that live for the whole run. Built first; it covers the screen
// with the loading screen and loads the lobby behind it.
#include "match/SelectionData.h"
#include "shell/ShellServices.h"

#include <memory>

namespace Kelvane {

class SystemScene {
public:
    // Registers the system scene and the lobby (once; later calls do nothing).
    static void Register();
    // How the shell's services start (the advert stand-in's behaviour); set before the scene loads.
    static inline Common::ShellServicesOptions shellOptions;
    // A match to start into instead of the lobby (the start option); null: the lobby.
    static inline std::shared_ptr<SelectionData> startMatch;
};

} // namespace Kelvane
