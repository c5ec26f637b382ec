/*
 * Works out the data, cache and asset folders from overrides, environment variables and platform
 * defaults, in that order of preference where each exists. The data root and the cache override
 * are shared state behind one mutex; the root is chosen once by Init, Set or the first Root call
 * and then kept, while cache defaults and assets are looked up on each call. The public methods
 * take the lock and InitLocked expects it held.
 */
#include "platform/core/DataPaths.h"

#include "platform/core/AppInfo.h"
#include "platform/core/Log.h"

#include <SDL.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace {
// Not recursive: code holding it must not call Root or another method that locks it, or the thread
// would deadlock.
std::mutex& Mutex() {
    static std::mutex m;
    return m;
}
std::string& RootStorage() {
    static std::string root;
    return root;
}

std::string& CacheOverride() {
    static std::string dir;
    return dir;
}

std::string StripTrailingSlashes(std::string dir) {
    // Stops at one character so that the root folder "/" survives, while "/data//" becomes
    // "/data".
    while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\'))
        dir.pop_back();
    return dir;
}

std::string PlatformPrefPath() {
    const AppInfo& app = AppInfo::Get();
    char* p = SDL_GetPrefPath(app.organisation.c_str(), app.name.c_str());
    if (!p) {
        Log::Warn("no per-user data folder ({}); using the current folder", SDL_GetError());
        return ".";
    }
    std::string dir = p;
    // SDL allocated the string, so it goes back through SDL_free once copied.
    SDL_free(p);
    return dir;
}

bool CreateFolder(const std::string& dir) {
    std::error_code ec;
    // A folder that already exists is no error here, so repeated starts succeed.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        Log::Error("could not create the data folder {}: {}", dir, ec.message());
        return false;
    }
    return true;
}

// A folder that exists but cannot take a file (read-only, no permission, a full disk) would lose
// every save of the run: find out at once by writing and removing a small file.
bool CanWrite(const std::string& dir) {
    // The process id keeps two running copies from removing each other's probe file.
    const std::string probe = dir + "/.write-check-" + std::to_string(::getpid());
    // O_NOFOLLOW refuses a symbolic link under the probe's name, so its target is not truncated.
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    bool ok = fd >= 0;
    // errno is saved at once, because the calls that follow may overwrite it.
    int error = ok ? 0 : errno;
    if (ok) {
        // A short write may leave errno at zero; EIO then stands in so that the failure still
        // counts.
        if (::write(fd, "x", 1) != 1 && error == 0) error = errno ? errno : EIO;
        // Some file systems report a failed write only on close, so its result counts too. The
        // first error is the one kept.
        if (::close(fd) != 0 && error == 0) error = errno;
        ::unlink(probe.c_str());
        ok = error == 0;
    }
    if (!ok) Log::Error("the data folder {} cannot be written: {}", dir, std::strerror(error));
    return ok;
}

// Needs the lock held.
bool InitLocked(const std::string& overrideDir) {
    std::string dir = overrideDir;
    if (dir.empty()) {
        dir = AppInfo::Env("DATA_DIR");
    }
    if (dir.empty()) dir = PlatformPrefPath();
    // Stored before the checks, so Root() has a value even if they fail and does not start over on
    // each call. The write test is skipped when the folder could not be created.
    RootStorage() = StripTrailingSlashes(dir);
    return CreateFolder(RootStorage()) && CanWrite(RootStorage());
}
} // namespace

bool DataPaths::Init(const std::string& overrideDir) {
    std::lock_guard lock(Mutex());
    return InitLocked(overrideDir);
}

std::string DataPaths::Root() {
    std::lock_guard lock(Mutex());
    if (RootStorage().empty()) InitLocked("");
    return RootStorage();
}

void DataPaths::Set(const std::string& dir) {
    std::lock_guard lock(Mutex());
    if (dir.empty()) {
        InitLocked("");
        return;
    }
    // Unlike Init, this does not test writing and reports a failure only in the log.
    RootStorage() = StripTrailingSlashes(dir);
    CreateFolder(RootStorage());
}

std::string DataPaths::File(std::string_view name) {
    return Root() + "/" + std::string(name);
}

std::string DataPaths::Cache() {
    {
        // The lock ends with this block because the last fallback calls Root(), which takes it
        // again.
        std::lock_guard lock(Mutex());
        if (!CacheOverride().empty()) return CacheOverride();
    }
    if (std::string env = AppInfo::Env("CACHE_DIR"); !env.empty()) return StripTrailingSlashes(env);
    const AppInfo& app = AppInfo::Get();
    const std::string folder = app.command.empty() ? app.name : app.command;
    // Only an absolute folder is taken from the environment, as the cache folder convention asks.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/')
        return StripTrailingSlashes(xdg) + "/" + folder;
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return StripTrailingSlashes(home) + "/.cache/" + folder;
    return Root() + "/cache";
}

void DataPaths::SetCache(const std::string& dir) {
    std::lock_guard lock(Mutex());
    CacheOverride() = dir.empty() ? std::string() : StripTrailingSlashes(dir);
}

std::string DataPaths::Assets() {
    if (std::string env = AppInfo::Env("ASSETS"); !env.empty()) return StripTrailingSlashes(env);
    if (char* base = SDL_GetBasePath()) {
        std::string dir = std::string(base) + "assets";
        SDL_free(base);
        std::error_code ec;
        // The error_code form returns false instead of throwing when the folder is missing or
        // unreadable, and the lookup moves on to the source tree.
        if (std::filesystem::is_directory(dir, ec)) return dir;
    }
    const std::string& source = AppInfo::Get().sourceAssets;
    return StripTrailingSlashes(source.empty() ? "assets" : source);
}

} // namespace engine
