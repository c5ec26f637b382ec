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

    // The per-user cache folder, for files that can be made again (rasterised pictures): the
    // environment variable <prefix>_CACHE_DIR when set, else $XDG_CACHE_HOME/<command>, else
    // ~/.cache/<command> (see AppInfo), else a folder "cache" in the data folder. Not created here:
    // whoever writes to it creates it. Without a trailing slash.
    static std::string Cache();
    // Points the cache folder somewhere else (tests); empty goes back to the default.
    static void SetCache(const std::string& dir);

    // The asset folder: <prefix>_ASSETS when set, else "assets" next to the executable when it exists,
    // else the source tree's asset folder (AppInfo::sourceAssets).
    static std::string Assets();
};

} // namespace engine
