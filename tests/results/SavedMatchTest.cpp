// The saved match: its JSON round trip on every board and mode, a save taken just after a capture
// and a finish, damaged and old saves, and the store's write / resume / delete cycle.
#include "match/MatchFixture.h"

#include "match/Pawn.h"
#include "match/Player.h"
#include "platform/core/DataPaths.h"
#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/SaveFile.h"
#include "results/GameplaySaveData.h"
#include "results/GameplaySaveManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

using namespace Kelvane;
using namespace Kelvane::GamePlay;
using Kelvane::GamePlay::testing::MatchFixture;
using nlohmann::json;

namespace {

// Builds the state that the save code reads from and writes back to, using a table's own options.
// The player lists hold plain pointers to the fixture's seats, so the result must not outlive the
// fixture, and a change made to a seat later shows through it. Every seat starts out active; a
// test with a finished player has to take that seat out itself.
GameplayState StateOf(MatchFixture& f, PlayerType type) {
    GameplayState s;
    const auto& o = f.options();
    s.selectionData = std::make_shared<SelectionData>(o.playerCount, o.pawnColor);
    s.selectionData->gameMode = o.gameMode;
    s.selectionData->isTeam = o.isTeam;
    s.selectionData->playerType = type;
    s.selectionData->pawnCount = o.pawnCount;
    for (int i = 0; i < f.SeatCount(); ++i) {
        s.allPlayers.push_back(&f.Seat(i));
        s.activePlayers.push_back(&f.Seat(i));
    }
    if (o.isTeam) s.playerGroups = {PlayerGroup::TEAM_A, PlayerGroup::TEAM_B};
    return s;
}

// Reads a record back from its written text, as a new run of the game would.
GameplaySaveData Reread(const GameplaySaveData& data) {
    std::string problem;
    // Going through dump and parse puts the written text itself under test, not just the json
    // object in memory. If reading fails, the reason is reported and an empty record is returned,
    // so the calling test runs on and its own comparisons fail too.
    auto back = GameplaySaveData::Read(json::parse(json(data).dump()), problem);
    EXPECT_TRUE(back.has_value()) << problem;
    return back ? *back : GameplaySaveData();
}

// One table set-up to save and restore. The seat count can be lower than the board allows, as in
// the two and three seat cases on the four-player board.
struct BoardCase {
    const char* name;
    BoardType board;
    int seats;
    GameMode mode;
    PlayerType type;
    bool team;
};

TEST(SavedMatch, RoundTripRestoresEverySeatAndPawnOnEveryBoardAndMode) {
    const BoardCase cases[] = {
        {"four classic computer", BoardType::FOUR_PLAYER, 4, GameMode::CLASSIC, PlayerType::COMPUTER, false},
        {"four teams pass-and-play", BoardType::FOUR_PLAYER, 4, GameMode::CLASSIC, PlayerType::PVP, true},
        {"two quick", BoardType::FOUR_PLAYER, 2, GameMode::QUICK, PlayerType::COMPUTER, false},
        {"three battle", BoardType::FOUR_PLAYER, 3, GameMode::BATTLE, PlayerType::PVP, false},
        {"mini", BoardType::MINI, 3, GameMode::MINI, PlayerType::COMPUTER, false},
        {"five", BoardType::FIVE_PLAYER, 5, GameMode::CLASSIC, PlayerType::PVP, false},
        {"six battle", BoardType::SIX_PLAYER, 6, GameMode::BATTLE, PlayerType::PVP, false},
    };
    for (const BoardCase& c : cases) {
        SCOPED_TRACE(c.name);
        MatchFixture::Options o;
        o.boardType = c.board;
        o.playerCount = c.seats;
        o.gameMode = c.mode;
        o.isTeam = c.team;
        // Declared outside the inner block because the match it is taken from is destroyed before
        // the second one is built. Only this record carries anything from one to the other.
        GameplaySaveData saved;
        {
            MatchFixture f(o);
            for (int s = 0; s < f.SeatCount(); ++s) {
                Player& seat = f.Seat(s);
                // Pawn 3 goes to its house with -1; the others get spread-out path indexes from 0
                // to 39. Seat 2's pawn 1 lands on (14 + 5 + 1) % 40 = 20, and seat 5's pawn 2 on
                // 46 % 40 = 6.
                for (int k = 0; k < 4; ++k)
                    f.Place(s, k, k == 3 ? -1 : (s * 7 + k * 5 + 1) % 40);
                // The numbers below depend on the seat, so a restore that mixes up seats shows as
                // a mismatch.
                seat.SetPawnKillCount(s);
                seat.sixDiceCount = s % 3;
                seat.extraTurnCount = s % 2;
                seat.NotSixDiceCount = s + 2;
                seat.SetCompletePercent(10.5f * float(s));
                seat.PlayerData.SetPlayerName("Seat " + std::to_string(s));
            }
            GameplayState state = StateOf(f, c.type);
            state.playTime = 93;
            state.turnRound = 7;
            state.battleMarchTime = c.mode == GameMode::BATTLE ? 300 : 0;
            state.winColor = f.Seat(1).PawnColor();
            // Rolls so far, a different count of each face for every seat.
            for (int s = 0; s < f.SeatCount(); ++s)
                for (int face = 1; face <= 6; ++face)
                    for (int n = 0; n < (s + face) % 4; ++n)
                        state.diceRecord.Add(f.Seat(s).PawnColor(), face);
            // Seat 1 has finished (its pawns home) and left the turn order.
            Player& done = f.Seat(1);
            // The index of the path's end is read from a pawn, so the same loop works whatever the
            // length of the board's path.
            for (int k = 0; k < 4; ++k)
                f.Place(1, k, done.allPawns[0]->TotalMoveCount);
            done.currentPawns.clear();
            done.isWinner = true;
            done.winPosition = 1;
            // The list is still in seat order here, so entry 1 is seat 1. Every case has at least
            // two seats.
            state.activePlayers.erase(state.activePlayers.begin() + 1);
            state.playerWinners = {&done};
            // The last entry of the shortened list, so it must be worked out after the erase: with
            // four seats three remain and the index is 2.
            state.currentPlayerIndex = int(state.activePlayers.size()) - 1;
            if (c.team) state.groupWinners = {done.PlayerGroup()};
            saved = GameplaySaveData::From(state, c.type);
            // Problem() is empty for a record that can be used, so its text is read only when the
            // check fails.
            ASSERT_FALSE(saved.Problem()) << *saved.Problem();
            EXPECT_EQ(Reread(saved), saved);
        }

        // A new match of the same configuration takes the saved position.
        MatchFixture g(o);
        // This state lists all seats as active and has no winners, so ApplyTo has to rebuild the
        // lists as well as the pawns.
        GameplayState fresh = StateOf(g, c.type);
        Reread(saved).ApplyTo(fresh);
        // Taking a second record from the restored match and comparing it with the first covers
        // every field that the record compares, so the checks below are for what it can't show,
        // such as which objects the pointers name.
        EXPECT_EQ(GameplaySaveData::From(fresh, c.type), saved);
        EXPECT_EQ(fresh.activePlayers.size(), size_t(c.seats - 1));
        ASSERT_EQ(fresh.playerWinners.size(), 1u);
        // The winner has to be the new table's own seat; a pointer kept from the first match would
        // dangle by now.
        EXPECT_EQ(fresh.playerWinners[0], &g.Seat(1));
        EXPECT_EQ(fresh.playTime, 93);
        EXPECT_EQ(fresh.diceRecord, saved.diceRecord);
        EXPECT_EQ(fresh.diceRecord.Rolls(g.Seat(1).PawnColor()), 11) << "faces 1 to 6 seen 2,3,0,1,2,3 times";
        // With two seats the last one is seat 1, which has finished, so seat 0 is looked at
        // instead. With more seats the last is still playing.
        const int last = c.seats == 2 ? 0 : c.seats - 1; // not the finished seat
        EXPECT_EQ(g.Seat(last).PlayerData.PlayerName(), "Seat " + std::to_string(last));
        // Pawns stand on their points, or in their house slots.
        Pawn& onTrack = g.PawnOf(last, 1);
        // The same sum as in the placing loop with k = 1, so the two must change together. For
        // four seats, last is 3 and the index is 21 + 5 + 1 = 27.
        EXPECT_EQ(onTrack.currentPoint.Get(), onTrack.MovePoints[size_t((last * 7 + 5 + 1) % 40)]);
        Pawn& inHouse = g.PawnOf(last, 3);
        EXPECT_TRUE(inHouse.IsDeath);
        EXPECT_EQ(inHouse.currentPoint.Get(), inHouse.DeathPoint.Get());
    }
}

// Options for a two-seat table with no computer player. A save and the match that takes it must be
// built alike, so the tests below share this.
MatchFixture::Options RedYellow() {
    MatchFixture::Options o;
    o.playerCount = 2;
    o.ai = {false, false};
    return o;
}

// Plays two real turns, a capture by RED and a last pawn coming home for YELLOW, and saves at
// once, to show that the record holds the position those moves leave behind.
TEST(SavedMatch, SavedRightAfterACaptureAndAFinish) {
    GameplaySaveData saved;
    {
        MatchFixture f(RedYellow());
        f.Place(0, 0, 10);
        // YELLOW's path runs 26 points apart from RED's on a ring of 52. The result is index 38,
        // and 38 + 26 = 64 is point 12 once round the ring. Adding 52 keeps the left side of %
        // from being negative.
        f.Place(1, 0, (12 - 26 + 52) % 52); // on RED's point 12
        // YELLOW's last pawn in play stands two points short of home.
        for (int k = 1; k < 4; ++k) {
            // Index 56 is home. These pawns are also taken out of currentPawns, which leaves pawn
            // 0 as the only entry, so that its finish empties the list.
            f.Place(1, k, 56);
            std::erase(f.Seat(1).currentPawns, &f.PawnOf(1, k));
        }
        // RED moves 10 + 2 = 12, onto YELLOW's pawn, which is sent back to its house.
        auto capture = f.PlayTurn(0, 2);
        ASSERT_TRUE(capture.ended);
        ASSERT_TRUE(f.PawnOf(1, 0).IsDeath);
        // The captured pawn is put back on the path at 54, so a 2 takes it exactly to 56.
        f.Place(1, 0, 54);
        auto finish = f.PlayTurn(1, 2);
        ASSERT_TRUE(finish.ended);
        ASSERT_TRUE(f.Seat(1).currentPawns.empty());
        GameplayState state = StateOf(f, PlayerType::PVP);
        // The winner's marks and the two lists are filled in by hand, since StateOf counts every
        // seat as active.
        f.Seat(1).isWinner = true;
        f.Seat(1).winPosition = 1;
        state.activePlayers = {&f.Seat(0)};
        state.playerWinners = {&f.Seat(1)};
        saved = Reread(GameplaySaveData::From(state, PlayerType::PVP));
    }
    MatchFixture g(RedYellow());
    GameplayState state = StateOf(g, PlayerType::PVP);
    saved.ApplyTo(state);
    EXPECT_EQ(g.Seat(0).PawnKillCount(), 1);
    EXPECT_EQ(g.PawnOf(0, 0).PointIndex, 12);
    EXPECT_EQ(g.PawnOf(0, 0).currentPoint.Get(), g.PawnOf(0, 0).MovePoints[12]);
    EXPECT_EQ(g.Seat(0).extraTurnCount, saved.allPlayers[0].extraTurnCount);
    // A finished seat must come back with no pawns in play, or it could be given moves again.
    EXPECT_TRUE(g.Seat(1).currentPawns.empty());
    EXPECT_TRUE(g.Seat(1).isWinner);
    EXPECT_EQ(g.PawnOf(1, 0).PointIndex, 56);
    EXPECT_EQ(state.activePlayers, std::vector<Player*>{&g.Seat(0)});
}

// A valid two-seat computer save, as written by this build.
json ValidSave() {
    // The table lives only for this call, and the returned json holds no pointers into it. RED's
    // pawn 0 stands on index 5, which the test of older saves looks for.
    MatchFixture f(RedYellow());
    f.Place(0, 0, 5);
    return json(GameplaySaveData::From(StateOf(f, PlayerType::COMPUTER), PlayerType::COMPUTER));
}

TEST(SavedMatch, AnOlderSaveLoadsWithDefaultsForWhatItLacks) {
    json j = ValidSave();
    j.erase("winColor");
    j.erase("playerGroups");
    j["selectionData"].erase("winAmounts");
    j["allPlayers"][0].erase("notSixDiceCount");
    j["allPlayers"][0]["allPawns"][0].erase("moveCount");
    // A dice record that names only one colour is accepted as long as that colour has its six
    // counts. The key is then removed altogether to test a save without any dice record.
    j["diceRecord"] = {{"RED", {1, 0, 0, 0, 0, 2}}};
    std::string problem;
    ASSERT_TRUE(GameplaySaveData::Read(j, problem)) << problem;
    j.erase("diceRecord");
    auto data = GameplaySaveData::Read(j, problem);
    ASSERT_TRUE(data) << problem;
    EXPECT_EQ(data->winColor, PawnColor::NONE);
    EXPECT_TRUE(data->playerGroups.empty());
    EXPECT_EQ(data->allPlayers[0].notSixDiceCount, 0);
    // The pawn lost its moveCount above, yet its position must still be read.
    EXPECT_EQ(data->allPlayers[0].allPawns[0].pointIndex, 5);
    EXPECT_EQ(data->diceRecord, DiceRecord()) << "a save from before the dice record resumes with none";
}

// The store inside a two-seat match table (whose harness gives the data folder).
class SaveStore : public ::testing::Test {
protected:
    void SetUp() override {
        // ValidSave builds and drops a table of its own, so it runs before this fixture's table is
        // made and the two never exist together.
        good = ValidSave();
        f = std::make_unique<MatchFixture>(RedYellow());
        saves = engine::GameObject::Create("Saves")->AddComponent<GameplaySaveManager>();
        // This callback is static and captures the test object, so TearDown has to clear it before
        // the object goes away.
        GameplaySaveManager::StartMatch = [this](std::shared_ptr<SelectionData> d) { started = d; };
        f->harness().Step();
    }
    void TearDown() override { GameplaySaveManager::StartMatch = nullptr; }

