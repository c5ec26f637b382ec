/*
 * Appends each record as one line, opening and closing the file every time, and moves the file
 * aside first when the line would not fit.
 */
#include "platform/services/JsonLinesFile.h"

#include "platform/core/Log.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace engine::services {

namespace fs = std::filesystem;

JsonLinesFile::JsonLinesFile(std::string path, uint64_t maxBytes)
    : path_(std::move(path)), maxBytes_(maxBytes) {}

bool JsonLinesFile::Append(const nlohmann::json& record) {
    // Invalid UTF-8 in a text is replaced rather than refused, so one odd name cannot lose the line.
    std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::error_code ec;
    uint64_t size = fs::exists(path_, ec) ? fs::file_size(path_, ec) : 0;
    if (ec) size = 0;
    // With a limit of 100, a 90-byte file and a 20-byte line rotate. An empty or missing file
    // never does, so a line longer than the limit is still written.
    if (size > 0 && size + line.size() > maxBytes_) {
        fs::rename(path_, RotatedPath(), ec);
        if (ec) {
            Log::Warn("could not rotate {}: {}", path_, ec.message());
            // If the file cannot be moved it is deleted, giving up old records to keep the limit.
            fs::remove(path_, ec);
        }
    }
    std::FILE* f = std::fopen(path_.c_str(), "ab");
    bool ok = f && std::fwrite(line.data(), 1, line.size(), f) == line.size();
    // Buffered data may fail to reach the file only at closing, so that result counts too.
    if (f) ok = (std::fclose(f) == 0) && ok;
    if (!ok && !warned_) {
        warned_ = true;
        Log::Warn("could not write to {}; records are dropped", path_);
    }
    // A success re-arms the warning for the next run of failures.
    if (ok) warned_ = false;
    return ok;
}

} // namespace engine::services
