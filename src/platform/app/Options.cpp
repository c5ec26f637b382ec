/*
 * Turns the argument list into an Options value and builds the help text that explains it. Parse
 * walks the arguments once from left to right, writing into the caller's Options and stopping at
 * the first bad argument with an error text; nullopt means success. What was stored before an
 * error stays in place, and a repeated option overwrites its earlier value. The game's own help
 * lines sit in one function-local string, which SetGameHelp fills and HelpText reads.
 */
#include "platform/app/Options.h"

#include "platform/core/AppInfo.h"
#include "platform/ui/SafeArea.h"

#include <charconv>

namespace engine::app {

namespace {
// The whole text must be the number: "12x" leaves p before the end and fails, as do an empty text
// and leading spaces. For an unsigned T a minus sign fails too.
template <class T> bool ToNumber(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
// A number of seconds: not negative, and not "nan" (which no clock ever reaches).
bool ToSeconds(const std::string& s, double& out) {
    return ToNumber(s, out) && out >= 0;
}
// Built on first use, so SetGameHelp works even when called while other statics are being set up.
std::string& GameHelp() {
    static std::string lines;
    return lines;
}
} // namespace

// Replaces the earlier lines instead of adding to them.
void SetGameHelp(std::string lines) {
    GameHelp() = std::move(lines);
}

// The game's lines go last and exactly as given, so they must bring their own indentation and line
// ends. Call SetGameHelp first, or they will be absent.
std::string HelpText() {
    const AppInfo& app = AppInfo::Get();
    return "Usage: " + app.command +
           " [options]\n"
           "\n"
           "  --help                 show this text and exit\n"
           "  --version              print the game's version and exit\n"
           "  --seed N               fix the random generator (repeatable runs)\n"
           "  --data-dir PATH        keep preferences and saves in PATH (default: " +
           app.envPrefix +
           "_DATA_DIR, or the\n"
           "                         per-user data folder)\n"
           "  --headless             run without a window on a virtual clock\n"
           "  --screenshot PATH      save the frame shown after --after seconds as a PNG and exit\n"
           "  --after SECONDS        game time before the screenshot (default 1)\n"
           "  --screenshot-canvas    save the screenshot at the canvas size (1080 wide), not the window's\n"
           "  --quit-after SECONDS   leave after this much game time\n"
           "  --size WxH             window size in pixels (default 540x960)\n"
           "  --safe-area TOP,BOTTOM strips at the top and bottom of the screen kept free of buttons, in\n"
           "                         canvas pixels (the screen is 1080 across); default " + app.envPrefix + "_SAFE_AREA,\n"
           "                         else 96,48 on screens taller than 9:16 and none on others\n"
           "  --scene NAME           start in this scene (development)\n"
           "  --verbose              log debug lines\n"
           "  --ads none|always|flaky  adverts: never available, always shown, or every other one failing\n"
           "                         (default always)\n" +
           GameHelp();
}

// Help and version only set flags here, and parsing goes on, so "--help --bogus" still returns an
// error.
std::optional<std::string> Parse(const std::vector<std::string>& args, Options& out) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like and moves i past it, so the loop does not
        // read it again as an option. For "--after -1" the "-1" therefore reaches the number check
        // and is refused there.
        auto value = [&](std::string& v) -> bool {
            if (i + 1 >= args.size()) return false;
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--version") {
            out.version = true;
        } else if (a == "--headless") {
            out.headless = true;
        } else if (a == "--verbose") {
            out.verbose = true;
        } else if (a == "--seed") {
            // Parsed into a local first, so out.seed stays unset when the text is bad.
            uint64_t s = 0;
            if (!value(v) || !ToNumber(v, s)) return "--seed needs a whole number";
            out.seed = s;
        } else if (a == "--data-dir") {
            if (!value(v) || v.empty()) return "--data-dir needs a folder";
            out.dataDir = v;
        } else if (a == "--screenshot") {
            if (!value(v) || v.empty()) return "--screenshot needs a file name";
            out.screenshot = v;
        } else if (a == "--screenshot-canvas") {
            out.screenshotCanvas = true;
        } else if (a == "--after") {
            if (!value(v) || !ToSeconds(v, out.screenshotAfter)) return "--after needs a number of seconds";
        } else if (a == "--quit-after") {
            if (!value(v) || !ToSeconds(v, out.quitAfter)) return "--quit-after needs a number of seconds";
        } else if (a == "--size") {
            if (!value(v)) return "--size needs WxH";
            // Splits at the first 'x': "540x960" gives 540 and 960, while "540x960x2" fails
            // because "960x2" is not wholly a number. Both sides must lie in 64..8192.
            auto x = v.find('x');
            if (x == std::string::npos || !ToNumber(v.substr(0, x), out.width) ||
                !ToNumber(v.substr(x + 1), out.height) || out.width < 64 || out.height < 64 ||
                out.width > 8192 || out.height > 8192)
                return "--size needs WxH, for example 540x960";
        } else if (a == "--safe-area") {
            // Parsed here only to check the form; the text itself is what gets stored.
            if (!value(v) || !ui::SafeArea::Parse(v)) return "--safe-area needs TOP,BOTTOM, for example 96,48";
            out.safeArea = v;
        } else if (a == "--scene") {
            if (!value(v) || v.empty()) return "--scene needs a name";
            out.scene = v;
        } else if (a == "--match") {
            // Only a missing or empty value is refused here; the content is passed on unchecked.
            if (!value(v) || v.empty()) return "--match needs a value";
            out.match = v;
        } else if (a == "--resume") {
            if (!value(v) || v.empty()) return "--resume needs a value";
            out.resume = v;
        } else if (a == "--ads") {
            if (!value(v) || (v != "none" && v != "always" && v != "flaky"))
                return "--ads needs none, always or flaky";
            out.ads = v;
        } else {
            return "unknown option: " + a;
        }
    }
    return std::nullopt;
}

} // namespace engine::app
