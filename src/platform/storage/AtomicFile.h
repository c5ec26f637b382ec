#pragma once
// Crash-safe whole-file writes. A write goes to "<path>.tmp", is flushed to the disk, renamed over the
// target and the folder is flushed too, so after a crash at any point the target holds either the old
// bytes or the new ones, never a mix.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
public:
    // Replaces the file at `path` with `bytes`. On failure logs, returns false and leaves the old
    // file as it was.
    static bool Write(const std::string& path, std::string_view bytes);
    // The whole file; std::nullopt when it does not exist or cannot be read (the latter is logged).
    static std::optional<std::string> Read(const std::string& path);
    // The file parsed as JSON. A file that exists but cannot be read or is not valid JSON is set
    // aside (`what` names it in the log) and reads as missing.
    static std::optional<nlohmann::json> ReadJson(const std::string& path, std::string_view what);
    // Moves a file that could not be used out of the way, to "<path>.bad-<UTC yyyymmdd-hhmmss>"
    // (with "-2", "-3", ... when that name is taken), and logs a warning with `reason` and the new
    // name. Returns the new name, or std::nullopt when the file could not be moved (also logged).
    static std::optional<std::string> SetAside(const std::string& path, std::string_view reason);

    // Test hook to simulate the process dying in the middle of a write.
    enum class FailPoint {
        None,
        BeforeRename, // the temporary file is written and flushed, then Write returns false
    };
    static void SetFailPoint(FailPoint point);
};

} // namespace engine
