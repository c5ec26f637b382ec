/*
 * Shows the menu that ends a match and checks its title, its ranking, the prize, the buttons and
 * the dice view. Seat and Match build the input, Show hands it to the menu with the seats in
 * finishing order, and the checks read the widgets after the harness has let time pass. Prizes go
 * to the balance during Show, while the header, the flying coins and the buttons follow later, so
 * the waiting times matter. One menu serves a whole test, and a test that shows it again may clear
 * it with SetActive(false) in between.
 */
#include "results/GameOverMenu.h"

#include "economy/CurrencyUI.h"
#include "lobby/PlayerDataSetup.h"
#include "platform/testing/HarnessPresentation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "results/GameOverDiceChart.h"
#include "results/GameOverProfile.h"
#include "results/GameOverTeamProfile.h"
#include "rewards/CoinSpawnSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Kelvane;
using namespace Kelvane::GamePlay;

namespace {

// Outside PVP the tests mark the local player by passing false for ai. Kills matter only where a
// battle match adds them up by team.
PlayerData Seat(const std::string& name, PawnColor color, bool ai, PlayerGroup group = PlayerGroup::NONE,
                int kills = 0) {
    PlayerData d;
    d.SetPlayerName(name);
    d.pawnColor = color;
    d.AI = ai;
    d.playerGroup = group;
    d.pawnKillCount = kills;
    return d;
}

// Every match is made with RED as its colour and no prizes set; tests that need winAmounts fill
// them in before Show.
std::shared_ptr<SelectionData> Match(PlayerType type, int seats, bool team = false,
                                     GameMode mode = GameMode::CLASSIC) {
    auto data = std::make_shared<SelectionData>(seats, PawnColor::RED);
    data->playerType = type;
    data->isTeam = team;
    data->gameMode = mode;
    return data;
}

// The order of the members counts: roster is built from h, so h must be declared first, and it is
// also destroyed last.
struct GameOver : ::testing::Test {
    engine::harness::Harness h;
    testing_support::PlayerDataSystem roster{h};
    GameOverMenu* menu = nullptr;
    // One entry per accepted press, in order: false for the lobby button and true for playing
    // again.
    std::vector<bool> clicks;

