#include "platform/app/Application.h"
#include "platform/core/Log.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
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
        std::printf("ludo %s\n", LUDO_VERSION);
        return 0;
    }
    return engine::app::Run(options, [] {});
}
