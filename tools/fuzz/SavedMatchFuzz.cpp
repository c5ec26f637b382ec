// A saved match as any bytes: loaded through the save-file helper, read as a match record, checked
// for a resume, and written back.
#include "FuzzFolder.h"

#include "platform/storage/SaveFile.h"
#include "results/GameplaySaveData.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Folder();
    fuzz::Empty();
    fuzz::Put("game_play_data_computer.json", data, size);
    std::optional<nlohmann::json> entry = engine::SaveFile::Load("game_play_data_computer");
    if (!entry) return 0;
    std::string problem;
    if (std::optional<Kelvane::GamePlay::GameplaySaveData> match =
            Kelvane::GamePlay::GameplaySaveData::Read(*entry, problem)) {
        match->Problem();
        engine::SaveFile::Save("game_play_data_computer", nlohmann::json(*match));
    }
    return 0;
}
