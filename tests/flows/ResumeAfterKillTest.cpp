// A match killed with SIGKILL while it saves after every turn, then resumed: the save left behind
// is whole, and a new match built from it stands exactly where the killed one was saved.
//
// The first test runs this test program a second time as the match (the "child" below, which
// plays computer turns and saves after each one without end), kills it with a real kill -9 once it
// has played a good number of turns, and resumes from what it left. The second does the same to
// the game itself: the real binary, headless, in a data folder of its own, killed mid-match and
// started again with --resume.
#include "match/MatchFixture.h"

#include "platform/core/DataPaths.h"
#include "platform/core/Random.h"
#include "platform/storage/AtomicFile.h"
#include "results/GameplaySaveData.h"
#include "results/GameplaySaveManager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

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
    // A dozen turns is plenty; a loaded machine (every save is flushed to disk) may take its time.
    constexpr int kTurns = 12;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (turnsSaved() < kTurns && std::chrono::steady_clock::now() < deadline)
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
    EXPECT_GE(saved->turnRound, kTurns);

    // A new match of the same configuration takes that position.
    MatchFixture g(FourComputers());
    GameplayState resumed = StateOf(g, 0, 0);
    saved->ApplyTo(resumed);
    // A resume lays every pawn on its point, without the steps of a move under way, and a captured
    // pawn still walking back already in its house.
    GameplaySaveData laid = *saved;
    for (GameplayPlayerData& seat : laid.allPlayers)
        for (GameplayPawnData& pawn : seat.allPawns) {
            pawn.moveCount = 0;
            if (pawn.isDeath) pawn.pointIndex = -1;
        }
    EXPECT_EQ(GameplaySaveData::From(resumed, PlayerType::COMPUTER), laid)
        << nlohmann::json::diff(nlohmann::json(laid),
                                nlohmann::json(GameplaySaveData::From(resumed, PlayerType::COMPUTER)))
               .dump();
    for (const GameplayPlayerData& seat : laid.allPlayers)
        for (const GameplayPawnData& pawn : seat.allPawns) {
            Pawn& p = g.PawnOf(seat.playerIndex, pawn.index);
            EXPECT_EQ(p.PointIndex, pawn.pointIndex);
            if (pawn.pointIndex >= 0) {
                EXPECT_EQ(p.currentPoint.Get(), p.MovePoints[size_t(pawn.pointIndex)]);
            }
        }
    std::filesystem::remove_all(dir);
}

// The game as a separate process, its output going to a file.
class GameProcess {
public:
    GameProcess(const std::vector<std::string>& args, const std::string& logPath) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (entry.rfind("SDL_VIDEODRIVER=", 0) != 0 && entry.rfind("SDL_AUDIODRIVER=", 0) != 0)
                env.push_back(entry);
        }
        env.push_back("SDL_VIDEODRIVER=dummy");
        env.push_back("SDL_AUDIODRIVER=dummy");
        env.push_back(
            "LUDO_NETWORK_PROBES=http://127.0.0.1:9/"); // the connection watch stays on this machine
        std::vector<std::string> argv{LUDO_GAME_BINARY};
        argv.insert(argv.end(), args.begin(), args.end());
        // Everything the child needs is made before the fork: it only redirects and runs the game.
        std::vector<char*> cargv, cenv;
        for (std::string& a : argv)
            cargv.push_back(a.data());
        cargv.push_back(nullptr);
        for (std::string& e : env)
            cenv.push_back(e.data());
        cenv.push_back(nullptr);
        const int out = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_ = fork();
        if (pid_ == 0) {
            if (out >= 0) {
                dup2(out, 1);
                dup2(out, 2);
            }
            execve(cargv[0], cargv.data(), cenv.data());
            _exit(127);
        }
        if (out >= 0) close(out);
    }
    ~GameProcess() {
        if (Running()) Kill();
    }

    bool Started() const { return pid_ > 0; }
    bool Running() {
        if (pid_ <= 0 || done_) return false;
        if (waitpid(pid_, &status_, WNOHANG) == pid_) done_ = true;
        return !done_;
    }
    // kill -9, and the status it ended with.
    int Kill() {
        kill(pid_, SIGKILL);
        return Wait();
    }
    // Waits for the end (at most `seconds`, then kills it); the raw wait status.
    int Wait(double seconds = 60) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (Running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (Running()) kill(pid_, SIGKILL);
        if (!done_) {
            waitpid(pid_, &status_, 0);
            done_ = true;
        }
        return status_;
    }

private:
    pid_t pid_ = -1;
    int status_ = 0;
    bool done_ = false;
};

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The position a save describes, as a resume puts it on the board: without the steps of a move
// under way, and a captured pawn still walking back already in its house.
std::optional<GameplaySaveData> Position(const nlohmann::json& j, std::string& problem) {
    auto data = GameplaySaveData::Read(j, problem);
    if (data)
        for (GameplayPlayerData& seat : data->allPlayers)
            for (GameplayPawnData& pawn : seat.allPawns) {
                pawn.moveCount = 0;
                if (pawn.isDeath) pawn.pointIndex = -1;
            }
    return data;
}

