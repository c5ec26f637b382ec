#pragma once
// Keeps the device id in "<data folder>/device_id", written atomically; an unusable file is set aside.
#include "platform/core/Device.h"

namespace engine::services {

class DeviceIdFile final : public Device::IdStore {
public:
    std::optional<std::string> Load(const std::string& dataFolder) override;
    void SetAside(const std::string& dataFolder, std::string_view why) override;
    void Keep(const std::string& dataFolder, const std::string& id) override;

    // Makes it the device's id store.
    static void Install();
};

} // namespace engine::services
