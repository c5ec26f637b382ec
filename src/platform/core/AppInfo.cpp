/*
 * Holds one process-wide AppInfo that Set replaces, Get exposes and Env uses to build the name of
 * an environment variable.
 */
#include "platform/core/AppInfo.h"

#include <cstdlib>
#include <mutex>

namespace engine {

namespace {
std::mutex& Mutex() {
    static std::mutex m;
    return m;
}
AppInfo& Storage() {
    static AppInfo info;
    return info;
}
} // namespace

const AppInfo& AppInfo::Get() {
    std::lock_guard lock(Mutex());
    return Storage();
}

void AppInfo::Set(AppInfo info) {
    std::lock_guard lock(Mutex());
    if (info.title.empty()) info.title = info.name;
    Storage() = std::move(info);
}

std::string AppInfo::Env(const char* suffix) {
    std::string name;
    {
        std::lock_guard lock(Mutex());
        // Prefix "APP" and suffix "DATA_DIR" give "APP_DATA_DIR". An unset variable and an empty
        // one look the same to callers.
        name = Storage().envPrefix + "_" + suffix;
    }
    const char* value = std::getenv(name.c_str());
    return value ? value : "";
}

} // namespace engine
