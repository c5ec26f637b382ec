/*
 * Exercises the stores that keep their data as files in one folder: preferences, save files, the
 * device identifier and the atomic writer that the first two go through. A typical test writes
 * through a store or plants raw bytes behind its back, makes the store forget what it holds in
 * memory, and reads again, so the checks see the disk and not a cached value. The stores are
 * reached through static calls and share state across the process, so the fixture has to give
 * every test a new folder, empty caches and no pending fail point. The last test needs none of
 * that and checks the rule for reading whole numbers out of JSON.
 */
#include "platform/core/DataPaths.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/services/DeviceIdFile.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveFile.h"
#include "platform/storage/WholeNumber.h"
#include "platform/testing/Harness.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <sys/mount.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace engine;
using nlohmann::json;

namespace {

// A fresh data folder per test; every store forgets what it held for the previous one.
class StorageTest : public ::testing::Test {
protected:
    // The folder is switched first, so that anything the reset stores load from here on comes from
    // the new one.
    void SetUp() override {
        // The clock reading keeps separate runs apart and the counter separates tests within one
        // process: the first folder name ends in "-0", the next in "-1".
        static std::atomic<int> counter{0};
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        dir_ = fs::temp_directory_path() /
               ("ludo-storage-" + std::to_string(stamp) + "-" + std::to_string(counter++));
        // Set also creates the folder. WriteRaw depends on that, because opening an output stream
        // does not make missing folders.
        DataPaths::Set(dir_.string());
        Preferences::ResetForTests();
        services::DeviceIdFile::Install();
        AtomicFile::SetFailPoint(AtomicFile::FailPoint::None);
    }
    // The fail point is static, so leaving it set would make writes in the next test fail too.
    void TearDown() override {
        AtomicFile::SetFailPoint(AtomicFile::FailPoint::None);
        Preferences::ResetForTests();
        Device::ResetForTests();
        // With an error code, remove_all reports a failure through it rather than by throwing, so
        // a folder that cannot be cleaned up does not fail the test.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
    void WriteRaw(const std::string& name, const std::string& bytes) const {
        // Writes straight to the final name, past the atomic writer. The temporary stream closes
        // at the end of the statement, so the bytes are there for the next read; a failed open
        // goes unreported.
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    // A file that is missing or cannot be opened comes back as an empty string, so this cannot
    // tell a missing file from an empty one.
    std::string ReadRaw(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Files in the data folder whose name starts with `prefix` + ".bad-".
    int SetAsideCount(const std::string& prefix) const {
        int n = 0;
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test: for "x.json", a name starting "x.json.bad-" counts and "x.json.tmp" does
        // not. Subfolders are not entered.
        for (const auto& e : fs::directory_iterator(dir_))
            if (e.path().filename().string().rfind(prefix + ".bad-", 0) == 0) ++n;
        return n;
    }

    fs::path dir_;
};

// Stands in for a game's own typed record. The JSON library finds to_json and from_json by
// argument-dependent lookup, so both must stay in the same namespace as this type.
struct Record {
    std::string name;
    int coins = 0;
    std::vector<int> items;
    bool operator==(const Record&) const = default;
};
void to_json(json& j, const Record& r) {
    j = json{{"name", r.name}, {"coins", r.coins}, {"items", r.items}};
}
// at() throws on a missing key and get_to() on a wrong type. That is how JSON which parses but
// does not fit, such as {"name": 5}, is found to be unusable.
void from_json(const json& j, Record& r) {
    j.at("name").get_to(r.name);
    j.at("coins").get_to(r.coins);
    j.at("items").get_to(r.items);
}

} // namespace

TEST_F(StorageTest, DataPathsHasNoTrailingSlashAndCreatesTheFolder) {
    // Two missing levels and a trailing slash: both levels must be created, and the slash dropped
    // so that File() joins with exactly one.
    DataPaths::Set((dir_ / "nested" / "deeper").string() + "/");
    EXPECT_EQ(DataPaths::Root(), (dir_ / "nested" / "deeper").string());
    EXPECT_TRUE(fs::is_directory(dir_ / "nested" / "deeper"));
    EXPECT_EQ(DataPaths::File("x.json"), (dir_ / "nested" / "deeper" / "x.json").string());
}

TEST_F(StorageTest, PreferencesKeepTypesAcrossAReload) {
    Preferences::SetInt("playerWinCount", 3);
    Preferences::SetInt("negative", -42);
    // 0.1f has no exact binary value, and the check after the reload is for exact equality, so the
    // stored text must carry enough digits to give back the same float.
    Preferences::SetFloat("gameplay_settingData_moveSpeed", 0.1f);
    // A quote, a slash and a two-byte UTF-8 character, to test the escaping on the way out and
    // back.
    Preferences::SetString("playerId", "ab\"c/\xc3\xa9");
    EXPECT_TRUE(Preferences::IsDirty());
    ASSERT_TRUE(Preferences::Flush());
    EXPECT_FALSE(Preferences::IsDirty());

    // Forgetting the values in memory forces the reads below to come from the file just flushed.
    Preferences::ResetForTests();
    EXPECT_EQ(Preferences::GetInt("playerWinCount"), 3);
    EXPECT_EQ(Preferences::GetInt("negative"), -42);
    EXPECT_EQ(Preferences::GetFloat("gameplay_settingData_moveSpeed"), 0.1f);
    EXPECT_EQ(Preferences::GetString("playerId"), "ab\"c/\xc3\xa9");

    // Type rules: an int reads as a float; anything else read as another type gives the default.
    EXPECT_EQ(Preferences::GetFloat("playerWinCount"), 3.0f);
    // The default of 7 differs both from 0 and from what is stored, so getting it back proves that
    // the default was used.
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
    // Saved first, so that the deletions below have to remove keys which are already on disk.
    ASSERT_TRUE(Preferences::Save());

    Preferences::DeleteKey("a");
    // Deleting a key that does not exist must not disturb the flush or the other keys.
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
    // Reload replaces memory with the file's content, which also clears the dirty flag: the
    // pending change is discarded, not written.
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("kept"), 1);
    EXPECT_FALSE(Preferences::HasKey("unsaved"));
    EXPECT_FALSE(Preferences::IsDirty());
}

// JSON has no notation for infinity or NaN, so such a value could not be read back as a float. The
// setter ignores it and the earlier 1.25 stays.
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
        // Emptied for each case, since the set-aside count below expects exactly one file and
        // would otherwise add up from case to case.
        for (const auto& e : fs::directory_iterator(dir_))
            fs::remove(e.path());
        WriteRaw("preferences.json", c.bytes);
        Preferences::ResetForTests();
        EXPECT_FALSE(Preferences::HasKey("playerWinCount"));
        EXPECT_EQ(Preferences::GetInt("playerWinCount", -1), -1);
        // One file after two reads: the bad file is moved away once, not again on every access.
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
        // Three files of the same name are set aside in quick succession, so a name built from the
        // time alone could repeat and replace an earlier copy.
        auto where = AtomicFile::SetAside(PathOf("x.json"), "test");
        ASSERT_TRUE(where);
        EXPECT_EQ(fs::path(*where).parent_path(), dir_);
    }
    EXPECT_EQ(SetAsideCount("x.json"), 3);
    // The reason passed in ends up in the logged problem.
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
    // An optional compares equal to a plain value only when it holds one, so this also checks that
    // the load succeeded.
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
    // The accepted cases show the mapping: slashes, backslashes, spaces and non-ASCII bytes each
    // become one underscore, so the two-byte character at the end of "sp ace" gives two. Dots
    // inside a name may stay, because without slashes they no longer climb folders. A leading dot
    // is refused, and so is "preferences", whose file would be the preferences store's own.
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
        // A refused identifier fails in all four calls. Delete returns false here, although
        // deleting a valid identifier that has no file counts as success.
        if (!c.file) {
            EXPECT_FALSE(saved);
            EXPECT_FALSE(SaveFile::Exists(c.id));
            EXPECT_FALSE(SaveFile::Load(c.id));
            EXPECT_FALSE(SaveFile::Delete(c.id));
            continue;
        }
        ASSERT_TRUE(saved);
        EXPECT_TRUE(fs::exists(dir_ / c.file));
        // The extra parentheses are needed because the preprocessor does not treat braces as
        // grouping and would split the macro's argument at the comma inside them.
        EXPECT_EQ(SaveFile::Load(c.id), (json{{"v", 1}}));
    }
    // Nothing was written anywhere but in the data folder itself.
    EXPECT_FALSE(fs::exists(dir_.parent_path() / "escape.json"));
    // The walk is recursive, so a file written into a subfolder would show up with a different
    // parent.
    for (const auto& e : fs::recursive_directory_iterator(dir_))
        EXPECT_EQ(e.path().parent_path(), dir_) << e.path();
    EXPECT_FALSE(fs::exists(PathOf("preferences.json")));
}

