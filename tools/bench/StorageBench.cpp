// Reading a player document of 10,000 full player records (about 65 MB), the way the game starts:
// record by record as the data context does, against parsing the whole document into one tree
// first and reading the records from it.
//
//   ./ludo.sh bench --benchmark_filter='Document'
#include "platform/core/DataPaths.h"
#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "profile/DocumentStream.h"
#include "profile/JsonDataContext.h"
#include "profile/PlainRecord.h"
#include "profile/Player.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace {

constexpr int kRecords = 10000;

// A record with the starting inventory of every item category, as a real one has.
std::shared_ptr<Profile::Player> FullRecord(int i) {
    auto p = std::make_shared<Profile::Player>();
    p->id = "device-" + std::to_string(i);
    p->deviceId = p->id;
    p->name = "User_" + std::to_string(10001 + i % 89998);
    p->level = 1;
    p->currency.SetAmount(Kelvane::CurrencyType::COIN, 2500 + i);
    using InventorySystem::InventoryType;
    using InventorySystem::PurchaseType;
    for (InventoryType type : {InventoryType::BOARD, InventoryType::PAWN, InventoryType::DICE,
                               InventoryType::FRAME, InventoryType::EMOJI, InventoryType::AVATAR}) {
        InventorySystem::InventoryItemSaveData group{type, {}};
        for (int k = 0; k < 12; ++k)
            group.items.push_back({InventorySystem::ToString(type) + "_" + std::to_string(k), type,
                                   k == 0 ? PurchaseType::EQUIPPED : PurchaseType::COIN, k, 10});
        p->playerInventory->itemData.push_back(std::move(group));
    }
    return p;
}

const std::string& DocumentText() {
    static const std::string text = [] {
        Profile::GameData data;
        for (int i = 0; i < kRecords; ++i)
            data.players.push_back(FullRecord(i));
        return nlohmann::json(data).dump();
    }();
    return text;
}

void BM_DocumentReadRecordByRecord(benchmark::State& state) {
    engine::Log::SetConsole(false);
    const std::string& text = DocumentText();
    for (auto _ : state) {
        Profile::GameData data;
        auto read = Profile::DocumentStream::Read(text, data);
        benchmark::DoNotOptimize(read);
    }
    state.counters["MB"] = double(text.size()) / 1e6;
}
BENCHMARK(BM_DocumentReadRecordByRecord)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DocumentReadWholeTree(benchmark::State& state) {
    engine::Log::SetConsole(false);
    const std::string& text = DocumentText();
    for (auto _ : state) {
        Profile::GameData data;
        auto read = Profile::ReadGameData(nlohmann::json::parse(text), data);
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_DocumentReadWholeTree)->Unit(benchmark::kMillisecond)->Iterations(3);

// The start-up's load of the document from the disk, checks included.
void BM_DocumentLoadAtStart(benchmark::State& state) {
    engine::Log::SetConsole(false);
    const auto dir = std::filesystem::temp_directory_path() / "ludo-bench-document";
    std::filesystem::create_directories(dir);
    engine::DataPaths::Set(dir.string());
    Persistence::Data::JsonDataContext context;
    engine::AtomicFile::Write(context.FilePath(), DocumentText());
    for (auto _ : state) {
        context.data = Profile::GameData{};
        context.Load("");
        benchmark::DoNotOptimize(context.data.players.size());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_DocumentLoadAtStart)->Unit(benchmark::kMillisecond)->Iterations(3);

// A save of the same document: written crash-safely, read back and checked, and copied to the last
// good copy once it is known to be whole.
void BM_DocumentSave(benchmark::State& state) {
    engine::Log::SetConsole(false);
    const auto dir = std::filesystem::temp_directory_path() / "ludo-bench-document-save";
    std::filesystem::create_directories(dir);
    engine::DataPaths::Set(dir.string());
    Persistence::Data::JsonDataContext context;
    Profile::DocumentStream::Read(DocumentText(), context.data);
    for (auto _ : state)
        benchmark::DoNotOptimize(context.Save());
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_DocumentSave)->Unit(benchmark::kMillisecond)->Iterations(3);

// Only the document's text, without the disk.
void BM_DocumentEncode(benchmark::State& state) {
    engine::Log::SetConsole(false);
    Profile::GameData data;
    Profile::DocumentStream::Read(DocumentText(), data);
    for (auto _ : state)
        benchmark::DoNotOptimize(Profile::PlainRecord::WriteDocument(data));
}
BENCHMARK(BM_DocumentEncode)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
