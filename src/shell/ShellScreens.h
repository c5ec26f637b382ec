#pragma once
// The popups of the system scene, laid out in code: the settings popup, the confirmation dialog, the
// toast, the rate-us dialog and the advert panels. Each builder puts its popup under `parent`, hidden,
// and returns its component.
#include "shell/AdvertStandIn.h"

namespace engine {
class GameObject;
}

namespace Kelvane::Common {

class ConfirmationMenu;
class GameplaySettingHelper;
class RateUsMenu;
class SettingMenu;
class ToastMessage;

// The settings popup with its match group; the match settings' keeper goes on the same object.
SettingMenu* BuildSettingMenu(engine::GameObject* parent);
ConfirmationMenu* BuildConfirmationMenu(engine::GameObject* parent);
ToastMessage* BuildToast(engine::GameObject* parent);
RateUsMenu* BuildRateUsMenu(engine::GameObject* parent);
Ads::AdvertStandIn* BuildAdvertStandIn(engine::GameObject* parent, Ads::AdBehaviour behaviour);

} // namespace Kelvane::Common
