/*
 * Reads and writes one switch in the preferences under a key that UpdateKey derives from its type,
 * so UpdateKey has to run before the other two.
 */
#include "shell/SettingData.h"

#include "platform/storage/Preferences.h"

namespace Kelvane::Common {

std::string_view SettingTypeName(SettingType type) {
    switch (type) {
    case SettingType::SOUND:
        return "sound";
    case SettingType::MUSIC:
        return "music";
    case SettingType::VIBRATION:
        return "vibration";
    case SettingType::NONE:
        break;
    }
    return "none";
}

bool SettingData::IsOn() {
    // Any stored number other than 1 reads as off.
    m_IsOn = engine::Preferences::GetInt(keyName, defaultValue) == 1;
    return m_IsOn;
}

void SettingData::SetIsOn(bool isOn) {
    m_IsOn = isOn;
    engine::Preferences::SetInt(keyName, isOn ? 1 : 0);
}

// Leaves the stored preference alone, so repeating it keeps the player's choice.
void SettingData::UpdateKey(bool _isOn) {
    keyName = "setting_data_" + std::string(SettingTypeName(settingType));
    defaultValue = _isOn ? 1 : 0;
}

} // namespace Kelvane::Common