TEST_F(StorageTest, UnusableSaveFileIsSetAsideAndReadsAsMissing) {
    WriteRaw("daily_bonus_data.json", "{\"days\": [1, 2");
    // Exists goes by the file's presence and not its content. The damage is noticed by Load, which
    // moves the file away, so Exists turns false afterwards.
    EXPECT_TRUE(SaveFile::Exists("daily_bonus_data"));
    EXPECT_FALSE(SaveFile::Load("daily_bonus_data"));
    EXPECT_FALSE(SaveFile::Exists("daily_bonus_data"));
    EXPECT_EQ(SetAsideCount("daily_bonus_data.json"), 1);

    // Valid JSON of the wrong shape for the record.
    WriteRaw("profile.json", "{\"name\": 5}");
    // This text parses, so the failure comes from from_json; the typed load has to treat that like
    // damaged JSON.
    EXPECT_FALSE(SaveFile::Load<Record>("profile"));
    EXPECT_EQ(SetAsideCount("profile.json"), 1);
    EXPECT_FALSE(SaveFile::Exists("profile"));

    // A new record can be saved under the same id afterwards.
    ASSERT_TRUE(SaveFile::Save("profile", Record{"a", 1, {}}));
    EXPECT_EQ(SaveFile::Load<Record>("profile"), (Record{"a", 1, {}}));
}

