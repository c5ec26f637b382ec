#pragma once
// Development scenes for the profile and inventory screens, until the lobby gives them their
// buttons: a plain stand-in lobby with the profile header and a button for each screen, over the
// player data objects of the system scene (made here when no system scene holds them).
//
//   ludo --scene ProfileDev     opens on the profile screen
//   ludo --scene InventoryDev   opens on the inventory screen
#include <string>

namespace Profile::UI {

void RegisterProfileDevScenes();
inline constexpr const char* kProfileDevScene = "ProfileDev";
inline constexpr const char* kInventoryDevScene = "InventoryDev";

} // namespace Profile::UI
