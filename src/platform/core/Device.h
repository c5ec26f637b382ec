#pragma once
// What the game may know about the device it runs on.
#include <string>

namespace engine {

class Device {
public:
    // A random id of 32 lower-case hex digits, made on first use and kept in "<data folder>/device_id",
    // so it stays the same across runs. A stored id that is not of that form is set aside and
    // replaced.
    static std::string UniqueIdentifier();
    // The application's version, "major.minor.patch".
    static std::string ApplicationVersion();
    // Forgets the id held in memory; the next call reads it from the current data folder again.
    static void ResetForTests();
};

} // namespace engine
