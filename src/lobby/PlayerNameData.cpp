/*
 * Turns a JSON document of name lists into random full names. LoadFile reads the text and Load
 * parses it, with ReadList filtering each list and FillEmpty replacing those left empty, so each
 * list has entries after a load whatever the input was. GetNames works on shuffled copies and
 * leaves the loaded lists unchanged.
 */
#include "lobby/PlayerNameData.h"

#include "economy/ShuffleList.h"
#include "platform/core/DataPaths.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/storage/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

namespace Kelvane {

namespace {

// Used whenever a list is missing or empty.
const std::vector<std::string>& BuiltInMale() {
    static const std::vector<std::string> names{"Omar", "Kenji", "Mateo", "Kofi", "Ivan", "Arjun"};
    return names;
}
const std::vector<std::string>& BuiltInFemale() {
    static const std::vector<std::string> names{"Amara", "Mei", "Sofia", "Priya", "Lena", "Yuki"};
    return names;
}
const std::vector<std::string>& BuiltInSurnames() {
    static const std::vector<std::string> names{"Silva", "Tanaka", "Okafor", "Novak", "Haddad", "Kim"};
    return names;
}

// Longer entries are taken as damage rather than names.
constexpr size_t kMaxNameBytes = 32;

std::string Trimmed(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

bool HasControlCharacter(const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](char c) {
        // Without the cast, bytes of 0x80 and above could be negative where char is signed and
        // would count as below 0x20, which would reject every accented UTF-8 name.
        auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

// The usable names of one list of the document; problems are logged.
std::vector<std::string> ReadList(const nlohmann::json& doc, const char* key) {
    std::vector<std::string> out;
    auto it = doc.find(key);
    if (it == doc.end()) {
        engine::Log::Warn("player names: the \"{}\" list is missing", key);
        return out;
    }
    if (!it->is_array()) {
        engine::Log::Warn("player names: \"{}\" is not a list", key);
        return out;
    }
    int skipped = 0;
    for (const auto& entry : *it) {
        if (!entry.is_string()) {
            ++skipped;
            continue;
        }
        std::string name = Trimmed(entry.get_ref<const std::string&>());
        // The length is taken after trimming and in bytes, not letters: a name of 17 two-byte
        // letters is 34 bytes and is skipped.
        if (name.empty() || name.size() > kMaxNameBytes || HasControlCharacter(name)) {
            ++skipped;
            continue;
        }
        // A repeated entry would let one call use the same name twice.
        if (std::find(out.begin(), out.end(), name) != out.end()) continue;
        out.push_back(std::move(name));
    }
    if (skipped > 0) engine::Log::Warn("player names: skipped {} unusable entries in \"{}\"", skipped, key);
    return out;
}

void FillEmpty(PlayerNameData::NameData& data) {
    auto fill = [](std::vector<std::string>& list, const std::vector<std::string>& builtIn, const char* key) {
        // Each list is judged on its own: a document with only "male" keeps its male names and
        // gets the built-in female names and surnames.
        if (!list.empty()) return;
        engine::Log::Warn("player names: no usable \"{}\" names; using the built-in list", key);
        list = builtIn;
    };
    fill(data.male, BuiltInMale(), "male");
    fill(data.female, BuiltInFemale(), "female");
    fill(data.surnames, BuiltInSurnames(), "surnames");
}

// Takes the entry at a uniform index out of `pool`, refilling it (reshuffled) from `source` when it
// has run dry.
std::string Take(std::vector<std::string>& pool, const std::vector<std::string>& source) {
    // `source` must not be empty, or the refill would leave nothing to pick from. GetNames ensures
    // this by falling back to the built-in lists.
    if (pool.empty()) {
        pool = source;
        ShuffleList::Shuffle(pool);
    }
    int index = engine::Random::Range(0, static_cast<int>(pool.size()));
    std::string picked = std::move(pool[static_cast<size_t>(index)]);
    pool.erase(pool.begin() + index);
    return picked;
}

} // namespace

// Makes the object usable before any load.
PlayerNameData::PlayerNameData() {
    nameData.male = BuiltInMale();
    nameData.female = BuiltInFemale();
    nameData.surnames = BuiltInSurnames();
}

std::string PlayerNameData::DefaultPath() {
    return engine::DataPaths::Assets() + "/content/player_names.json";
}

// The result tells whether the document was a JSON object, not whether its lists were good: an
// empty object returns true, with the built-in lists in place. The old lists are dropped first, so
// nothing from an earlier load remains.
bool PlayerNameData::Load() {
    nameData = NameData{};
    nlohmann::json doc = nlohmann::json::parse(nameJson, nullptr, /*allow_exceptions=*/false);
    bool usable = true;
    if (doc.is_discarded()) {
        engine::Log::Warn("player names: the name list is not valid JSON");
        usable = false;
    } else if (!doc.is_object()) {
        engine::Log::Warn("player names: the name list is not a JSON object");
        usable = false;
    } else {
        nameData.male = ReadList(doc, "male");
        nameData.female = ReadList(doc, "female");
        nameData.surnames = ReadList(doc, "surnames");
    }
    FillEmpty(nameData);
    return usable;
}

bool PlayerNameData::LoadFile(const std::string& path) {
    std::optional<std::string> text = engine::AtomicFile::Read(path);
    if (!text) {
        engine::Log::Warn("player names: cannot read {}; using the built-in lists", path);
        // Clearing the text as well keeps nameJson in step with the lists, so a later Load can't
        // bring back an older document.
        nameJson.clear();
        nameData = NameData{};
        FillEmpty(nameData);
        return false;
    }
    nameJson = std::move(*text);
    bool ok = Load();
    if (!ok) engine::Log::Warn("player names: {} could not be used", path);
    return ok;
}

// Draws a given name and a surname independently for each result. With 6 given names and a count
// of 8, the first 6 given names differ, then the pool is refilled and 2 are repeated. Pools last
// for one call, so separate male and female calls can share surnames.
std::vector<std::string> PlayerNameData::GetNames(bool isMale, int count) const {
    std::vector<std::string> names;
    if (count < 1) return names;

    // nameData is public and may have been emptied since loading, so the fallback is checked again
    // here.
    const std::vector<std::string>& given =
        isMale ? (nameData.male.empty() ? BuiltInMale() : nameData.male)
               : (nameData.female.empty() ? BuiltInFemale() : nameData.female);
    const std::vector<std::string>& surnames =
        nameData.surnames.empty() ? BuiltInSurnames() : nameData.surnames;
    if (static_cast<size_t>(count) > given.size() || static_cast<size_t>(count) > surnames.size())
        engine::Log::Warn("player names: {} names asked for, more than a list holds; names will repeat",
                          count);

    std::vector<std::string> givenPool = given;
    std::vector<std::string> surnamePool = surnames;
    ShuffleList::Shuffle(givenPool);
    ShuffleList::Shuffle(surnamePool);
    names.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        std::string first = Take(givenPool, given);
        std::string last = Take(surnamePool, surnames);
        names.push_back(first + " " + last);
    }
    return names;
}

} // namespace Kelvane