    void SetUp() override {
        engine::harness::AttachPresentation(h);
        menu = GameOverMenu::Create();
        h.Step();
    }
    // Leaves out the dice record; tests that need one call the menu itself or set the record
    // first.
    void Show(const std::vector<PlayerData>& seats, bool win, std::shared_ptr<SelectionData> data) {
        menu->Show(
            seats, [this](bool again) { clicks.push_back(again); }, win, std::move(data));
    }
    GameOverProfile& Row(int i) { return *menu->m_GameOverProfiles[size_t(i)].Get(); }
    GameOverTeamProfile& Block(int i) { return *menu->m_GameOverTeamProfiles[size_t(i)].Get(); }
    std::string Title() { return menu->winAndLoseText->text(); }
    // The stored balance, not the number in the menu's header, which lags behind it while coins
    // fly.
    int Coins() { return roster.roster->GetCurrency(CurrencyType::COIN); }
};

TEST_F(GameOver, TheTitleNamesTheWinnerOrTheLocalResult) {
    struct Case {
        PlayerType type;
        bool team, win;
        std::vector<PlayerData> seats;
        const char* title;
    };
    // Against the computer the title follows the win flag. In PVP it names the colour of the first
    // seat, BLUE here and not "Ann", and in a team match the group of the first seat. With no
    // seats there is nobody to name, so it falls back to "YOU WIN".
    const Case cases[] = {
        {PlayerType::COMPUTER,
         false,
         true,
         {Seat("YOU", PawnColor::RED, false), Seat("BLUE", PawnColor::BLUE, true)},
         "YOU WIN"},
        {PlayerType::COMPUTER,
         false,
         false,
         {Seat("BLUE", PawnColor::BLUE, true), Seat("YOU", PawnColor::RED, false)},
         "YOU LOSE"},
        {PlayerType::PVP,
         false,
         true,
         {Seat("Ann", PawnColor::BLUE, false), Seat("Bo", PawnColor::RED, false)},
         "BLUE WIN"},
        {PlayerType::ONLINE,
         true,
         false,
         {Seat("a", PawnColor::BLUE, true, PlayerGroup::TEAM_B),
          Seat("b", PawnColor::GREEN, true, PlayerGroup::TEAM_B),
          Seat("c", PawnColor::RED, false, PlayerGroup::TEAM_A),
          Seat("d", PawnColor::YELLOW, true, PlayerGroup::TEAM_A)},
         "TEAM_B WIN"},
        {PlayerType::PVP, false, true, {}, "YOU WIN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Show(c.seats, c.win, Match(c.type, c.team ? 4 : 2, c.team));
        EXPECT_EQ(Title(), c.title);
        h.RunFor(0.5);
        // The trigger follows the win flag and not the title: "TEAM_B WIN" is shown to a player
        // who lost, so it plays ShowLose.
        EXPECT_EQ(menu->lastTrigger, c.win ? "ShowWin" : "ShowLose");
    }
}

TEST_F(GameOver, RowsShowPlacesAndOnlyTheEntriesThereAre) {
    std::vector<PlayerData> three = {Seat("YOU", PawnColor::RED, false), Seat("BLUE", PawnColor::BLUE, true),
                                     Seat("GREEN", PawnColor::GREEN, true)};
    Show(three, true, Match(PlayerType::COMPUTER, 3));
    EXPECT_FLOAT_EQ(menu->WinLosePane->pivot().y, -0.5f);
    EXPECT_TRUE(menu->PlayerList->activeSelf());
    EXPECT_FALSE(menu->teamPlayerList->activeSelf());
    const char* places[] = {"1st", "2nd", "3rd"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Row(i).gameObject().activeSelf());
        EXPECT_EQ(Row(i).positionText->text(), places[i]);
        EXPECT_EQ(Row(i).nameText->text(), three[size_t(i)].PlayerName());
        EXPECT_TRUE(Row(i).trophyImage->gameObject().activeSelf());
        EXPECT_EQ(Row(i).positionText->fontSize(), GameOverProfile::kTrophyPlaceFontSize);
        EXPECT_FALSE(Row(i).HasPrize()); // no prizes outside online play
    }
    // The menu has six rows, and those beyond the last seat must be hidden rather than left blank.
    for (int i = 3; i < 6; ++i)
        EXPECT_FALSE(Row(i).gameObject().activeSelf());

    std::vector<PlayerData> six;
    for (PawnColor c : {PawnColor::RED, PawnColor::BLUE, PawnColor::YELLOW, PawnColor::GREEN,
                        PawnColor::PURPLE, PawnColor::PINK})
        six.push_back(Seat(ToString(c), c, c != PawnColor::RED));
    // Shown straight over the match with three seats, so rows that were hidden a moment ago have
    // to come back.
    Show(six, false, Match(PlayerType::COMPUTER, 6));
    EXPECT_FLOAT_EQ(menu->WinLosePane->pivot().y, 0.25f);
    EXPECT_TRUE(Row(5).gameObject().activeSelf());
    EXPECT_EQ(Row(3).positionText->text(), "4th");
    // Only the first three places have a trophy. From the fourth on the trophy is hidden and the
    // place uses the other font size.
    EXPECT_FALSE(Row(3).trophyImage->gameObject().activeSelf());
    EXPECT_EQ(Row(3).positionText->fontSize(), GameOverProfile::kPlaceFontSize);

    // The pane moves in three steps: 2 or 3 entries, 4 entries, 5 or 6 entries. A count outside 2
    // to 6, here 1, gets the same value as the fullest list.
    const std::pair<int, float> pivots[] = {{2, -0.5f}, {3, -0.5f}, {4, 0.0f},
                                            {5, 0.25f}, {6, 0.25f}, {1, 0.25f}};
    for (auto [count, pivot] : pivots)
        EXPECT_FLOAT_EQ(GameOverMenu::GetPanePivotY(count), pivot) << count;
}

TEST_F(GameOver, AnOnlinePrizeIsPaidOnceToTheLocalSeatAndFliesFromItsRow) {
    auto data = Match(PlayerType::ONLINE, 4);
    // The amounts go by finishing place: 6000 for the first and 2500 for the second. The third and
    // fourth have no entry and so show no prize at all.
    data->winAmounts = {6000, 2500};
    std::vector<PlayerData> ranking = {
        Seat("Ana Lee", PawnColor::BLUE, true), Seat("Me", PawnColor::RED, false),
        Seat("Bo Kim", PawnColor::GREEN, true), Seat("Cy Ray", PawnColor::YELLOW, true)};
    // Read before Show, because Show itself pays the prize.
    const int before = Coins();
    Show(ranking, false, data);
    EXPECT_TRUE(Row(0).HasPrize());
    EXPECT_EQ(Row(0).prizeText->text(), "6000");
    EXPECT_EQ(Row(1).prizeText->text(), "2500");
    // A name is raised only in a row with a prize; in a row without one it stays at 0.
    EXPECT_FLOAT_EQ(Row(1).nameText->transform().localPosition().y, GameOverProfile::kNameRaisedY);
    EXPECT_FALSE(Row(2).HasPrize());
    EXPECT_FALSE(Row(3).HasPrize());
    EXPECT_FLOAT_EQ(Row(3).nameText->transform().localPosition().y, 0);
    // The local seat finished second, so the menu must keep the second row as its own and not the
    // winner's.
    EXPECT_EQ(menu->gameOverProfile.Get(), &Row(1));
    EXPECT_EQ(Coins(), before + 2500); // added at once

    // The coins fly from the second row's coin to the header, which then counts up to the balance.
    CoinSpawnSystem& fly = *menu->coinSpawnSystem.Get();
    // The header's delay, the coins' delay and 0.3 seconds more land in the middle of the flight,
    // where coins can still be counted.
    h.RunFor(GameOverMenu::kHeaderDelay + GameOverMenu::kCoinFlyDelay + 0.3);
    EXPECT_GT(fly.CoinsInFlight(), 0);
    const engine::Vec3 coin = CoinSpawnSystem::CanvasPointOf(Row(1).coinImage->gameObject());
    EXPECT_NEAR(fly.startPosition.x, coin.x, 0.5f);
    EXPECT_NEAR(fly.startPosition.y, coin.y, 0.5f);
    EXPECT_EQ(menu->playerInfo.coins->_amount, before); // still the old balance while they fly
    h.RunFor(2.5);
    EXPECT_EQ(fly.CoinsInFlight(), 0);
    EXPECT_EQ(menu->playerInfo.coins->_amount, before + 2500);
    EXPECT_FLOAT_EQ(menu->playerInfoCanvasGroup->alpha, GameOverMenu::kHeaderPrizeAlpha);

    // Shown again for the same match: nothing more is paid.
    Show(ranking, false, data);
    h.RunFor(3);
    EXPECT_EQ(Coins(), before + 2500);

    // A match against the computer pays nothing, whatever its configuration carries.
    menu->SetActive(false);
    auto offline = Match(PlayerType::COMPUTER, 4);
    offline->winAmounts = {6000, 2500};
    Show({Seat("Me", PawnColor::RED, false), Seat("B", PawnColor::BLUE, true)}, true, offline);
    h.RunFor(3);
    EXPECT_EQ(Coins(), before + 2500);
    // With nothing won the header is never faded in.
    EXPECT_FLOAT_EQ(menu->playerInfoCanvasGroup->alpha, 0);
}

TEST_F(GameOver, TeamBlocksShareTheTeamsPrizeAndCountCapturesInBattle) {
    // Seats of one team stand next to each other, the better team first. Captures are 3 + 4 = 7
    // for team A and 1 + 0 = 1 for team B.
    std::vector<PlayerData> ranking = {
        Seat("Me (A)", PawnColor::RED, false, PlayerGroup::TEAM_A, 3),
        Seat("Jo (A)", PawnColor::YELLOW, true, PlayerGroup::TEAM_A, 4),
        Seat("Al (B)", PawnColor::BLUE, true, PlayerGroup::TEAM_B, 1),
        Seat("Ed (B)", PawnColor::GREEN, true, PlayerGroup::TEAM_B, 0),
    };
    auto data = Match(PlayerType::ONLINE, 4, true);
    // In a team match the prize is not divided: both rows of the first team show 9000, and the
    // local player is paid all of it. An amount of 0 is still an entry, so the other team shows
    // "0" where a missing entry would show no prize.
    data->winAmounts = {9000, 0, 0, 0};
    const int before = Coins();
    Show(ranking, true, data);
    EXPECT_TRUE(menu->teamPlayerList->activeSelf());
    EXPECT_FALSE(menu->PlayerList->activeSelf());
    EXPECT_FALSE(Block(2).gameObject().activeSelf()); // the third team only with six seats
    EXPECT_EQ(Block(0).teamText->text(), "Team (A) ");
    EXPECT_EQ(Block(1).teamText->text(), "Team (B) ");
    EXPECT_EQ(Block(0).positionText->text(), "1st");
    EXPECT_EQ(Block(1).positionText->text(), "2nd");
    // Captures are counted in battle matches only; this one is classic, although its seats have
    // kills.
    EXPECT_FALSE(Block(0).killText->gameObject().activeSelf());
    for (auto& row : Block(0).profiles)
        EXPECT_EQ(row->prizeText->text(), "9000");
    EXPECT_EQ(Block(1).profiles[0]->prizeText->text(), "0");
    EXPECT_EQ(Block(0).profiles[1]->nameText->text(), "Jo (A)");
    EXPECT_EQ(Coins(), before + 9000);

    menu->SetActive(false);
    // Six seats make three teams, so the third block appears. The first team still shows 3 + 4 = 7
    // kills and the third 2 + 2 = 4.
    auto battle = Match(PlayerType::COMPUTER, 6, true, GameMode::BATTLE);
    std::vector<PlayerData> six = ranking;
    six.push_back(Seat("Cy", PawnColor::PURPLE, true, PlayerGroup::TEAM_C, 2));
    six.push_back(Seat("Di", PawnColor::PINK, true, PlayerGroup::TEAM_C, 2));
    Show(six, true, battle);
    EXPECT_TRUE(Block(2).gameObject().activeSelf());
    EXPECT_EQ(Block(0).killText->text(), "Kills - 7");
    EXPECT_EQ(Block(2).killText->text(), "Kills - 4");
    EXPECT_EQ(Block(2).teamText->text(), "Team (C)");
    EXPECT_TRUE(Block(1).killText->gameObject().activeSelf());
    EXPECT_FALSE(Block(0).profiles[0]->HasPrize());
    // A match against the computer adds nothing, so the balance still holds only the 9000 of the
    // online match.
    EXPECT_EQ(Coins(), before + 9000);
}

TEST_F(GameOver, TheButtonsWakeUpOnlyAfterTheRankingHasComeIn) {
    Show({Seat("YOU", PawnColor::RED, false), Seat("BLUE", PawnColor::BLUE, true)}, true,
         Match(PlayerType::COMPUTER, 2));
    h.RunFor(1.0);
    // One button is pressed directly and the other is tapped through the harness, so neither way
    // in may get past the wait.
    menu->m_LobbyButton->Press();
    h.Tap(menu->m_PlayAgainButton->gameObject());
    EXPECT_TRUE(clicks.empty());
    h.RunFor(2.0);
    EXPECT_TRUE(menu->isButtonSetActive);
    EXPECT_TRUE(h.Tap(menu->m_LobbyButton->gameObject()));
    EXPECT_TRUE(h.Tap(menu->m_PlayAgainButton->gameObject()));
    // The two presses made too early are not made up for later: the list holds just these two,
    // lobby first.
    EXPECT_EQ(clicks, (std::vector<bool>{false, true}));

    menu->Hide();
    EXPECT_FALSE(menu->isButtonSetActive);
    // The menu remembers how it was shown, so hiding it after a win plays the win's own trigger.
    EXPECT_EQ(menu->lastTrigger, "HideWin");
    menu->m_LobbyButton->Press();
    // A direct press after Hide adds nothing, so the count stays at 2.
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(GameOver, WithoutAConfigurationOnlyTheEmptyScreenShows) {
    // There is no callback here either, so the buttons must stay asleep. Four seconds are run
    // below, longer than the buttons need in a normal match.
    menu->Show({Seat("YOU", PawnColor::RED, false)}, nullptr, true, nullptr);
    EXPECT_TRUE(menu->canvas->activeSelf());
    EXPECT_FALSE(menu->isShow);
    h.RunFor(4);
    EXPECT_FALSE(menu->isButtonSetActive);
}

TEST_F(GameOver, TheDiceViewShowsEachSeatsHistogramAndSwapsWithTheRanking) {
    // RED rolls six times: three sixes and one each of 1, 2 and 3. BLUE rolls once, and GREEN has
    // no entry in the record at all.
    DiceRecord record;
    for (int face : {6, 6, 1, 3, 6, 2})
        record.Add(PawnColor::RED, face);
    record.Add(PawnColor::BLUE, 4);
    menu->Show(
        {Seat("BLUE", PawnColor::BLUE, true), Seat("YOU", PawnColor::RED, false),
         Seat("GREEN", PawnColor::GREEN, true)},
        [this](bool again) { clicks.push_back(again); }, false, Match(PlayerType::COMPUTER, 3), record);
    engine::ui::Button* dice = menu->m_DiceButton.Get();
    ASSERT_TRUE(dice && dice->gameObject().activeSelf());
    EXPECT_FALSE(menu->diceList->activeSelf());
    EXPECT_TRUE(menu->PlayerList->activeSelf());

    // Rows follow the ranking; a seat that never rolled shows empty bars.
    auto& rows = menu->m_DiceCharts;
    EXPECT_EQ(rows[0]->nameText->text(), "BLUE");
    // A count of one takes the singular, "1 roll", where the next row has "6 rolls".
    EXPECT_EQ(rows[0]->sixesText->text(), "0 sixes in 1 roll");
    EXPECT_EQ(rows[1]->sixesText->text(), "3 sixes in 6 rolls");
    // Faces count from 1 and the arrays from 0, so index 5 is the six. The three sixes fill the
    // bar to its full height, and the single 1 at index 0 gets a third of it.
    EXPECT_EQ(rows[1]->counts[5]->text(), "3");
    EXPECT_FLOAT_EQ(rows[1]->bars[5]->rectTransform().sizeDelta().y, GameOverDiceChart::kBarMaxHeight);
    EXPECT_FLOAT_EQ(rows[1]->bars[0]->rectTransform().sizeDelta().y, GameOverDiceChart::kBarMaxHeight / 3);
    EXPECT_EQ(rows[2]->sixesText->text(), "No rolls");
    // Three seats use three charts, so the fourth is hidden.
    EXPECT_FALSE(rows[3]->gameObject().activeSelf());

    // The toggle waits for the ranking like the other buttons, then swaps the views both ways.
    h.Tap(dice->gameObject());
    EXPECT_FALSE(menu->isDiceShown);
    h.RunFor(3.0);
    EXPECT_TRUE(h.Tap(dice->gameObject()));
    EXPECT_TRUE(menu->isDiceShown);
    EXPECT_TRUE(menu->diceList->activeSelf());
    EXPECT_FALSE(menu->PlayerList->activeSelf());
    h.RunFor(1.0);
    EXPECT_TRUE(h.Tap(dice->gameObject()));
    EXPECT_FALSE(menu->diceList->activeSelf());
    EXPECT_TRUE(menu->PlayerList->activeSelf());
    // Switching views stays inside the menu; the callback hears only the lobby and play again
    // buttons.
    EXPECT_TRUE(clicks.empty());

    // Hidden between matches, the record is forgotten: the next plain Show has no dice button.
    menu->SetActive(false);
    Show({Seat("YOU", PawnColor::RED, false), Seat("BLUE", PawnColor::BLUE, true)}, true,
         Match(PlayerType::COMPUTER, 2));
    EXPECT_FALSE(menu->HasDiceRecord());
    EXPECT_FALSE(dice->gameObject().activeSelf());
    // Without a record the call is ignored, so the ranking cannot be swapped for an empty view.
    menu->ShowDice(true);
    EXPECT_FALSE(menu->isDiceShown);
}

TEST_F(GameOver, TeamMatchesShowTheDiceOfEverySeatAndGetBackToTheTeamBlocks) {
    // A record without rolls is still a record, so the dice view can be opened. It is set before
    // Show, which has no such argument in this fixture.
    menu->SetDiceRecord(DiceRecord{});
    Show({Seat("YOU (A)", PawnColor::RED, false, PlayerGroup::TEAM_A),
          Seat("GREEN (A)", PawnColor::GREEN, true, PlayerGroup::TEAM_A),
          Seat("BLUE (B)", PawnColor::BLUE, true, PlayerGroup::TEAM_B),
          Seat("PINK (B)", PawnColor::PINK, true, PlayerGroup::TEAM_B)},
         true, Match(PlayerType::COMPUTER, 4, true));
    menu->ShowDice(true);
    EXPECT_FALSE(menu->teamPlayerList->activeSelf());
    // The charts go by seat and not by team, so four of them are needed for the two teams.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(menu->m_DiceCharts[size_t(i)]->gameObject().activeSelf()) << i;
    menu->ShowDice(false);
    // Going back must restore the list that was on show before. Turning on PlayerList here would
    // put the single ranking in a team match.
    EXPECT_TRUE(menu->teamPlayerList->activeSelf());
    EXPECT_FALSE(menu->PlayerList->activeSelf());
}

} // namespace
