#pragma once
// The system scene: the services that live for the whole run. Built first; it covers the screen
// with the loading screen and loads the lobby behind it.
namespace Kelvane {

class SystemScene {
public:
    // Registers the system scene and the lobby (once; later calls do nothing).
    static void Register();
};

} // namespace Kelvane
