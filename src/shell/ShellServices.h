#pragma once
// The shell's services of the system scene, in one call for the start-up:
//
//   engine::GameObject* root = engine::GameObject::Create("Shell");       // in the system scene
//   Kelvane::Common::ShellServicesOptions shell;
//   shell.ads = Ads::ParseAdBehaviour(options.ads).value_or(Ads::AdBehaviour::Always);
//   Kelvane::Common::AddShellServices(*root, shell);
//
// It adds the sound manager, settings popup and match settings, shake detector, adverts (with the
// advert panels), analytics with its file, notifications, the connectivity check, the confirmation
// dialog, the toast, the rate-us dialog, links and share, each under its own child of `systemRoot`.
#include "shell/AdvertStandIn.h"

#include <string>

namespace engine {
class GameObject;
}

namespace Kelvane::Common {

struct ShellServicesOptions {
    Ads::AdBehaviour ads = Ads::AdBehaviour::Always;
    // Start the music with the sound manager.
    bool music = true;
    // Run the connectivity check. It sends real requests, so it never runs under the test harness.
    bool connectivity = true;
    // Content folder; empty: the game's asset folder.
    std::string contentDir;
};

void AddShellServices(engine::GameObject& systemRoot, const ShellServicesOptions& options = {});

} // namespace Kelvane::Common
