/*
 * Turns the command line into one running game: options are parsed, start-up choices are stored
 * where the scenes can read them, the scenes are registered, and the application then runs. Static
 * members carry the choices across: MatchScene gets the watch flag, SystemScene the parsed match
 * and the shell options. Help and version print and end with 0, a command line that cannot be used
 * ends with 2, and otherwise the exit code is the result of Run.
 */
#include "app/GameStartup.h"
#include "app/SystemScene.h"
#include "platform/app/Application.h"
#include "platform/app/Frontend.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "play/MatchScene.h"
#include "play/MatchStart.h"
#include "shell/AdvertStandIn.h"
#include "shell/ShellPreviewScene.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    Kelvane::GameStartup::ApplyIdentity();
    std::vector<std::string> args(argv + 1, argv + argc);
    // Set before parsing, because the failure branch below prints HelpText as well as the --help
    // branch.
    engine::app::SetGameHelp(Kelvane::GamePlay::MatchStart::HelpLines() + Kelvane::GameStartup::HelpLines());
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
    // --match starts straight into a match, behind the loading screen, instead of the lobby.
    if (!options.match.empty()) {
        std::string error;
        bool watch = false;
        // A null match means failure, with the reason in error. The watch flag is filled by the
        // same call, so it is handed on only after the null check.
        auto match = Kelvane::GamePlay::MatchStart::Parse(options.match, error, &watch);
        if (!match) {
            std::fprintf(stderr, "ludo: %s\n", error.c_str());
            return 2;
        }
        Kelvane::GamePlay::MatchScene::SetWatch(watch);
        Kelvane::SystemScene::startMatch = match;
    }
    if (!options.resume.empty()) {
        // The clash is refused before ApplyResumeOption runs. With both options given and an
        // unreadable match, the match error is the one reported, since that block has already
        // returned.
        if (!options.match.empty()) {
            std::fprintf(stderr, "ludo: --match and --resume cannot be used together\n");
            return 2;
        }
        if (auto error = Kelvane::GameStartup::ApplyResumeOption(options.resume)) {
            std::fprintf(stderr, "ludo: %s\n", error->c_str());
            return 2;
        }
    }
    engine::app::InstallDefaultFrontend();
    // Every scene, the board scenes with their game-over screen among them.
    Kelvane::GameStartup::Register();
    Kelvane::Common::ShellServicesOptions shell;
    // When no behaviour can be parsed from the option, Always is used and start-up goes on.
    shell.ads = Ads::ParseAdBehaviour(options.ads).value_or(Ads::AdBehaviour::Always);
    Kelvane::Common::RegisterShellPreviewScenes(shell);
    Kelvane::SystemScene::shellOptions = shell;

    // The game opens on the system scene, which loads the lobby (--scene opens another scene).
    const std::string first = options.scene.empty() ? Kelvane::GameStartup::FirstScene()
                                                    : Kelvane::GameStartup::StartScene(options.scene);
    // Has to come after the registrations above, or a valid scene name would be refused here too.
    if (!engine::SceneManager::IsRegistered(first)) {
        std::fprintf(stderr, "ludo: there is no scene called '%s'\n", first.c_str());
        return 2;
    }
    // The lambda holds its own copy of the name. A scene that fails to load is logged there and
    // does not itself set the exit code.
    return engine::app::Run(options, [first] {
        if (!engine::SceneManager::LoadScene(first))
            engine::Log::Error("the scene '{}' could not be built", first);
    });
}
