#include "platform/core/DataPaths.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/services/DeviceIdFile.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace engine;
using nlohmann::json;

namespace {

// A fresh data folder per test; every store forgets what it held for the previous one.
class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        dir_ = fs::temp_directory_path() /
               ("ludo-storage-" + std::to_string(stamp) + "-" + std::to_string(counter++));
        DataPaths::Set(dir_.string());
        Preferences::ResetForTests();
        services::DeviceIdFile::Install();
        AtomicFile::SetFailPoint(AtomicFile::FailPoint::None);
    }
    void TearDown() override {
        AtomicFile::SetFailPoint(AtomicFile::FailPoint::None);
        Preferences::ResetForTests();
        Device::ResetForTests();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
    void WriteRaw(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    std::string ReadRaw(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Files in the data folder whose name starts with `prefix` + ".bad-".
    int SetAsideCount(const std::string& prefix) const {
        int n = 0;
        for (const auto& e : fs::directory_iterator(dir_))
            if (e.path().filename().string().rfind(prefix + ".bad-", 0) == 0) ++n;
        return n;
    }

    fs::path dir_;
};

struct Record {
    std::string name;
    int coins = 0;
    std::vector<int> items;
    bool operator==(const Record&) const = default;
};
void to_json(json& j, const Record& r) {
    j = json{{"name", r.name}, {"coins", r.coins}, {"items", r.items}};
}
void from_json(const json& j, Record& r) {
    j.at("name").get_to(r.name);
    j.at("coins").get_to(r.coins);
    j.at("items").get_to(r.items);
}

} // namespace

TEST_F(StorageTest, DataPathsHasNoTrailingSlashAndCreatesTheFolder) {
    DataPaths::Set((dir_ / "nested" / "deeper").string() + "/");
    EXPECT_EQ(DataPaths::Root(), (dir_ / "nested" / "deeper").string());
    EXPECT_TRUE(fs::is_directory(dir_ / "nested" / "deeper"));
    EXPECT_EQ(DataPaths::File("x.json"), (dir_ / "nested" / "deeper" / "x.json").string());
}

TEST_F(StorageTest, PreferencesKeepTypesAcrossAReload) {
    Preferences::SetInt("playerWinCount", 3);
    Preferences::SetInt("negative", -42);
    Preferences::SetFloat("gameplay_settingData_moveSpeed", 0.1f);
    Preferences::SetString("playerId", "ab\"c/\xc3\xa9");
    EXPECT_TRUE(Preferences::IsDirty());
    ASSERT_TRUE(Preferences::Flush());
    EXPECT_FALSE(Preferences::IsDirty());

    Preferences::ResetForTests();
    EXPECT_EQ(Preferences::GetInt("playerWinCount"), 3);
    EXPECT_EQ(Preferences::GetInt("negative"), -42);
    EXPECT_EQ(Preferences::GetFloat("gameplay_settingData_moveSpeed"), 0.1f);
    EXPECT_EQ(Preferences::GetString("playerId"), "ab\"c/\xc3\xa9");

    // Type rules: an int reads as a float; anything else read as another type gives the default.
    EXPECT_EQ(Preferences::GetFloat("playerWinCount"), 3.0f);
    EXPECT_EQ(Preferences::GetInt("playerId", 7), 7);
    EXPECT_EQ(Preferences::GetInt("gameplay_settingData_moveSpeed", 7), 7);
    EXPECT_EQ(Preferences::GetString("playerWinCount", "none"), "none");
    EXPECT_EQ(Preferences::GetInt("missing"), 0);
    EXPECT_EQ(Preferences::GetInt("missing", 5), 5);
    EXPECT_EQ(Preferences::GetFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(Preferences::GetString("missing", "d"), "d");
    EXPECT_FALSE(Preferences::HasKey("missing"));
    EXPECT_TRUE(Preferences::HasKey("playerId"));

    // Setting a key again replaces its type too.
    Preferences::SetString("playerWinCount", "text");
    EXPECT_EQ(Preferences::GetInt("playerWinCount", -1), -1);
}

TEST_F(StorageTest, PreferencesDeleteKeyAndDeleteAllPersist) {
    Preferences::SetInt("a", 1);
    Preferences::SetInt("b", 2);
    Preferences::SetInt("c", 3);
    ASSERT_TRUE(Preferences::Save());

    Preferences::DeleteKey("a");
    Preferences::DeleteKey("never-there");
    ASSERT_TRUE(Preferences::Flush());
    Preferences::Reload();
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_EQ(Preferences::GetInt("b"), 2);

    Preferences::DeleteAll();
    ASSERT_TRUE(Preferences::Flush());
    Preferences::ResetForTests();
    EXPECT_FALSE(Preferences::HasKey("b"));
    EXPECT_FALSE(Preferences::HasKey("c"));
}

TEST_F(StorageTest, PreferencesUnsavedChangesAreNotOnDiskAndReloadDropsThem) {
    Preferences::SetInt("kept", 1);
    ASSERT_TRUE(Preferences::Save());
    Preferences::SetInt("unsaved", 2);
    EXPECT_TRUE(Preferences::IsDirty());
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("kept"), 1);
    EXPECT_FALSE(Preferences::HasKey("unsaved"));
    EXPECT_FALSE(Preferences::IsDirty());
}

TEST_F(StorageTest, PreferencesRefuseNonFiniteFloats) {
    Preferences::SetFloat("speed", 1.25f);
    Preferences::SetFloat("speed", std::numeric_limits<float>::infinity());
    Preferences::SetFloat("speed", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(Preferences::Save());
    Preferences::ResetForTests();
    EXPECT_EQ(Preferences::GetFloat("speed"), 1.25f);
}

TEST_F(StorageTest, UnusablePreferencesFileIsSetAsideAndReadsEmpty) {
    struct Case {
        const char* what;
        const char* bytes;
    };
    const Case cases[] = {
        {"truncated", "{\"playerWinCount\": 3, \"pla"},
        {"empty", ""},
        {"not an object", "[1, 2, 3]"},
        {"binary", "\x01\x02\xff\xfe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : fs::directory_iterator(dir_))
            fs::remove(e.path());
        WriteRaw("preferences.json", c.bytes);
        Preferences::ResetForTests();
        EXPECT_FALSE(Preferences::HasKey("playerWinCount"));
        EXPECT_EQ(Preferences::GetInt("playerWinCount", -1), -1);
        EXPECT_EQ(SetAsideCount("preferences.json"), 1);
        EXPECT_FALSE(fs::exists(PathOf("preferences.json")));

        // The store works afterwards and the bad file is kept as it was.
        Preferences::SetInt("playerWinCount", 4);
        ASSERT_TRUE(Preferences::Save());
        Preferences::ResetForTests();
        EXPECT_EQ(Preferences::GetInt("playerWinCount"), 4);
        for (const auto& e : fs::directory_iterator(dir_)) {
            const std::string name = e.path().filename().string();
            if (name.rfind("preferences.json.bad-", 0) == 0) {
                EXPECT_EQ(ReadRaw(name), c.bytes);
            }
        }
    }
}

TEST_F(StorageTest, SetAsideNamesDoNotCollide) {
    for (int i = 0; i < 3; ++i) {
        WriteRaw("x.json", std::to_string(i));
        auto where = AtomicFile::SetAside(PathOf("x.json"), "test");
        ASSERT_TRUE(where);
        EXPECT_EQ(fs::path(*where).parent_path(), dir_);
    }
    EXPECT_EQ(SetAsideCount("x.json"), 3);
    EXPECT_NE(Log::LastProblem().find("test"), std::string::npos);
    EXPECT_FALSE(AtomicFile::SetAside(PathOf("missing.json"), "test"));
}

TEST_F(StorageTest, SaveFileRoundTripExistsAndDelete) {
    const json record = {
        {"coins", 1250}, {"name", "User_12345 \xc3\xa9"}, {"items", {1, 2, 3}}, {"ok", true}};
    EXPECT_FALSE(SaveFile::Exists("daily_bonus_data"));
    EXPECT_FALSE(SaveFile::Load("daily_bonus_data"));
    ASSERT_TRUE(SaveFile::Save("daily_bonus_data", record));
    EXPECT_TRUE(SaveFile::Exists("daily_bonus_data"));
    EXPECT_TRUE(fs::exists(PathOf("daily_bonus_data.json")));
    EXPECT_EQ(SaveFile::Load("daily_bonus_data"), record);
    // A plain value (a countdown keeps one date-time text).
    ASSERT_TRUE(SaveFile::Save("spin_timer", json("2024-05-01T10:00:00")));
    EXPECT_EQ(SaveFile::Load("spin_timer"), json("2024-05-01T10:00:00"));

    EXPECT_TRUE(SaveFile::Delete("daily_bonus_data"));
    EXPECT_FALSE(SaveFile::Exists("daily_bonus_data"));
    EXPECT_FALSE(SaveFile::Load("daily_bonus_data"));
    EXPECT_TRUE(SaveFile::Delete("daily_bonus_data")); // nothing to delete is not a failure
}

TEST_F(StorageTest, SaveFileTypedRoundTrip) {
    const Record r{"User_10001", 500, {4, 5}};
    ASSERT_TRUE(SaveFile::Save("game_play_data_computer", r));
    EXPECT_EQ(SaveFile::Load<Record>("game_play_data_computer"), r);
    EXPECT_FALSE(SaveFile::Load<Record>("missing"));
}

TEST_F(StorageTest, SaveFileIdentifiersStayInTheDataFolder) {
    struct Case {
        const char* id;
        const char* file; // nullptr: refused
    };
    const Case cases[] = {
        {"game_play_data_pvp", "game_play_data_pvp.json"},
        {"v1.2-x", "v1.2-x.json"},
        {"sub/dir", "sub_dir.json"},
        {"/etc/passwd", "_etc_passwd.json"},
        {"a/../../b", "a_.._.._b.json"},
        {"back\\slash", "back_slash.json"},
        {"sp ace\xc3\xa9", "sp_ace__.json"},
        {"../escape", nullptr},
        {"..", nullptr},
        {".hidden", nullptr},
        {"", nullptr},
        {"preferences", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const bool saved = SaveFile::Save(c.id, json{{"v", 1}});
        if (!c.file) {
            EXPECT_FALSE(saved);
            EXPECT_FALSE(SaveFile::Exists(c.id));
            EXPECT_FALSE(SaveFile::Load(c.id));
            EXPECT_FALSE(SaveFile::Delete(c.id));
            continue;
        }
        ASSERT_TRUE(saved);
        EXPECT_TRUE(fs::exists(dir_ / c.file));
        EXPECT_EQ(SaveFile::Load(c.id), (json{{"v", 1}}));
    }
    // Nothing was written anywhere but in the data folder itself.
    EXPECT_FALSE(fs::exists(dir_.parent_path() / "escape.json"));
    for (const auto& e : fs::recursive_directory_iterator(dir_))
        EXPECT_EQ(e.path().parent_path(), dir_) << e.path();
    EXPECT_FALSE(fs::exists(PathOf("preferences.json")));
}

TEST_F(StorageTest, UnusableSaveFileIsSetAsideAndReadsAsMissing) {
    WriteRaw("daily_bonus_data.json", "{\"days\": [1, 2");
    EXPECT_TRUE(SaveFile::Exists("daily_bonus_data"));
    EXPECT_FALSE(SaveFile::Load("daily_bonus_data"));
    EXPECT_FALSE(SaveFile::Exists("daily_bonus_data"));
    EXPECT_EQ(SetAsideCount("daily_bonus_data.json"), 1);

    // Valid JSON of the wrong shape for the record.
    WriteRaw("profile.json", "{\"name\": 5}");
    EXPECT_FALSE(SaveFile::Load<Record>("profile"));
    EXPECT_EQ(SetAsideCount("profile.json"), 1);
    EXPECT_FALSE(SaveFile::Exists("profile"));

    // A new record can be saved under the same id afterwards.
    ASSERT_TRUE(SaveFile::Save("profile", Record{"a", 1, {}}));
    EXPECT_EQ(SaveFile::Load<Record>("profile"), (Record{"a", 1, {}}));
}

TEST_F(StorageTest, InvalidUtf8TextIsStillSaved) {
    ASSERT_TRUE(SaveFile::Save("names", json{{"name", std::string("bad\xff")}}));
    auto loaded = SaveFile::Load("names");
    ASSERT_TRUE(loaded);
    EXPECT_TRUE((*loaded)["name"].is_string());
    Preferences::SetString("name", "bad\xc3");
    EXPECT_TRUE(Preferences::Save());
}

TEST_F(StorageTest, CrashBeforeRenameLeavesTheOldFileIntact) {
    ASSERT_TRUE(SaveFile::Save("game_play_data_computer", json{{"turn", 1}}));
    Preferences::SetInt("totalGameOverCount", 1);
    ASSERT_TRUE(Preferences::Save());
    const std::string oldSave = ReadRaw("game_play_data_computer.json");
    const std::string oldPrefs = ReadRaw("preferences.json");

    AtomicFile::SetFailPoint(AtomicFile::FailPoint::BeforeRename);
    EXPECT_FALSE(SaveFile::Save("game_play_data_computer", json{{"turn", 2}}));
    Preferences::SetInt("totalGameOverCount", 2);
    EXPECT_FALSE(Preferences::Save());
    EXPECT_TRUE(Preferences::IsDirty()); // still pending
    AtomicFile::SetFailPoint(AtomicFile::FailPoint::None);

    // The "dead" process left its temporary files behind; the targets are byte for byte the old ones.
    EXPECT_TRUE(fs::exists(PathOf("game_play_data_computer.json.tmp")));
    EXPECT_EQ(ReadRaw("game_play_data_computer.json"), oldSave);
    EXPECT_EQ(ReadRaw("preferences.json"), oldPrefs);
    EXPECT_EQ(SaveFile::Load("game_play_data_computer"), (json{{"turn", 1}}));
    Preferences::ResetForTests();
    EXPECT_EQ(Preferences::GetInt("totalGameOverCount"), 1);

    // The next write goes through over the leftover.
    ASSERT_TRUE(SaveFile::Save("game_play_data_computer", json{{"turn", 3}}));
    EXPECT_EQ(SaveFile::Load("game_play_data_computer"), (json{{"turn", 3}}));
    EXPECT_FALSE(fs::exists(PathOf("game_play_data_computer.json.tmp")));
}

TEST_F(StorageTest, FailedWriteReportsFalseAndKeepsTheOldFile) {
    ASSERT_TRUE(AtomicFile::Write(PathOf("a.txt"), "old"));
    // The temporary name is taken by a folder, so the write cannot even start.
    fs::create_directory(PathOf("a.txt.tmp"));
    EXPECT_FALSE(AtomicFile::Write(PathOf("a.txt"), "new"));
    EXPECT_EQ(AtomicFile::Read(PathOf("a.txt")), "old");
    EXPECT_FALSE(AtomicFile::Write(PathOf("no-such-folder/a.txt"), "x"));
    EXPECT_FALSE(AtomicFile::Read(PathOf("no-such-file")));
}

TEST_F(StorageTest, DeleteAllErasesSaveFilesAndPreferences) {
    ASSERT_TRUE(SaveFile::Save("game_play_data_computer", json{{"turn", 1}}));
    ASSERT_TRUE(SaveFile::Save("daily_bonus_data", json::array()));
    Preferences::SetInt("diceSixCount", 9);
    ASSERT_TRUE(Preferences::Save());
    const std::string id = Device::UniqueIdentifier();
    WriteRaw("old.json.bad-20240101-000000", "kept");

    SaveFile::DeleteAll();
    EXPECT_FALSE(SaveFile::Exists("game_play_data_computer"));
    EXPECT_FALSE(SaveFile::Exists("daily_bonus_data"));
    EXPECT_FALSE(Preferences::HasKey("diceSixCount"));
    Preferences::ResetForTests();
    EXPECT_FALSE(Preferences::HasKey("diceSixCount"));
    EXPECT_TRUE(fs::exists(PathOf("old.json.bad-20240101-000000")));
    Device::ResetForTests();
    EXPECT_EQ(Device::UniqueIdentifier(), id);
}

TEST_F(StorageTest, DeviceIdIsMadeOnceAndKept) {
    const std::string id = Device::UniqueIdentifier();
    ASSERT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(Device::UniqueIdentifier(), id);
    Device::ResetForTests();
    EXPECT_EQ(Device::UniqueIdentifier(), id);
    EXPECT_EQ(ReadRaw("device_id"), id + "\n");

    // Another folder is another device.
    const fs::path first = dir_;
    DataPaths::Set((dir_ / "other").string());
    EXPECT_NE(Device::UniqueIdentifier(), id);
    DataPaths::Set(first.string());
    EXPECT_EQ(Device::UniqueIdentifier(), id);
}

TEST_F(StorageTest, UnusableDeviceIdIsReplaced) {
    WriteRaw("device_id", "not-an-id");
    const std::string id = Device::UniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(SetAsideCount("device_id"), 1);
    Device::ResetForTests();
    EXPECT_EQ(Device::UniqueIdentifier(), id);
    EXPECT_FALSE(Device::ApplicationVersion().empty());
}