    std::string PathOf(PlayerType t) {
        // Built from the manager's own key, so the tests write to the very file it will look for.
        return *engine::SaveFile::PathFor(GameplaySaveManager::GetDataKey(t));
    }
    // Goes around the manager, which lets a test store text that the manager itself would not
    // write.
    void Write(PlayerType t, const std::string& text) {
        ASSERT_TRUE(engine::AtomicFile::Write(PathOf(t), text));
    }
    int SetAsideCount() {
        int n = 0;
        // Looks only at the top level of the data folder. Each comparison adds 0 or 1 to the
        // count.
        for (auto& e : std::filesystem::directory_iterator(engine::DataPaths::Root()))
            n += e.path().filename().string().find(".bad-") != std::string::npos;
        return n;
    }

    json good;
    std::unique_ptr<MatchFixture> f;
    GameplaySaveManager* saves = nullptr;
    // The configuration last handed to StartMatch; null means that no match was asked for.
    std::shared_ptr<SelectionData> started;
};

TEST_F(SaveStore, UnusableSavesAreSetAsideAndNeverResumed) {
    const std::string text = good.dump();
    struct Case {
        const char* name;
        std::function<std::string()> text;
    };
    // Makes a function that breaks one thing in a fresh copy of the good save, so cases don't
    // affect each other. The edit is captured by value because the function returned outlives this
    // call.
    auto edit = [this](std::function<void(json&)> fn) {
        return [this, fn] {
            json j = good;
            fn(j);
            return j.dump();
        };
    };
    const Case cases[] = {
        {"truncated", [&] { return text.substr(0, text.size() / 2); }},
        {"not JSON", [] { return std::string("\x01\x02 garbage"); }},
        {"a list", [] { return std::string("[1,2,3]"); }},
        {"wrong type", edit([](json& j) { j["playTime"] = "long"; })},
        {"unknown colour", edit([](json& j) { j["allPlayers"][1]["pawnColor"] = "ORANGE"; })},
        {"unknown board", edit([](json& j) { j["selectionData"]["playerCount"] = 7; })},
        {"seat missing", edit([](json& j) { j["allPlayers"].erase(1); })},
        {"pawn off its path", edit([](json& j) { j["allPlayers"][0]["allPawns"][0]["pointIndex"] = 99; })},
        {"next turn out of range", edit([](json& j) { j["currentPlayerIndex"] = 5; })},
        {"another kind's save", edit([](json& j) { j["playerType"] = "PVP"; })},
        {"dice record a number", edit([](json& j) { j["diceRecord"] = 12; })},
        {"dice record short", edit([](json& j) {
             // Two counts where six are needed.
             j["diceRecord"] = {{"RED", {1, 2}}};
         })},
        {"dice record negative", edit([](json& j) {
             j["diceRecord"] = {{"RED", {1, 2, 3, 4, 5, -6}}};
         })},
        {"dice record unknown colour", edit([](json& j) {
             // The six counts are fine here; only the colour name is not known.
             j["diceRecord"] = {{"ORANGE", {0, 0, 0, 0, 0, 1}}};
         })},
    };
    int reports = 0;
    auto sub =
        GameplaySaveManager::OnSaveUnreadable.Subscribe([&](PlayerType, const std::string&) { ++reports; });
    int setAside = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(PlayerType::COMPUTER, c.text());
        // The file is asked for twice, by LoadActive and then by LoadGame. Between them they must
        // give one report and one set-aside file, not two.
        EXPECT_FALSE(saves->LoadActive(PlayerType::COMPUTER));
        saves->LoadGame(PlayerType::COMPUTER);
        EXPECT_FALSE(started) << "a damaged save must not start a match";
        EXPECT_FALSE(std::filesystem::exists(PathOf(PlayerType::COMPUTER))) << "set aside";
        // Earlier set-aside files stay in the folder, so the total grows by one per case. The next
        // check relies on the new value.
        EXPECT_EQ(SetAsideCount(), ++setAside);
        EXPECT_EQ(reports, setAside);
        f->harness().Step(); // set-aside names carry the second; keep them apart
        // More than a whole second, so the second in the next name is sure to differ.
        f->harness().clock().Advance(1.1);
    }
    // The good one still loads.
    Write(PlayerType::COMPUTER, text);
    EXPECT_TRUE(saves->LoadActive(PlayerType::COMPUTER));
}

