#pragma once
// One look of a free-coin gift slot: what the slot shows while its gift has a given status. The
// Unlock look carries the button, with an advert badge or a free badge.
#include "platform/core/GameObject.h"
#include "rewards/FreeCoinStatus.h"

#include <functional>

namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui

namespace Kelvane {

struct FreeCoinItemInfo {
    FreeCoinStatus status = FreeCoinStatus::None;
    engine::Ref<engine::GameObject> root; // shown only while the gift has this status
    engine::Ref<engine::ui::Image> backgroundImage;
    engine::Ref<engine::ui::Text> amountText;
    engine::Ref<engine::ui::Image> coinIcon;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::GameObject> adsHolder;
    engine::Ref<engine::GameObject> freeHolder;

    bool IsButtonActive() const { return status == FreeCoinStatus::Unlock; }
    // For the Unlock look: the button takes presses again, shows the advert or the free badge, and a
    // press runs `action` and then stops taking presses.
    void SetupButton(bool isAds, std::function<void()> action);
};

} // namespace Kelvane
