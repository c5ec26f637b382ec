// A match killed with SIGKILL while it saves after every turn, then resumed: the save left behind
// is whole, and a new match built from it stands exactly where the killed one was saved.
//
// The test runs this test program a second time as the match (the "child" below, which plays
// computer turns and saves after each one without end), kills it with a real kill -9 once it has
// played a good number of turns, and resumes from what it left.
#include "match/MatchFixture.h"

#include "platform/core/DataPaths.h"
#include "platform/core/Random.h"
#include "platform/storage/AtomicFile.h"
#include "results/GameplaySaveData.h"
#include "results/GameplaySaveManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace Kelvane;
using namespace Kelvane::GamePlay;
using Kelvane::GamePlay::testing::MatchFixture;

namespace {

constexpr const char* kChildDir = "LUDO_KILL_TEST_DIR";

MatchFixture::Options FourComputers() {
    MatchFixture::Options o;
    o.playerCount = 4;
    o.ai = {true, true, true, true};
    return o;
}

// The match as the store sees it; seats in turn order, those that finished last.
GameplayState StateOf(MatchFixture& f, int turns, int next) {
    GameplayState s;
    s.selectionData = std::make_shared<SelectionData>(4, PawnColor::RED);
    s.turnRound = turns;
    for (int i = 0; i < f.SeatCount(); ++i) {
        s.allPlayers.push_back(&f.Seat(i));
        if (f.Finished(i))
            s.playerWinners.push_back(&f.Seat(i));
        else
            s.activePlayers.push_back(&f.Seat(i));
    }
    for (size_t i = 0; i < s.activePlayers.size(); ++i)
        if (s.activePlayers[i]->PlayerIndex == next) s.currentPlayerIndex = int(i);
    return s;
}

// Not a test of its own: the match the parent test kills. Skipped unless started by it.
TEST(ResumeAfterKill, Child) {
    const char* dir = std::getenv(kChildDir);
    if (!dir) GTEST_SKIP() << "runs only as the match of KilledMidMatchResumesWhereItWasSaved";
    MatchFixture f(FourComputers());
    engine::DataPaths::Set(dir);
    auto* saves = engine::GameObject::Create("Saves")->AddComponent<GameplaySaveManager>();
    int turns = 0;
    GameplaySaveManager::MatchLink link;
    link.playerType = PlayerType::COMPUTER;
    link.read = [&] { return StateOf(f, turns, f.NextSeat()); };
    saves->SetGameplayManager(link);
    engine::Random::Seed(7);
    int seat = 0;
    while (true) {
        const int dice = engine::Random::Range(1, 7);
        f.PlayScript(seat, {{dice, -1}});
        seat = f.NextSeat();
        ++turns;
        if (seat < 0) { // the match is over: a new one on the same table
            for (int s = 0; s < f.SeatCount(); ++s)
                for (int k = 0; k < 4; ++k)
                    f.Place(s, k, -1);
            seat = 0;
        }
        saves->SaveData();
    }
}

TEST(ResumeAfterKill, KilledMidMatchResumesWhereItWasSaved) {
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("ludo-kill-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(dir);
    const std::string save = dir + "/" + GameplaySaveManager::GetDataKey(PlayerType::COMPUTER) + ".json";

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setenv(kChildDir, dir.c_str(), 1);
        execl("/proc/self/exe", "ludo_tests", "--gtest_filter=ResumeAfterKill.Child", nullptr);
        _exit(127);
    }

    // Wait until the match has saved a good number of turns, then kill it in the middle of its work.
    auto turnsSaved = [&]() -> int {
        auto text = engine::AtomicFile::Read(save);
        if (!text) return 0;
        auto j = nlohmann::json::parse(*text, nullptr, false);
        return j.is_object() ? j.value("turnRound", 0) : 0;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (turnsSaved() < 40 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the match was killed, not ended";

    // What it left is whole and resumable.
    auto text = engine::AtomicFile::Read(save);
    ASSERT_TRUE(text) << "a save exists after the kill";
    std::string problem;
    auto saved = GameplaySaveData::Read(nlohmann::json::parse(*text, nullptr, false), problem);
    ASSERT_TRUE(saved) << problem;
    EXPECT_GE(saved->turnRound, 40);

    // A new match of the same configuration takes that position.
    MatchFixture g(FourComputers());
    GameplayState resumed = StateOf(g, 0, 0);
    saved->ApplyTo(resumed);
    EXPECT_EQ(GameplaySaveData::From(resumed, PlayerType::COMPUTER), *saved);
    for (const GameplayPlayerData& seat : saved->allPlayers)
        for (const GameplayPawnData& pawn : seat.allPawns) {
            Pawn& p = g.PawnOf(seat.playerIndex, pawn.index);
            EXPECT_EQ(p.PointIndex, pawn.pointIndex);
            if (pawn.pointIndex >= 0) EXPECT_EQ(p.currentPoint.Get(), p.MovePoints[size_t(pawn.pointIndex)]);
        }
    std::filesystem::remove_all(dir);
}

} // namespace
