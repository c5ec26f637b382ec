#include "profile/JsonDataContext.h"

#include "economy/FieldReader.h"
#include "platform/core/DataPaths.h"
#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/SaveFile.h"
#include "profile/DocumentStream.h"
#include "profile/PlainRecord.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <system_error>

namespace Persistence::Data {

namespace {

using nlohmann::json;
using Profile::DocumentRead;

struct StoredCopy {
    bool exists = false;
    DocumentRead read;
    Profile::GameData data;
    std::string why; // what is wrong with it, when something is
};

StoredCopy ReadCopy(const std::string& path) {
    using engine::AtomicFile;
    StoredCopy copy;
    AtomicFile::ReadError error = AtomicFile::ReadError::None;
    std::optional<std::string> text = AtomicFile::ReadStored(path, AtomicFile::kDocument.maxBytes, &error);
    copy.exists = error != AtomicFile::ReadError::Missing;
    if (!copy.exists) return copy;
    if (!text) {
        copy.why = error == AtomicFile::ReadError::TooLarge
                       ? fmt::format("the file is larger than {} bytes", AtomicFile::kDocument.maxBytes)
                       : fmt::format("the file is {}", AtomicFile::Describe(error));
        return copy;
    }
    if (!AtomicFile::DepthWithin(*text, AtomicFile::kDocument.maxDepth)) {
        copy.why = fmt::format("the file is nested deeper than {} levels", AtomicFile::kDocument.maxDepth);
        return copy;
    }
    std::optional<DocumentRead> read = Profile::DocumentStream::Read(*text, copy.data);
    // Text that is not UTF-8 (a name written by some other tool) makes the whole file unreadable as
    // JSON; with the bad bytes replaced the rest of the player's data can still be read.
    const bool repaired = !read && !Kelvane::IsValidUtf8(*text);
    if (repaired) read = Profile::DocumentStream::Read(Kelvane::RepairUtf8(*text), copy.data);
    if (!read) {
        copy.why =
            text->empty() ? "the file is empty" : "the file is not valid JSON (cut short or corrupted)";
        return copy;
    }
    copy.read = *read;
    if (repaired && copy.read.status == DocumentRead::Status::Good) {
        copy.read.status = DocumentRead::Status::Damaged;
        copy.read.problems = 1;
    }
    if (repaired) engine::Log::Warn("player document: {} held text that is not UTF-8; it was replaced", path);
    // The game never stores a document without a player: taking one would start a new player and
    // let the next save replace the last good copy that still holds the real one.
    if (copy.read.status != DocumentRead::Status::Unusable && copy.data.players.empty()) {
        copy.read.status = DocumentRead::Status::Unusable;
        copy.read.why = "the document holds no player";
    }
    if (copy.read.status == DocumentRead::Status::Unusable)
        copy.why = copy.read.why;
    else if (copy.read.status == DocumentRead::Status::Damaged)
        copy.why = fmt::format("{} stored values had to be repaired", copy.read.problems);
    return copy;
}

bool Usable(const StoredCopy& c) {
    return c.exists && c.read.status != DocumentRead::Status::Unusable;
}
bool Clean(const StoredCopy& c) {
    return c.exists && c.read.status == DocumentRead::Status::Good;
}

std::string PathOf(const std::string& name) {
    if (std::optional<std::string> p = engine::SaveFile::PathFor(name)) return *p;
    return engine::DataPaths::File(name + ".json");
}

} // namespace

std::string JsonDataContext::FilePath() const {
    return PathOf(fileName);
}

std::string JsonDataContext::LastGoodPath() const {
    return PathOf(fileName + ".last-good");
}

bool JsonDataContext::Load(const std::string& /*id*/) {
    const std::string mainPath = FilePath();
    const std::string backupPath = LastGoodPath();
    StoredCopy main = ReadCopy(mainPath);
    if (Clean(main)) {
        data = std::move(main.data);
        return true;
    }
    StoredCopy backup = ReadCopy(backupPath);
    if (!main.exists && !backup.exists) return true; // nothing stored yet: a first start

    // From here on something is wrong. Keep every damaged file for inspection before anything is
    // written over it, then take the best copy there is and write it back at once.
    if (main.exists)
        engine::AtomicFile::SetAside(mainPath, "player document: " + main.why);
    else
        engine::Log::Warn("player document: {} is missing", mainPath);
    if (backup.exists && !Clean(backup))
        engine::AtomicFile::SetAside(backupPath, "last good copy of the player document: " + backup.why);

    StoredCopy* chosen = nullptr;
    if (Clean(backup)) {
        chosen = &backup;
        engine::Log::Warn("player document: restored the last good copy ({} players)",
                          backup.data.players.size());
    } else if (Usable(main)) {
        chosen = &main;
        engine::Log::Warn("player document: no clean copy to restore; kept what could be read ({})",
                          main.why);
    } else if (Usable(backup)) {
        chosen = &backup;
        engine::Log::Warn("player document: kept what could be read from the last good copy ({})",
                          backup.why);
    }
    if (!chosen) {
        engine::Log::Error("player document: no usable copy was found; a new player will be started");
        return false;
    }
    data = std::move(chosen->data);
    Save();
    return true;
}

bool JsonDataContext::Save() {
    std::string text;
    try {
        // Names are repaired before they are stored; invalid UTF-8 is still replaced when written.
        text = Profile::PlainRecord::WriteDocument(data);
    } catch (const std::exception& e) {
        engine::Log::Error("player document not saved: {}", e.what());
        saveError_ = e.what();
        return false;
    }
    const std::string mainPath = FilePath();
    if (!engine::AtomicFile::Write(mainPath, text)) {
        saveError_ = engine::AtomicFile::LastWriteError();
        engine::Log::Error("player document not saved to {}; the last good copy was left as it was",
                           mainPath);
        return false;
    }
    std::optional<std::string> back =
        engine::AtomicFile::ReadStored(mainPath, engine::AtomicFile::kDocument.maxBytes);
    if (!back || *back != text) {
        saveError_ = "the saved file read back differently";
        engine::Log::Error("player document {} read back differently; the last good copy was left as it was",
                           mainPath);
        return false;
    }
    saveError_.clear();
    // Only a document with a player is worth keeping as the copy to fall back on.
    if (data.players.empty()) return true;
    if (!engine::AtomicFile::Write(LastGoodPath(), text))
        engine::Log::Warn("player document: the last good copy could not be updated");
    return true;
}

} // namespace Persistence::Data