TEST_F(StorageTest, InvalidUtf8TextIsStillSaved) {
    // The byte 0xff never occurs in valid UTF-8, and the JSON library's default dump throws on it,
    // so the store must write such text some other way. The checks ask only that a string comes
    // back, not that it is the same one.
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

    // Stops each write after the temporary file is made and before it replaces the target, as a
    // crash at that moment would.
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
    // Memory still holds the unsaved 2, so the store must forget it before the 1 on disk can be
    // seen.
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
    // Failure has to be reported before the target is touched, so the old text is still readable.
    EXPECT_FALSE(AtomicFile::Write(PathOf("a.txt"), "new"));
    EXPECT_EQ(AtomicFile::Read(PathOf("a.txt")), "old");
    // Write does not create missing parent folders; it reports failure.
    EXPECT_FALSE(AtomicFile::Write(PathOf("no-such-folder/a.txt"), "x"));
    EXPECT_FALSE(AtomicFile::Read(PathOf("no-such-file")));
}

TEST_F(StorageTest, DeleteAllErasesSaveFilesAndPreferences) {
    ASSERT_TRUE(SaveFile::Save("game_play_data_computer", json{{"turn", 1}}));
    ASSERT_TRUE(SaveFile::Save("daily_bonus_data", json::array()));
    Preferences::SetInt("diceSixCount", 9);
    ASSERT_TRUE(Preferences::Save());
    // Made before the wipe, to show that DeleteAll leaves the device identifier alone.
    const std::string id = Device::UniqueIdentifier();
    // Set-aside files are not save files either, so the wipe must keep them.
    WriteRaw("old.json.bad-20240101-000000", "kept");

    SaveFile::DeleteAll();
    EXPECT_FALSE(SaveFile::Exists("game_play_data_computer"));
    EXPECT_FALSE(SaveFile::Exists("daily_bonus_data"));
    EXPECT_FALSE(Preferences::HasKey("diceSixCount"));
    // The first check could be answered from memory; after the reset it shows that the key is gone
    // from disk too.
    Preferences::ResetForTests();
    EXPECT_FALSE(Preferences::HasKey("diceSixCount"));
    EXPECT_TRUE(fs::exists(PathOf("old.json.bad-20240101-000000")));
    Device::ResetForTests();
    EXPECT_EQ(Device::UniqueIdentifier(), id);
}

