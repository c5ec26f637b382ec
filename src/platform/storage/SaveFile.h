#pragma once
// The save-file helper: one JSON record per identifier, stored as "<data folder>/<id>.json" (UTF-8).
//
// An identifier may hold only A-Z, a-z, 0-9, '_', '.' and '-'; any other character becomes '_', so
// "daily bonus/1" is stored as "daily_bonus_1.json". An empty identifier, one starting with '.'
// (after that replacement, so "../x" too) and the name the preferences use are refused and logged.
// Every write is crash-safe. A file that cannot be read or parsed, or whose record cannot be
// converted, is logged, set aside next to the original and reads as missing. Nothing here throws.
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace engine {

class SaveFile {
public:
    static bool Save(const std::string& id, const nlohmann::json& value);
    static std::optional<nlohmann::json> Load(const std::string& id);
    static bool Exists(const std::string& id);
    // True when the entry is gone afterwards (also when there was none).
    static bool Delete(const std::string& id);
    // Erases every save-file entry and all preferences. Set-aside files are kept.
    static void DeleteAll();

    // The file an identifier is stored in, or std::nullopt (logged) when the identifier is refused.
    static std::optional<std::string> PathFor(const std::string& id);

    // Records with nlohmann to_json/from_json.
    template <class T> static bool Save(const std::string& id, const T& value) {
        nlohmann::json j;
        try {
            j = value;
        } catch (const std::exception& e) {
            Log::Error("save file {} not written: the record could not be encoded: {}", id, e.what());
            return false;
        }
        return Save(id, j);
    }

    template <class T> static std::optional<T> Load(const std::string& id) {
        std::optional<nlohmann::json> j = Load(id);
        if (!j) return std::nullopt;
        try {
            return j->template get<T>();
        } catch (const std::exception& e) {
            SetAsideUnusable(id, e.what());
            return std::nullopt;
        }
    }

private:
    static void SetAsideUnusable(const std::string& id, const std::string& why);
};

} // namespace engine