TEST_F(SaveStore, WritesEachTurnResumesAndDeletes) {
    MatchFixture& f = *this->f;
    // The state points at the fixture's seats, so pawns moved later are part of what gets saved
    // without building it again.
    GameplayState live = StateOf(f, PlayerType::COMPUTER);
    GameplayState restored;
    // Makes the link between the manager and a match. Both functions capture live and restored by
    // reference, so each save reads the state as it is at that moment.
    auto link = [&](PlayerType type) {
        GameplaySaveManager::MatchLink l;
        l.read = [&] { return live; };
        l.write = [&](const GameplayState& s) { restored = s; };
        l.playerType = type;
        return l;
    };

    // An online match is never saved.
    saves->SetGameplayManager(link(PlayerType::ONLINE));
    EXPECT_FALSE(saves->SaveData());
    EXPECT_FALSE(saves->LoadActive(PlayerType::ONLINE));

    saves->SetGameplayManager(link(PlayerType::COMPUTER));
    f.Place(0, 2, 12);
    live.turnRound = 4;
    live.diceRecord.Add(PawnColor::RED, 6);
    live.diceRecord.Add(PawnColor::YELLOW, 3);
    ASSERT_TRUE(saves->SaveData());
    EXPECT_TRUE(saves->LoadActive(PlayerType::COMPUTER));
    // Each player type has its own save, so a computer match doesn't show up as a pass-and-play
    // one.
    EXPECT_FALSE(saves->LoadActive(PlayerType::PVP));

    // A write that dies before it is complete leaves the last save whole.
    f.Place(0, 2, 20);
    // The pawn now stands on 20 while the file still says 12, so the position restored below tells
    // which save survived. The fail point stays set until it is cleared, and left on it would
    // break later writes.
    engine::AtomicFile::SetFailPoint(engine::AtomicFile::FailPoint::BeforeRename);
    EXPECT_FALSE(saves->SaveData());
    engine::AtomicFile::SetFailPoint(engine::AtomicFile::FailPoint::None);

    // Resuming hands the saved configuration to the match start, then restores the position.
    saves->LoadGame(PlayerType::COMPUTER);
    ASSERT_TRUE(started);
    EXPECT_FALSE(started->loadLastGame);
    EXPECT_EQ(started->playerCount, 2);
    EXPECT_TRUE(saves->gameLoadActive);
    // Resuming takes two steps: LoadGame only starts the match and leaves gameLoadActive on, and
    // the position is put back when the new match links itself here, which also turns the flag
    // off.
    saves->SetGameplayManager(link(PlayerType::COMPUTER));
    EXPECT_FALSE(saves->gameLoadActive);
    EXPECT_EQ(restored.turnRound, 4);
    EXPECT_EQ(restored.diceRecord, live.diceRecord);
    // The restore goes through the seat pointers into this same table, moving the pawn from 20
    // back to the saved 12.
    EXPECT_EQ(f.PawnOf(0, 2).PointIndex, 12);

    saves->DeleteData(PlayerType::COMPUTER);
    EXPECT_FALSE(saves->LoadActive(PlayerType::COMPUTER));
    // Deleting must clear the record in memory as well as the stored one.
    EXPECT_FALSE(saves->saveData.HasMatch());
}

} // namespace
