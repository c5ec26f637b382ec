#pragma once
// Crash-safe whole-file writes and bounded reads of stored files.
//
// A write goes to "<path>.tmp", is flushed to the disk, renamed over the target and the folder is
// flushed too, so after a crash at any point the target holds either the old bytes or the new ones,
// never a mix. Whatever stands where the file should be and is not a plain file (a folder, a link)
// is set aside first, so a write never follows a link out of the data folder.
//
// Reads of stored files are bounded: a file larger than its limit, nested deeper than its limit, or
// not a plain file (a folder, a link to elsewhere, a device) is refused and, by ReadJson, set aside
// like any other unreadable file. So no stored file can crash the game or hold up its start.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
public:
    // How much of a stored file is accepted. Real files stay far below these.
    struct Limits {
        std::size_t maxBytes;
        int maxDepth; // nesting of JSON arrays and objects; the root object is depth 1
    };
    // Preferences: a few dozen small values (real files are about 1 KB).
    static constexpr Limits kPreferences{1u << 20, 16};
    // One save-file entry (real ones are a few KB).
    static constexpr Limits kSaveFile{16u << 20, 64};
    // The player document (about 7 KB a player; 10,000 players fit).
    static constexpr Limits kDocument{128u << 20, 64};
    // Anything else read whole (content files, the device id).
    static constexpr std::size_t kMaxReadBytes = 64u << 20;

    enum class ReadError {
        None,
        Missing,    // nothing there
        NotAFile,   // a folder, a link, a device...
        TooLarge,   // more than the limit
        Unreadable, // could not be opened or read (logged)
    };

    // Replaces the file at `path` with `bytes`. On failure logs, returns false and leaves the old
    // file as it was; LastWriteError() then says why.
    static bool Write(const std::string& path, std::string_view bytes);
    // Why the last failed Write of this thread failed ("No space left on device"); empty after a
    // successful one.
    static std::string LastWriteError();

    // The whole file (links followed, as content files may be links); std::nullopt when it does
    // not exist, is not a plain file, is larger than kMaxReadBytes or cannot be read (logged).
    static std::optional<std::string> Read(const std::string& path);
    // A stored file of the data folder: not followed through a link, at most `maxBytes`. `error`,
    // when given, says why nothing was read.
    static std::optional<std::string> ReadStored(const std::string& path, std::size_t maxBytes,
                                                 ReadError* error = nullptr);
    // The file parsed as JSON within `limits`. A file that exists but cannot be used (not a plain
    // file, too large, too deep, unreadable, not valid JSON) is set aside (`what` names it in the
    // log) and reads as missing.
    static std::optional<nlohmann::json> ReadJson(const std::string& path, std::string_view what,
                                                  Limits limits = kSaveFile);
    // True when the JSON text nests arrays and objects at most `maxDepth` deep (the text need not
    // be valid JSON; strings are skipped).
    static bool DepthWithin(std::string_view text, int maxDepth);
    // A ReadError in words ("not a plain file"), for log lines and set-aside reasons.
    static std::string_view Describe(ReadError error);

    // Moves a file that could not be used out of the way, to "<path>.bad-<UTC yyyymmdd-hhmmss>"
    // (with "-2", "-3", ... when that name is taken), and logs a warning with `reason` and the new
    // name. Works on folders and links too (the link itself is moved). Returns the new name, or
    // std::nullopt when nothing could be moved (also logged).
    static std::optional<std::string> SetAside(const std::string& path, std::string_view reason);

    // Test hooks: simulate the process dying in the middle of a write, or a disk with only `bytes`
    // free (a write of more fails as a full disk does).
    enum class FailPoint {
        None,
        BeforeRename, // the temporary file is written and flushed, then Write returns false
    };
    static void SetFailPoint(FailPoint point);
    static void SetFreeSpaceForTests(std::optional<std::size_t> bytes);
};

} // namespace engine
