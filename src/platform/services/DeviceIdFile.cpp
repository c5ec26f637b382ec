#include "platform/services/DeviceIdFile.h"

#include "platform/storage/AtomicFile.h"

namespace engine::services {

namespace {
constexpr std::size_t kMaxBytes = 4096; // the id is 33 bytes

std::string PathIn(const std::string& dataFolder) {
    return dataFolder + "/device_id";
}
} // namespace

std::optional<std::string> DeviceIdFile::Load(const std::string& dataFolder) {
    AtomicFile::ReadError error = AtomicFile::ReadError::None;
    std::optional<std::string> stored = AtomicFile::ReadStored(PathIn(dataFolder), kMaxBytes, &error);
    // A folder or a link in its place would otherwise mean a new id at every start.
    if (!stored && error != AtomicFile::ReadError::Missing)
        AtomicFile::SetAside(PathIn(dataFolder), std::string("the device id file is ") +
                                                     std::string(AtomicFile::Describe(error)));
    return stored;
}

void DeviceIdFile::SetAside(const std::string& dataFolder, std::string_view why) {
    AtomicFile::SetAside(PathIn(dataFolder), why);
}

void DeviceIdFile::Keep(const std::string& dataFolder, const std::string& id) {
    AtomicFile::Write(PathIn(dataFolder), id + "\n");
}

void DeviceIdFile::Install() {
    Device::SetIdStore(std::make_shared<DeviceIdFile>());
}

} // namespace engine::services
