#include "app/GameStartup.h"
#include "app/SystemScene.h"
#include "platform/app/Application.h"
#include "platform/app/Frontend.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "shell/AdvertStandIn.h"
#include "shell/ShellPreviewScene.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    Kelvane::GameStartup::ApplyIdentity();
    std::vector<std::string> args(argv + 1, argv + argc);
    engine::app::Options options;
    if (auto error = engine::app::Parse(args, options)) {
        std::fprintf(stderr, "ludo: %s\n\n%s", error->c_str(), engine::app::HelpText().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(engine::app::HelpText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("ludo %s\n", engine::Device::ApplicationVersion().c_str());
        return 0;
    }
    engine::app::InstallDefaultFrontend();
    Kelvane::GameStartup::Register();
    Kelvane::Common::ShellServicesOptions shell;
    shell.ads = Ads::ParseAdBehaviour(options.ads).value_or(Ads::AdBehaviour::Always);
    Kelvane::Common::RegisterShellPreviewScenes(shell);
    Kelvane::SystemScene::shellOptions = shell;

    const std::string first = options.scene.empty() ? Kelvane::GameStartup::FirstScene() : options.scene;
    if (!engine::SceneManager::IsRegistered(first)) {
        std::fprintf(stderr, "ludo: there is no scene called '%s'\n", first.c_str());
        return 2;
    }
    return engine::app::Run(options, [first] {
        if (!engine::SceneManager::LoadScene(first))
            engine::Log::Error("the scene '{}' could not be built", first);
    });
}
