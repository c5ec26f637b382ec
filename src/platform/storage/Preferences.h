#pragma once
// Key-value preferences: small settings and counters that survive restarts.
//
// All values live in one JSON file, "<data folder>/preferences.json", loaded on first use. Each value
// keeps the type it was set with: GetFloat also reads an integer, GetInt reads any whole number
// (3 or 3.0, the one rule of WholeNumber), and a value read as another type (a text read as an
// integer, 0.5 read as an integer) gives the default. A file beyond AtomicFile::kPreferences is
// set aside like an unreadable one.
//
// Every Set/Delete marks the store dirty; Flush() writes it when dirty (the app calls it at the end of
// each frame and on pause and quit, so nothing is lost), Save() writes it now. A file that cannot be
// read is set aside next to the original and the store starts empty. Nothing here throws.
#include "platform/core/Event.h"

#include <string>

namespace engine {

class Preferences {
public:
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    // Non-finite values are refused (logged): the file could not hold them.
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Writes the file now (crash-safe). Returns false when it could not be written (logged); the
    // changes stay in memory and pending.
    static bool Save();
    // Writes the file when something changed since the last write. Cheap otherwise. After a failed
    // write it waits a couple of seconds before trying again.
    static bool Flush();
    // True when there are changes not yet written.
    static bool IsDirty();
    // Raised after every attempt to write the file (outside the store's lock): true and "" when it
    // was written, false and why not ("No space left on device") when it was not.
    static Event<bool, const std::string&>& OnWrite();
    // Drops the in-memory values and reads the file again (unsaved changes are lost).
    static void Reload();
    // Forgets everything in memory; the next use loads from the current data folder.
    static void ResetForTests();

    // "<data folder>/preferences.json".
    static std::string FilePath();
};

} // namespace engine
