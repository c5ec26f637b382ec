#pragma once
// A data folder for the fuzz targets: on a memory disk where there is one (flushing to the disk is
// most of a save's cost), emptied before every input so that files set aside do not pile up.
#include "platform/core/DataPaths.h"
#include "platform/core/Log.h"

#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace fuzz {

inline const std::string& Folder() {
    static const std::string folder = [] {
        namespace fs = std::filesystem;
        std::error_code ec;
        const fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        const fs::path dir = base / ("ludo-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(dir, ec);
        engine::Log::SetConsole(false);
        engine::Log::SetLevel(engine::LogLevel::Error);
        engine::DataPaths::Set(dir.string());
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(engine::DataPaths::Root(), ignored);
        });
        return dir.string();
    }();
    return folder;
}

inline void Empty() {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(Folder(), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code ignored;
        std::filesystem::remove_all(it->path(), ignored);
    }
}

inline void Put(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = Folder() + "/" + name;
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}

} // namespace fuzz
