// The preferences file as any bytes: read it, read values of every type from it, and write it back.
#include "FuzzFolder.h"

#include "platform/storage/Preferences.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Folder();
    fuzz::Empty();
    fuzz::Put("preferences.json", data, size);
    engine::Preferences::Reload();
    for (const char* key : {"playerId", "totalGameOverCount", "gameplay_settingData_moveSpeed", "a"}) {
        engine::Preferences::GetInt(key, 0);
        engine::Preferences::GetFloat(key, 0);
        engine::Preferences::GetString(key, "");
        engine::Preferences::HasKey(key);
    }
    engine::Preferences::SetInt("diceSixCount", 1);
    engine::Preferences::Save();
    engine::Preferences::Reload();
    return 0;
}
