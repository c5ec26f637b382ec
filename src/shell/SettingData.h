#pragma once
// One device setting: a switch kept in the preferences as 1 (on) or 0 (off).
#include "shell/SettingType.h"

#include <string>

namespace Kelvane::Common {

struct SettingData {
    std::string keyName; // "setting_data_" + the lower-case setting name
    SettingType settingType = SettingType::NONE;
    int defaultValue = 1; // used while the key is absent
    bool m_IsOn = false;  // last value read or written

    // Reads the preference (with defaultValue); on exactly when it holds 1.
    bool IsOn();
    // Stores the value and writes 1 or 0.
    void SetIsOn(bool isOn);
    // Derives keyName from settingType and sets defaultValue from _isOn.
    void UpdateKey(bool _isOn);
};

} // namespace Kelvane::Common
