#pragma once
// The system scene: the services that live for the whole run. Built first; it covers the screen
// with the loading screen and loads the lobby behind it.
#include "shell/ShellServices.h"

namespace Kelvane {

class SystemScene {
public:
    // Registers the system scene and the lobby (once; later calls do nothing).
    static void Register();
    // How the shell's services start (the advert stand-in's behaviour); set before the scene loads.
    static inline Common::ShellServicesOptions shellOptions;
};

} // namespace Kelvane
