#include "platform/services/DeviceIdFile.h"

#include "platform/storage/AtomicFile.h"

namespace engine::services {

namespace {
std::string PathIn(const std::string& dataFolder) {
    return dataFolder + "/device_id";
}
} // namespace

std::optional<std::string> DeviceIdFile::Load(const std::string& dataFolder) {
    return AtomicFile::Read(PathIn(dataFolder));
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
