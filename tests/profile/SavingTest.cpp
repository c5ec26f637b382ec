// Saving on a disk that fills up: the player is told, nothing is lost, and once there is room again
// the saved balance is the one on screen.
#include "lobby/PlayerDataSetup.h"

#include "platform/storage/AtomicFile.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "profile/SaveBanner.h"
#include "profile/SaveStatus.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

using Kelvane::CurrencyType;
using Kelvane::PlayerProfile::PlayerRepository;
using testing_support::PlayerDataSystem;
namespace fs = std::filesystem;

namespace {

// A data folder on a disk of its own that can be filled and emptied: a small memory disk when the
// tests run as root, otherwise the writer's free-space hook.
class SmallDisk {
public:
    // The folder name carries a steady-clock stamp, so disks made one after another in the same
    // run do not land in the same folder. The folder has to exist before the mount, which needs it
    // as its mount point.
    SmallDisk() {
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        path_ = fs::temp_directory_path() / ("ludo-small-disk-" + std::to_string(stamp));
        fs::create_directories(path_);
        // The left side of the && comes first, so a mount is tried only as root. If it is refused,
        // mounted_ stays false and Fill uses the free-space hook instead. The 256k limit keeps
        // filling the disk quick.
        mounted_ = ::geteuid() == 0 && ::mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=256k") == 0;
    }
    // The hook is process-wide, so it is cleared first or the next test would still see a full
    // disk. The unmount comes before the removal, and MNT_DETACH lets it go through while a file
    // is still open. The error_code overload keeps the destructor from throwing.
    ~SmallDisk() {
        engine::AtomicFile::SetFreeSpaceForTests(std::nullopt);
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string path() const { return path_.string(); }
    bool real() const { return mounted_; }

    void Fill() {
        if (!mounted_) {
            engine::AtomicFile::SetFreeSpaceForTests(0);
            return;
        }
        int fd = ::open((path_ / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // A failed ASSERT returns from Fill alone, not from the test that called it. It also
        // requires Fill to return void.
        ASSERT_GE(fd, 0);
        static const char block[4096] = {};
        // Each block size is written until a write falls short, then the size is halved: 4096,
        // 2048 and so on down to 1. The small sizes take up what a whole block no longer fits
        // into.
        for (size_t size = sizeof block; size > 0; size /= 2)
            while (::write(fd, block, size) == ssize_t(size)) {
            }
        ::close(fd);
    }
    // Works for both kinds of disk: clearing an unset hook changes nothing, and fs::remove on a
    // missing filler returns false without throwing.
    void Empty() {
        engine::AtomicFile::SetFreeSpaceForTests(std::nullopt);
        fs::remove(path_ / "filler");
    }

private:
    fs::path path_;
    bool mounted_ = false;
};

// Reads the balance from the file itself, past everything held in memory. A missing file or broken
// JSON gives -1, which no balance in these tests equals. A document that does parse must have a
// first player with a first currency entry, because the const lookups add nothing.
int SavedCoins(const std::string& path) {
    std::ifstream in(path);
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) return -1;
    return doc["players"][0]["currency"]["currencyInfos"][0]["amount"].get<int>();
}

TEST(Saving, AFullDiskIsShownAndTheBalanceIsSavedOnceThereIsRoom) {
    Profile::SaveStatus::ResetForTests();
    // Declared before the harness and so destroyed after it: the folder is still there while the
    // harness shuts down.
    SmallDisk disk;
    engine::harness::Harness::Options options;
    options.dataDir = disk.path();
    engine::harness::Harness h(options);
    PlayerDataSystem s(h);
    auto* banner = Profile::SaveBanner::Create(&engine::ui::CreateCanvas("Screen")->gameObject());
    int shown = s.roster->GetCurrency(CurrencyType::COIN);
    auto shownLink = s.roster->OnCurrencyUpdate.Subscribe(
        [&](const Kelvane::CurrencyData& c) { shown = c.GetAmount(CurrencyType::COIN); });
    ASSERT_EQ(SavedCoins(s.context->FilePath()), 2500);
    EXPECT_FALSE(banner->panel->activeSelf());

    disk.Fill();
    // 2500 + 3 * 100 = 2800 in memory, while the file keeps its 2500 as long as the disk is full.
    for (int i = 0; i < 3; ++i)
        s.roster->AddCurrency(CurrencyType::COIN, 100);
    h.RunFor(2 * PlayerRepository::kRetrySeconds); // retries fail too
    EXPECT_EQ(shown, 2800);
    EXPECT_EQ(SavedCoins(s.context->FilePath()), 2500);
    EXPECT_EQ(Profile::SaveStatus::Message(), "Progress could not be saved: the storage is full");
    EXPECT_TRUE(banner->panel->activeSelf());
    EXPECT_EQ(banner->text->text(), Profile::SaveStatus::Message());

    disk.Empty();
    // The balance is not touched again after the disk is emptied, so only a retry can write it.
    // One retry period and half a second more is enough for that.
    h.RunFor(PlayerRepository::kRetrySeconds + 0.5);
    EXPECT_EQ(SavedCoins(s.context->FilePath()), shown);
    EXPECT_EQ(SavedCoins(s.context->LastGoodPath()), shown);
    EXPECT_FALSE(Profile::SaveStatus::Failing());
    EXPECT_FALSE(banner->panel->activeSelf());
    s.Restart();
    EXPECT_EQ(s.roster->GetCurrency(CurrencyType::COIN), 2800);
}

// The preferences hold progress too: a write of them that fails is shown like the document's, and
// the document saving again does not hide it.
TEST(Saving, AFailedPreferencesWriteIsShownUntilTheyAreWritten) {
    // The status is shared by the whole process, so a failure left by an earlier test would
    // otherwise show here.
    Profile::SaveStatus::ResetForTests();
    SmallDisk disk;
    engine::harness::Harness::Options options;
    options.dataDir = disk.path();
    engine::harness::Harness h(options);
    auto* banner = Profile::SaveBanner::Create(&engine::ui::CreateCanvas("Screen")->gameObject());
    engine::Preferences::SetInt("bonusDay", 3);
    // This good save puts 3 in the file, so the 4 read at the end can only come from the later
    // save.
    ASSERT_TRUE(engine::Preferences::Save());
    EXPECT_FALSE(Profile::SaveStatus::Failing());

    disk.Fill();
    engine::Preferences::SetInt("bonusDay", 4);
    EXPECT_FALSE(engine::Preferences::Save());
    EXPECT_EQ(Profile::SaveStatus::Message(), "Progress could not be saved: the storage is full");
    EXPECT_TRUE(banner->panel->activeSelf());
    Profile::SaveStatus::ReportSuccess(); // the player document saved: the preferences still fail
    EXPECT_TRUE(Profile::SaveStatus::Failing());
    // The failed write leaves the change pending, so the Save below writes the 4 without another
    // SetInt.
    EXPECT_TRUE(engine::Preferences::IsDirty());

    disk.Empty();
    EXPECT_TRUE(engine::Preferences::Save());
    EXPECT_FALSE(Profile::SaveStatus::Failing());
    EXPECT_FALSE(banner->panel->activeSelf());
    engine::Preferences::Reload();
    EXPECT_EQ(engine::Preferences::GetInt("bonusDay"), 4);
}

} // namespace
