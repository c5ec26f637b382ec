#pragma once
// The three device settings kept by the sound manager.
#include <cstdint>
#include <string_view>

namespace Kelvane::Common {

enum class SettingType : int32_t {
    NONE = 0,
    SOUND = 1,
    MUSIC = 2,
    VIBRATION = 3,
};

// The lower-case name: "none", "sound", "music", "vibration".
std::string_view SettingTypeName(SettingType type);

} // namespace Kelvane::Common
