// The player document as any bytes, read the way a start-up reads it (the document, then its last
// good copy when the document is damaged) and written back.
#include "FuzzFolder.h"

#include "platform/storage/AtomicFile.h"
#include "profile/DocumentStream.h"
#include "profile/JsonDataContext.h"
#include "profile/PlainRecord.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace {

// Reading record by record (records as the game writes them straight from the text) must come to
// what reading the whole parsed document does, and the document written straight to text must be
// the bytes the JSON tree writes.
void CompareReaders(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Profile::GameData streamed, whole;
    const std::optional<Profile::DocumentRead> got = Profile::DocumentStream::Read(text, streamed);
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded() != !got) __builtin_trap();
    if (!got) return;
    const Profile::DocumentRead expected = Profile::ReadGameData(parsed, whole);
    if (got->status != expected.status || got->problems != expected.problems ||
        streamed.players.size() != whole.players.size())
        __builtin_trap();
    for (size_t i = 0; i < whole.players.size(); ++i)
        if (nlohmann::json(*streamed.players[i]) != nlohmann::json(*whole.players[i])) __builtin_trap();
    if (Profile::PlainRecord::WriteDocument(whole) !=
        nlohmann::json(whole).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Persistence::Data::JsonDataContext context;
    fuzz::Folder();
    fuzz::Empty();
    // The first byte picks what the folder holds: the input as the document, as its last good copy,
    // or as both.
    const uint8_t layout = size ? data[0] % 3 : 0;
    if (size) {
        ++data;
        --size;
    }
    if (layout != 1) fuzz::Put("player_data.json", data, size);
    if (layout != 0) fuzz::Put("player_data.last-good.json", data, size);
    context.data = Profile::GameData{};
    context.Load("");
    context.Save();
    // Deeply nested text is refused before either reader sees it.
    if (engine::AtomicFile::DepthWithin({reinterpret_cast<const char*>(data), size},
                                        engine::AtomicFile::kDocument.maxDepth))
        CompareReaders(data, size);
    return 0;
}
