#pragma once
// Where the program keeps its files: the per-user data folder (preferences, save files, the device id,
// the log) and the read-only asset folder.
#include <string>
#include <string_view>

namespace engine {

class DataPaths {
public:
    // Chooses the data folder and creates it: `overrideDir` when not empty, else the environment
    // variable <prefix>_DATA_DIR when set, else the platform's per-user folder for this program
    // (see AppInfo).
    // Returns false (and logs the reason in one line) when the folder cannot be created or cannot
    // be written; Root() is set either way.
    static bool Init(const std::string& overrideDir = "");
    // The data folder, without a trailing slash. Initialises with the defaults on first use.
    static std::string Root();
    // Points the data folder somewhere else (tests, the harness) and creates it.
    static void Set(const std::string& dir);
    // Root() + "/" + name.
    static std::string File(std::string_view name);

    // The asset folder: <prefix>_ASSETS when set, else "assets" next to the executable when it exists,
    // else the source tree's asset folder (AppInfo::sourceAssets).
    static std::string Assets();
};

} // namespace engine
