/*
 * Maps identifiers to JSON files in the data folder and saves, loads and deletes them there. The
 * per-identifier methods start with PathFor, which cleans the identifier and may refuse it, so a
 * refused one touches no file. Writing and reading are left to AtomicFile, which also sets
 * unusable files aside. DeleteAll works from the folder listing instead, and clears the
 * preferences through their own class.
 */
#include "platform/storage/SaveFile.h"

#include "platform/core/DataPaths.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Preferences.h"

#include <filesystem>
#include <system_error>

namespace engine {

namespace {
using json = nlohmann::json;
namespace fs = std::filesystem;

constexpr const char* kExtension = ".json";

bool Allowed(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c == '-';
}

// Works byte by byte, so a UTF-8 letter of two bytes becomes two underscores and the length stays
// the same.
std::string Sanitise(const std::string& id) {
    std::string out = id;
    for (char& c : out)
        if (!Allowed(c)) c = '_';
    return out;
}
} // namespace

std::optional<std::string> SaveFile::PathFor(const std::string& id) {
    const std::string name = Sanitise(id);
    if (name.empty()) {
        Log::Warn("save file refused: the identifier is empty");
        return std::nullopt;
    }
    if (name.front() == '.') {
        Log::Warn("save file refused: identifier \"{}\" would start with '.'", id);
        return std::nullopt;
    }
    const std::string path = DataPaths::File(name + kExtension);
    // Without this check, saving "preferences" would overwrite the file that Preferences holds in
    // memory.
    if (path == Preferences::FilePath()) {
        Log::Warn("save file refused: identifier \"{}\" is the preferences file", id);
        return std::nullopt;
    }
    return path;
}

bool SaveFile::Save(const std::string& id, const json& value) {
    std::optional<std::string> path = PathFor(id);
    if (!path) return false;
    std::string text;
    try {
        // Invalid UTF-8 in a text is replaced rather than losing the whole record.
        text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    } catch (const std::exception& e) {
        Log::Error("save file {} not written: {}", id, e.what());
        return false;
    }
    return AtomicFile::Write(*path, text);
}

std::optional<json> SaveFile::Load(const std::string& id) {
    std::optional<std::string> path = PathFor(id);
    if (!path) return std::nullopt;
    return AtomicFile::ReadJson(*path, "save file " + id, AtomicFile::kSaveFile);
}

bool SaveFile::Exists(const std::string& id) {
    std::optional<std::string> path = PathFor(id);
    if (!path) return false;
    std::error_code ec;
    return fs::is_regular_file(*path, ec);
}

bool SaveFile::Delete(const std::string& id) {
    std::optional<std::string> path = PathFor(id);
    if (!path) return false;
    std::error_code ec;
    // A file that was not there sets no error, so it counts as deleted.
    fs::remove(*path, ec);
    if (ec) {
        Log::Error("could not delete save file {}: {}", *path, ec.message());
        return false;
    }
    return true;
}

void SaveFile::DeleteAll() {
    const std::string root = DataPaths::Root();
    const std::string prefs = fs::path(Preferences::FilePath()).filename().string();
    std::error_code ec;
    // The error_code overloads keep a failing listing from throwing. An error ends the loop and is
    // logged after it, and the preferences are still cleared.
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        const std::string name = p.filename().string();
        if (name == prefs) continue; // through Preferences below, so memory and file agree
        // The extension runs from the last dot: "a.json" matches, "a.json.tmp" has ".tmp" and
        // needs the next test, and a set-aside "a.json.bad-..." matches neither and stays.
        const bool entry = p.extension() == kExtension;
        // ".json.tmp" has 9 characters, so a longer name has something before it. These are
        // temporary files left by an interrupted AtomicFile::Write.
        const bool leftover = name.size() > 9 && name.ends_with(".json.tmp");
        std::error_code fileEc;
        if ((entry || leftover) && it->is_regular_file(fileEc)) {
            fs::remove(p, fileEc);
            if (fileEc) Log::Error("could not delete save file {}: {}", p.string(), fileEc.message());
        }
    }
    if (ec) Log::Error("could not list the data folder {}: {}", root, ec.message());
    Preferences::DeleteAll();
    // Saved at once, so the old preferences do not stay on disk until the next Flush.
    Preferences::Save();
}

// Called by the typed Load when the JSON parsed but did not convert to the record type.
void SaveFile::SetAsideUnusable(const std::string& id, const std::string& why) {
    if (std::optional<std::string> path = PathFor(id))
        AtomicFile::SetAside(*path, "the record could not be read: " + why);
}

} // namespace engine
