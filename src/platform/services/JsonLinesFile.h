#pragma once
// An append-only log of JSON records, one per line, kept under a size limit: when a line would take
// the file past the limit, the file becomes "<name>.1" (replacing an older one) and a new file starts.
// So at most about twice the limit is kept on disk. Failures to write are logged once and the record
// is dropped; nothing here throws.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace engine::services {

class JsonLinesFile {
public:
    JsonLinesFile(std::string path, uint64_t maxBytes);

    // Writes the record as one line and flushes it.
    bool Append(const nlohmann::json& record);

    const std::string& Path() const { return path_; }
    std::string RotatedPath() const { return path_ + ".1"; }
    uint64_t MaxBytes() const { return maxBytes_; }

private:
    std::string path_;
    uint64_t maxBytes_;
    bool warned_ = false;
};

} // namespace engine::services
