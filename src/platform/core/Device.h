#pragma once
// What the game may know about the device it runs on.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Device {
public:
    // Where the id is kept between runs, one per data folder (services/DeviceIdFile keeps it in
    // "<data folder>/device_id"). Without a store the id holds for this run only.
    class IdStore {
    public:
        virtual ~IdStore() = default;
        // What is kept for this data folder, or nothing.
        virtual std::optional<std::string> Load(const std::string& dataFolder) = 0;
        // What was kept is not an id: move it out of the way.
        virtual void SetAside(const std::string& dataFolder, std::string_view why) = 0;
        // Keeps a new id; a failure is logged and the id still holds for this run.
        virtual void Keep(const std::string& dataFolder, const std::string& id) = 0;
    };
    static void SetIdStore(std::shared_ptr<IdStore> store);

    // A random id of 32 lower-case hex digits, made on first use and kept by the id store, so it stays
    // the same across runs. A stored id that is not of that form is set aside and replaced.
    static std::string UniqueIdentifier();
    // The application's version, "major.minor.patch".
    static std::string ApplicationVersion();
    // Forgets the id held in memory; the next call reads it from the current data folder again.
    static void ResetForTests();
};

} // namespace engine