TEST_F(StorageTest, DeviceIdIsMadeOnceAndKept) {
    const std::string id = Device::UniqueIdentifier();
    // The identifier is 32 lowercase hexadecimal digits, and its file holds them followed by a
    // newline.
    ASSERT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(Device::UniqueIdentifier(), id);
    Device::ResetForTests();
    EXPECT_EQ(Device::UniqueIdentifier(), id);
    EXPECT_EQ(ReadRaw("device_id"), id + "\n");

    // Another folder is another device.
    const fs::path first = dir_;
    DataPaths::Set((dir_ / "other").string());
    // There is no reset before this call, so an identifier held in memory must not outlive a
    // change of folder.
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

namespace {

// Wraps the inner text in that many arrays: a depth of 2 gives [[1]].
std::string Nested(int depth, const std::string& inner = "1") {
    return std::string(size_t(depth), '[') + inner + std::string(size_t(depth), ']');
}

// A folder in which nothing can be written: a read-only mount for root (who may write anywhere
// else), a folder without write permission for anyone else. Empty path when neither can be made.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const fs::path& where) : path_(where) {
        fs::create_directories(where);
        // Root passes permission checks on ordinary folders, so removing the write bit would prove
        // nothing there; a read-only file system refuses root as well.
        if (::geteuid() == 0) {
            mounted_ = ::mount("tmpfs", where.c_str(), "tmpfs", MS_RDONLY, "size=64k") == 0;
            // Even root may be denied a mount, for instance inside a container. The empty path
            // tells the test to skip its checks.
            if (!mounted_) path_.clear();
        } else {
            // Read and execute still let the folder be listed and entered, so only writing fails.
            fs::permissions(where, fs::perms::owner_read | fs::perms::owner_exec);
        }
    }
    // Runs before the fixture's TearDown, which could not remove the folder while it is mounted.
    // The detaching unmount works even if something still has the folder open, and the owner's
    // rights are given back so that cleanup succeeds. The error code keeps the destructor from
    // throwing.
    ~ReadOnlyFolder() {
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
        std::error_code ec;
        if (!path_.empty()) fs::permissions(path_, fs::perms::owner_all, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
    bool mounted_ = false;
};

} // namespace

// What a damaged or hostile data folder puts where a stored file should be. Each is set aside,
// reads as nothing, and the store works again afterwards; nothing outside the folder is touched.
TEST_F(StorageTest, HostilePreferencesAreSetAsideAndNeverWrittenBack) {
    // Lies beside the data folder, not in it, so TearDown does not remove it and the test must do
    // so at the end.
    const fs::path outside = dir_.string() + "-outside.json";
    struct Case {
        const char* what;
        std::function<void()> plant;
    };
    // The nested and the 50 MB texts are well-formed JSON, so they have to be turned away for
    // depth and size, not for syntax. Very deep nesting can exhaust the stack of code that walks
    // it recursively.
    const Case cases[] = {
        {"nested 100,000 deep", [&] { WriteRaw("preferences.json", "{\"a\":" + Nested(100000) + "}"); }},
        {"50 MB",
         [&] {
             // 50u << 20 is 52,428,800 filler characters. The playerWinCount key in front would be
             // visible if the file were read after all.
             WriteRaw("preferences.json",
                      fmt::format("{{\"playerWinCount\":3,\"junk\":\"{}\"}}", std::string(50u << 20, 'x')));
         }},
        {"a folder",
         [&] {
             // With a file inside, the folder cannot be deleted by a plain remove; it has to be
             // moved away whole.
             fs::create_directory(PathOf("preferences.json"));
             WriteRaw("preferences.json/inside", "kept");
         }},
        {"a link to elsewhere",
         [&] {
             // The target holds usable preferences, so following the link would make HasKey true.
             std::ofstream(outside) << "{\"playerWinCount\":3}";
             fs::create_symlink(outside, PathOf("preferences.json"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // remove_all is needed because a case can leave a folder with content. On a link it
        // removes the link and not its target.
        for (const auto& e : fs::directory_iterator(dir_))
            fs::remove_all(e.path());
        c.plant();
        Preferences::ResetForTests();
        EXPECT_FALSE(Preferences::HasKey("playerWinCount"));
        EXPECT_EQ(SetAsideCount("preferences.json"), 1);

        Preferences::SetInt("playerWinCount", 4);
        ASSERT_TRUE(Preferences::Save());
        // symlink_status does not follow links, so a link still standing at this name would fail
        // the check.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(PathOf("preferences.json"))));
        // The new file holds one small entry; the size bound shows that nothing of the large file
        // was carried over.
        EXPECT_LT(fs::file_size(PathOf("preferences.json")), 1000u);
        Preferences::ResetForTests();
        EXPECT_EQ(Preferences::GetInt("playerWinCount"), 4);
    }
    std::ifstream in(outside);
    std::string left((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(left, "{\"playerWinCount\":3}");
    fs::remove(outside);
}

TEST_F(StorageTest, SaveFileEntriesBeyondTheLimitsAreSetAside) {
    WriteRaw("game_play_data_computer.json", "{\"turn\":" + Nested(200000) + "}");
    EXPECT_FALSE(SaveFile::Load("game_play_data_computer"));
    EXPECT_EQ(SetAsideCount("game_play_data_computer.json"), 1);
    // Nesting as deep as a real record is fine.
    const json record = json::parse("{\"turn\":" + Nested(20) + "}");
    ASSERT_TRUE(SaveFile::Save("game_play_data_computer", record));
    EXPECT_EQ(SaveFile::Load("game_play_data_computer"), record);
}

TEST_F(StorageTest, DeviceIdKeptWhenAFolderStoodInItsPlace) {
    fs::create_directory(PathOf("device_id"));
    // The folder is moved aside and the new identifier stored as a file in its place, so it
    // survives the reset below.
    const std::string id = Device::UniqueIdentifier();
    EXPECT_EQ(SetAsideCount("device_id"), 1);
    Device::ResetForTests();
    EXPECT_EQ(Device::UniqueIdentifier(), id);
    EXPECT_EQ(ReadRaw("device_id"), id + "\n");
}

TEST_F(StorageTest, WritesNeverFollowALinkOutOfTheDataFolder) {
    const fs::path outside = dir_.string() + "-outside.txt";
    std::ofstream(outside) << "precious";
    // Simply opening the temporary name for writing would follow this link and overwrite the
    // outside file.
    fs::create_symlink(outside, PathOf("a.txt.tmp")); // left at the temporary name
    ASSERT_TRUE(AtomicFile::Write(PathOf("a.txt"), "new"));
    fs::create_symlink(outside, PathOf("b.txt")); // and at the file's own name
    // Renaming over a link replaces the link itself, so the target stays untouched and b.txt
    // becomes a regular file.
    ASSERT_TRUE(AtomicFile::Write(PathOf("b.txt"), "new"));
    EXPECT_EQ(ReadRaw("a.txt"), "new");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(PathOf("b.txt"))));
    std::ifstream in(outside);
    std::string left((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(left, "precious");
    fs::remove(outside);
}

TEST_F(StorageTest, ADataFolderThatCannotBeWrittenIsRefused) {
    WriteRaw("a-file", "x");
    // The path names a regular file, so it can neither be created nor used as a folder.
    EXPECT_FALSE(DataPaths::Init(PathOf("a-file")));
    ReadOnlyFolder readOnly(dir_ / "read-only");
    if (!readOnly.path().empty()) {
        EXPECT_FALSE(DataPaths::Init(readOnly.path().string()));
        EXPECT_NE(Log::LastProblem().find("cannot be written"), std::string::npos) << Log::LastProblem();
    }
    EXPECT_TRUE(DataPaths::Init(PathOf("fine")));
    // The test harness given such a folder carries on (its stores log what fails) instead of throwing.
    engine::harness::Harness::Options options;
    options.dataDir = PathOf("a-file");
    EXPECT_NO_THROW({ engine::harness::Harness h(options); });
    // Points the stores back at this test's own folder, after the calls above were given others.
    DataPaths::Set(dir_.string());
}

TEST(WholeNumber, OneRuleForEveryStoredWholeNumber) {
    struct Case {
        const char* json;
        std::optional<std::int64_t> whole;
        std::optional<int> asInt;
    };
    // The limits are checked from both sides: 2147483648 is one more than the largest int, so it
    // is whole but has no int form. 18446744073709551615 and 9.3e18 both exceed the 64-bit signed
    // maximum of 9223372036854775807 and read as nothing. The range has to be tested before a
    // floating value is converted, because an out-of-range conversion is undefined.
    const Case cases[] = {
        {"5", 5, 5},
        {"5.0", 5, 5}, // some writers keep a decimal point on every number
        {"-3", -3, -3},
        {"1e2", 100, 100},
        {"-0.0", 0, 0},
        {"5.5", std::nullopt, std::nullopt},
        {"\"5\"", std::nullopt, std::nullopt},
        {"true", std::nullopt, std::nullopt},
        {"null", std::nullopt, std::nullopt},
        {"[5]", std::nullopt, std::nullopt},
        {"2147483647", 2147483647, 2147483647},
        {"-2147483648", -2147483648LL, std::numeric_limits<int>::min()},
        {"2147483648", 2147483648LL, std::nullopt},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max(), std::nullopt},
        {"18446744073709551615", std::nullopt, std::nullopt},
        {"9.3e18", std::nullopt, std::nullopt},
        {"1e300", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const json v = json::parse(c.json);
        EXPECT_EQ(WholeNumber::Read(v), c.whole);
        EXPECT_EQ(WholeNumber::ReadInt(v), c.asInt);
    }
}
