#pragma once
// The name lists from which online opponents are named, and the draw of full names.
//
// The lists come from assets/content/player_names.json, an object with three arrays of strings:
// "male", "female" and "surnames". Loading is forgiving: a file that is missing or not JSON, a list
// that is missing or not an array, and entries that are not usable names are logged and left out.
// A list that ends up empty is replaced by a small built-in one, so a draw never fails.
#include <string>
#include <string_view>
#include <vector>

namespace Kelvane {

class PlayerNameData {
public:
    struct NameData {
        std::vector<std::string> female;
        std::vector<std::string> male;
        std::vector<std::string> surnames;
    };

    // Starts with the built-in lists.
    PlayerNameData();

    // Fills nameData from nameJson. Returns false when the text could not be used as a whole (every
    // list then holds the built-in names); a single bad list or entry is only logged.
    bool Load();
    // Reads the file into nameJson and loads it. Returns false (built-in lists) when it cannot be read.
    bool LoadFile(const std::string& path = DefaultPath());
    // The name asset in the game's asset folder.
    static std::string DefaultPath();

    // `count` full names ("Given Surname") from the male or female list. Within one call no given
    // name and no surname repeats while the lists last; asked for more names than a list holds, the
    // call logs it and starts that list over, so it still returns `count` names. A count below 1
    // gives none.
    std::vector<std::string> GetNames(bool isMale, int count) const;

    std::string nameJson;
    NameData nameData;
};

} // namespace Kelvane
