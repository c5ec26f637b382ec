#pragma once
// Who the running program is: the names the engine needs for the per-user data folder, environment
// overrides, the log file and the window title. The program sets them once at start-up, before the
// data folder or the window is opened; the engine itself names no program.
#include <string>

namespace engine {

struct AppInfo {
    std::string organisation;    // first part of the per-user data folder (may be empty)
    std::string name = "App";    // the program's name: second part of the data folder, log lines
    std::string title;           // the window title (empty: the name)
    std::string command = "app"; // what the program is started as: help text, scratch folder names
    std::string version = "0.0.0";
    std::string envPrefix = "APP"; // PREFIX_DATA_DIR, PREFIX_ASSETS and PREFIX_LOG override the defaults
    std::string sourceAssets;      // asset folder of the source tree, the last place assets are looked for
    std::string logFile = "app.log";

    static const AppInfo& Get();
    static void Set(AppInfo info);
    // The value of the environment variable PREFIX_<suffix>, or empty when unset.
    static std::string Env(const char* suffix);
};

} // namespace engine