TEST(ResumeAfterKill, TheGameKilledMidMatchStartsAgainWhereItStood) {
    struct Case {
        const char* match; // the match option of the first run (the computer plays every seat)
        PlayerType type;
        const char* resume;
        int seats;
    };
    // Four seats against the computer; pass-and-play in battle mode, whose match clock runs.
    const Case cases[] = {
        {"computer:4:classic:watch", PlayerType::COMPUTER, "computer", 4},
        {"pvp:3:battle:watch", PlayerType::PVP, "pvp", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.match);
        const std::filesystem::path root =
            std::filesystem::temp_directory_path() / fmt::format("ludo-game-kill-{}-{}", getpid(), c.resume);
        std::filesystem::remove_all(root);
        const std::string data = (root / "data").string();
        std::filesystem::create_directories(data);
        const std::string save = data + "/" + GameplaySaveManager::GetDataKey(c.type) + ".json";
        auto savedRound = [&]() -> int {
            auto text = engine::AtomicFile::Read(save);
            if (!text) return -1;
            auto j = nlohmann::json::parse(*text, nullptr, false);
            return j.is_object() ? j.value("turnRound", -1) : -1;
        };

        // The match plays itself and is killed once a few rounds are saved.
        const std::vector<std::string> common{"--headless", "--data-dir", data, "--ads",
                                              "none",       "--seed",     "11"};
        std::vector<std::string> first = common;
        first.insert(first.end(), {"--match", c.match, "--quit-after", "7200"});
        const std::string firstLog = (root / "first.log").string();
        GameProcess game(first, firstLog);
        ASSERT_TRUE(game.Started());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (savedRound() < 4 && game.Running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(game.Running()) << "the game ended on its own:\n" << ReadText(firstLog);
        const int status = game.Kill();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game was killed, not ended";
        ASSERT_GE(savedRound(), 4) << ReadText(firstLog);

        const std::string savedText = *engine::AtomicFile::Read(save);
        std::string problem;
        const auto saved = Position(nlohmann::json::parse(savedText, nullptr, false), problem);
        ASSERT_TRUE(saved) << "the save left by the kill is whole: " << problem;
        EXPECT_EQ(saved->selectionData.playerCount, c.seats);
        EXPECT_GT(saved->playTime, 0);
        EXPECT_FALSE(saved->diceRecord.BySeat().empty()) << "the rolls so far are kept";

        // Started again: the lobby resumes it, and the match stands where the save says.
        std::vector<std::string> second = common;
        second.insert(second.end(), {"--resume", c.resume, "--verbose", "--quit-after", "12"});
        const std::string secondLog = (root / "second.log").string();
        GameProcess again(second, secondLog);
        ASSERT_TRUE(again.Started());
        const int end = again.Wait();
        const std::string log = ReadText(secondLog);
        ASSERT_TRUE(WIFEXITED(end) && WEXITSTATUS(end) == 0) << log;
        const std::string marker = "resumed position: ";
        const size_t at = log.find(marker);
        ASSERT_NE(at, std::string::npos) << "the match was resumed:\n" << log;
        const size_t eol = log.find('\n', at);
        const auto resumed = Position(
            nlohmann::json::parse(log.substr(at + marker.size(), eol - at - marker.size()), nullptr, false),
            problem);
        ASSERT_TRUE(resumed) << problem;
        EXPECT_EQ(*resumed, *saved)
            << "seats, pawns, turn, counters, clock and dice record as they were saved; differences: "
            << nlohmann::json::diff(nlohmann::json(*saved), nlohmann::json(*resumed)).dump();
        EXPECT_EQ(log.find("could not be read"), std::string::npos) << log;

        // It plays on from there and keeps saving.
        EXPECT_GT(savedRound(), saved->turnRound) << log;
        for (const auto& entry : std::filesystem::directory_iterator(data))
            EXPECT_EQ(entry.path().filename().string().find(".bad-"), std::string::npos)
                << "nothing set aside";
        std::filesystem::remove_all(root);
    }
}

TEST(ResumeAfterKill, TheResumeOptionTakesOnlyTheKindsThatAreSaved) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("ludo-resume-option-" + std::to_string(getpid()));
    std::filesystem::create_directories(root);
    const std::string log = (root / "out.log").string();
    const std::vector<std::vector<std::string>> bad{
        {"--resume", "online"}, {"--resume"}, {"--resume", "computer", "--match", "computer:4:classic"}};
    for (const auto& args : bad) {
        GameProcess game(args, log);
        const int status = game.Wait();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << args[0] << " " << ReadText(log);
    }
    // Nothing saved: the lobby says so and stays.
    GameProcess game({"--headless", "--data-dir", (root / "data").string(), "--ads", "none", "--resume",
                      "pvp", "--quit-after", "3"},
                     log);
    const int status = game.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_NE(ReadText(log).find("there is no saved pvp match to resume"), std::string::npos)
        << ReadText(log);
    std::filesystem::remove_all(root);
}

} // namespace
