#pragma once
// The player document as a JSON file in the data folder: "<data folder>/<fileName>.json".
//
// Keeping the player's coins and items safe:
// - Every save writes the whole document crash-safely, reads it back, and only when the bytes read
//   back are the bytes written copies them to "<fileName>.last-good.json". So the last good copy
//   always holds a document that was known to be whole on the disk.
// - A load takes the document when it reads cleanly. When it cannot be read (not JSON, cut short,
//   not a document) or some values had to be repaired, the last good copy is used instead if it
//   reads cleanly; otherwise the readable parts of the damaged document are kept. A damaged or
//   unreadable file is set aside ("<file>.bad-<time>") for inspection, never deleted, and the
//   document chosen is written back at once. With no usable copy at all, the document stays empty
//   and the login starts a new player. Every step is logged.
#include "profile/DataContext.h"

#include <string>

namespace Persistence::Data {

class JsonDataContext : public DataContext {
public:
    // The document's name in the data folder (without ".json").
    std::string fileName = kDefaultFileName;
    static constexpr const char* kDefaultFileName = "player_data";

    // <data folder>/<fileName>.json.
    std::string FilePath() const;
    // <data folder>/<fileName>.last-good.json.
    std::string LastGoodPath() const;

    bool Load(const std::string& id) override;
    bool Save() override;
    // Why the last save failed, in the system's words; empty after a save that worked.
    const std::string& SaveError() const { return saveError_; }

private:
    std::string saveError_;
};

} // namespace Persistence::Data
