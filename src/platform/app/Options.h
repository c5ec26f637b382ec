#pragma once
// Command-line options every program on the engine understands.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::app {

struct Options {
    bool help = false;
    bool version = false;
    std::optional<uint64_t> seed;
    std::string dataDir;          // --data-dir PATH (else <prefix>_DATA_DIR, else the per-user folder)
    bool headless = false;        // --headless: no window, virtual clock, runs as fast as it can
    std::string screenshot;       // --screenshot PATH: save one frame as PNG and exit
    double screenshotAfter = 1.0; // --after SECONDS of game time before that frame
    bool screenshotCanvas = false; // --screenshot-canvas: the canvas (1080 wide), not the window's size
    double quitAfter = -1;        // --quit-after SECONDS: leave after this much game time
    int width = 540, height = 960;
    std::string safeArea; // --safe-area TOP,BOTTOM: the screen's notch and gesture strips, canvas units
    std::string scene; // --scene NAME: start in this scene (development)
    std::string match; // --match TEXT: handed to the game as it is (the game parses it)
    bool verbose = false;
    std::string resume;         // --resume TEXT: handed to the game as it is (the game parses it)
    std::string ads = "always"; // --ads none|always|flaky: how the advert stand-in behaves
};

// Parses argv. Returns an error text for bad input (the caller prints it with the help).
std::optional<std::string> Parse(const std::vector<std::string>& args, Options& out);
std::string HelpText();
// Lines the game adds to the help text (its own options' explanations).
void SetGameHelp(std::string lines);

} // namespace engine::app
