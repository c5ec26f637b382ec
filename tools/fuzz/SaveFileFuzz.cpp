// A save-file entry as any bytes: load it as JSON and as a typed record, and write it back.
#include "FuzzFolder.h"

#include "platform/storage/SaveFile.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Folder();
    fuzz::Empty();
    fuzz::Put("daily_bonus_data.json", data, size);
    if (std::optional<nlohmann::json> entry = engine::SaveFile::Load("daily_bonus_data")) {
        engine::SaveFile::Save("daily_bonus_data", *entry);
        engine::SaveFile::Load("daily_bonus_data");
    }
    fuzz::Put("record.json", data, size);
    engine::SaveFile::Load<std::map<std::string, int>>("record");
    return 0;
}
