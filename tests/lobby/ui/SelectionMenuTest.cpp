// The lobby and its match set-up popup: the choices offered per kind of match and their limits,
// names for pass-and-play and teams, the entry-fee check, one match per press, the resume offer.
#include "lobby/PlayerDataSetup.h"

#include "lobby/SelectionManager.h"
#include "lobby/ui/GamePlayButton.h"
#include "lobby/ui/LobbyManager.h"
#include "lobby/ui/LobbyScene.h"
#include "lobby/ui/MainMenu.h"
#include "lobby/ui/SelectionEntryFee.h"
#include "lobby/ui/SelectionMenu.h"
#include "lobby/ui/TeamNameHolder.h"
#include "platform/core/Scene.h"
#include "platform/storage/SaveFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toggle.h"
#include "results/GameplaySaveManager.h"
#include "shell/ToastMessage.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Kelvane;
using namespace Kelvane::Lobby;
using engine::GameObject;

namespace {

// Fixture that loads the lobby scene and works it through its buttons and fields. Tests read the
// outcome from the menu's selection record while the set-up is open, and from SelectionManager
// once Play or Resume has handed it over.
class LobbySetup : public ::testing::Test {
protected:
    void SetUp() override {
        // The backend captures this and is not owned by the fixture, so TearDown has to replace
        // it. Otherwise a later toast would write into vectors that no longer exist.
        Common::ToastMessage::SetShowBackend([this](const std::string& text, engine::Color color, float) {
            toasts.push_back(text);
            toastColors.push_back(color);
        });
        engine::SceneManager::Register("TestLobbyScene", BuildLobbyScene);
        GameObject::Create("Flow")->AddComponent<SelectionManager>();
        // Tests read this pointer after the lobby scene has loaded, so the object must outlive
        // that scene change.
        saves = GameObject::Create("Saves")->AddComponent<GamePlay::GameplaySaveManager>();
        engine::SceneManager::LoadScene("TestLobbyScene");
        // The scene gets two frames to start before the two Instance pointers are read.
        h.Step(2);
        lobby = LobbyManager::Instance;
        menu = SelectionMenu::Instance;
        // A fatal failure in SetUp makes GoogleTest skip the test body, which is why the tests use
        // both pointers unchecked.
        ASSERT_TRUE(lobby && menu);
        // Stop at the hand-over: the board scenes are not part of these tests.
        started.clear();
    }
    void TearDown() override { Common::ToastMessage::SetShowBackend({}); }

    // Opens the set-up from the lobby's play button of that kind.
    void Open(PlayerType type) {
        // If no button matches the type, nothing is pressed and no error is raised here; the
        // failure shows up in the checks that follow.
        for (auto& ref : lobby->gamePlayButtons)
            if (ref->playerType == type) ref->button->Press();
        h.Step();
    }
    // The counts come out in the order of the menu's buttons, so comparing with a list checks the
    // order as well as the choice. The activeSelf flag is the button's own and ignores a hidden
    // parent panel.
    std::vector<int> ShownCounts() {
        std::vector<int> out;
        for (auto& b : menu->playerCountButtons)
            if (b->gameObject().activeSelf()) out.push_back(b->ItemInfo.Index);
        return out;
    }
    std::vector<PawnColor> ShownColors() {
        std::vector<PawnColor> out;
        for (auto& b : menu->colorButtons)
            if (b->gameObject().activeSelf()) out.push_back(b->ItemInfo.pawnColor);
        return out;
    }
    // The first button stands for two seats, so PressCount(4) presses entry 2. n must lie between
    // 2 and 6: a smaller value wraps to a huge index in the size_t cast.
    void PressCount(int n) { menu->playerCountButtons[size_t(n - 2)]->Button->Press(); }
    void PressMode(GameMode m) {
        for (auto& b : menu->gameModeButtons)
            if (b->ItemInfo.gameMode == m) b->Button->Press();
    }
    // The tests take 0.2 as greyed out and 1.0 as available.
    float TeamAlpha() { return menu->teamToggleInfo->alpha; }
    // Reads the selection record and not the text fields, so it shows what the match would be
    // given, in the record's own order.
    std::vector<std::pair<PawnColor, std::string>> Players() {
        std::vector<std::pair<PawnColor, std::string>> out;
        for (auto& p : menu->selectionData->selectionPlayers)
            out.emplace_back(p.color, p.name);
        return out;
    }
    std::string Placeholder(SelectionItemUI& f) { return f.InputField->placeholder()->text(); }

    engine::harness::Harness h;
    // Built from h, so h must be declared first: members are constructed in the order of
    // declaration and destroyed in reverse.
    testing_support::PlayerDataSystem data{h};
    GamePlay::GameplaySaveManager* saves = nullptr;
    LobbyManager* lobby = nullptr;
    SelectionMenu* menu = nullptr;
    std::vector<std::shared_ptr<SelectionData>> started;
    std::vector<std::string> toasts;
    std::vector<engine::Color> toastColors;
};

TEST_F(LobbySetup, ChoicesPerKindOfMatchAndTheirLimits) {
    struct Case {
        PlayerType type;
        std::vector<int> counts;
        // An empty list means that the colour panel as a whole must be hidden.
        std::vector<PawnColor> colors;
        bool names;
        bool fee;
    };
    using enum PawnColor;
    const std::vector<PawnColor> four{RED, BLUE, YELLOW, GREEN};
    const Case cases[] = {
        {PlayerType::COMPUTER, {2, 3, 4}, four, false, false},
        {PlayerType::ONLINE, {2, 3, 4}, four, false, true},
        {PlayerType::PVP, {2, 3, 4, 5, 6}, {}, true, false},
    };
    // All three rounds share one menu, so each must close it before the next opens it.
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.type));
        Open(c.type);
        EXPECT_TRUE(menu->IsOpen());
        EXPECT_FALSE(lobby->mainMenu->canvasGroup->interactable) << "the main menu steps aside";
        EXPECT_EQ(ShownCounts(), c.counts);
        EXPECT_EQ(menu->colorSelection->activeSelf(), !c.colors.empty());
        if (!c.colors.empty()) {
            EXPECT_EQ(ShownColors(), c.colors);
        }
        EXPECT_EQ(menu->nameSelection->activeSelf(), c.names);
        EXPECT_EQ(menu->entryFee->gameObject().activeSelf(), c.fee);
        // The previous round left the menu in QUICK, so from the second round on this also shows
        // that opening goes back to CLASSIC.
        EXPECT_EQ(menu->selectionData->playerCount, 2);
        EXPECT_EQ(menu->selectionData->gameMode, GameMode::CLASSIC);

        // Team play only for four or six seats.
        EXPECT_FLOAT_EQ(TeamAlpha(), 0.2f);
        PressCount(4);
        EXPECT_FLOAT_EQ(TeamAlpha(), 1.0f);
        // This needs the four seats chosen above; the toggle must reach the record, not just the
        // screen.
        menu->teamToggle->SetIsOn(true);
        EXPECT_TRUE(menu->selectionData->isTeam);
        PressCount(3);
        EXPECT_FALSE(menu->selectionData->isTeam) << "three seats turn team play off";
        EXPECT_FLOAT_EQ(TeamAlpha(), 0.2f);

        // MINI resets to two seats and RED and never offers five or six.
        if (!c.colors.empty()) menu->colorButtons[2]->Button->Press();
        // The record holds three seats here, and where colours are offered the third one was just
        // pressed, so two seats and RED come from a real reset.
        PressMode(GameMode::MINI);
        EXPECT_EQ(menu->selectionData->playerCount, 2);
        EXPECT_EQ(menu->selectionData->pawnColor, RED);
        EXPECT_EQ(ShownCounts(), (std::vector<int>{2, 3, 4}));
        PressMode(GameMode::QUICK);
        // For pass-and-play this brings back five and six, which MINI had hidden, so the limit
        // lasts no longer than the mode.
        EXPECT_EQ(ShownCounts(), c.counts);

        menu->CloseButton->Press();
        h.Step();
        EXPECT_FALSE(menu->IsOpen());
        EXPECT_TRUE(lobby->mainMenu->canvasGroup->interactable) << "the main menu comes back";
    }
}

TEST_F(LobbySetup, PassAndPlayNamesAndTeams) {
    Open(PlayerType::PVP);
    using enum PawnColor;
    // Two players sit on RED and YELLOW.
    EXPECT_EQ(Players(), (std::vector<std::pair<PawnColor, std::string>>{{RED, "RED"}, {YELLOW, "YELLOW"}}));
    // The name fields are indexed by colour (0 RED, 1 BLUE, 2 YELLOW), while the placeholders
    // number the occupied seats. With two players the YELLOW field is entry 2 but asks for player
    // 2, not 3.
    SelectionItemUI& red = *menu->playerNameInputFields[0];
    SelectionItemUI& yellow = *menu->playerNameInputFields[2];
    EXPECT_EQ(Placeholder(red), "Enter Player Name 1");
    EXPECT_EQ(Placeholder(yellow), "Enter Player Name 2");
    EXPECT_FALSE(menu->playerNameInputFields[1]->gameObject().activeSelf()) << "BLUE has no seat";

    PressCount(3);
    // BLUE is put between the other two, so YELLOW moves from entry 1 to entry 2: the record
    // follows colour order, not the order of joining.
    EXPECT_EQ(Players(), (std::vector<std::pair<PawnColor, std::string>>{
                             {RED, "RED"}, {BLUE, "BLUE"}, {YELLOW, "YELLOW"}}));
    red.InputField->SetText("Asha");
    menu->playerNameInputFields[1]->InputField->SetText("Ravi the Great One");
    EXPECT_EQ(Players()[0].second, "Asha");
    EXPECT_EQ(Players()[1].second, "Ravi the G") << "a name stops at ten characters";
    red.InputField->SetText("");
    EXPECT_EQ(Players()[0].second, "") << "an emptied field gives an empty name (the match names the seat)";

    // Four seats in teams: the name panel gives way to the team panel, each pair one team.
    PressCount(4);
    // The four seats must be chosen first, since three seats switch team play off.
    menu->teamToggle->SetIsOn(true);
    EXPECT_FALSE(menu->nameSelection->activeSelf());
    TeamNameHolder& teams = *menu->teamNameHolder;
    EXPECT_TRUE(teams.gameObject().activeSelf());
    EXPECT_FALSE(teams.thirdPair->activeSelf());
    // Collects the visible team fields in panel order, where two neighbours form one team: RED
    // with YELLOW, then BLUE with GREEN.
    std::vector<PawnColor> order;
    for (auto& f : teams.playerNameInputFields)
        if (f->gameObject().activeSelf()) order.push_back(f->ItemInfo.pawnColor);
    EXPECT_EQ(order, (std::vector<PawnColor>{RED, YELLOW, BLUE, GREEN})) << "diagonal partners share a team";
    teams.playerNameInputFields[1]->InputField->SetText("Mira");
    // Field 1 of the team panel is YELLOW, yet the name lands in entry 2 of the record. Names are
    // matched by colour, as the two lists are ordered differently.
    EXPECT_EQ(Players()[2], (std::pair<PawnColor, std::string>{YELLOW, "Mira"}));

    PressCount(6);
    menu->teamToggle->SetIsOn(true);
    EXPECT_TRUE(teams.thirdPair->activeSelf());

    // Play hands the record to the lobby, which keeps it for the board scene.
    menu->PlayButton->Press();
    auto chosen = SelectionManager::GetSelectionData();
    ASSERT_TRUE(chosen);
    EXPECT_TRUE(chosen->isTeam);
    EXPECT_EQ(chosen->playerType, PlayerType::PVP);
    EXPECT_EQ(chosen->selectionPlayers.size(), 6u);
}

TEST_F(LobbySetup, EntryFeeCheckWhenCoinsAreShortAndEnough) {
    // Prize lists by seats and teams.
    EXPECT_EQ(SelectionEntryFee::GetWinnerAmountList(2, 1000, false), (std::vector<int>{950, 0}));
    // The second argument is the whole pot. Of 10000, the places get 60, 25 and 10 percent,
    // together 9500.
    EXPECT_EQ(SelectionEntryFee::GetWinnerAmountList(4, 10000, false), (std::vector<int>{6000, 2500, 1000}));
    EXPECT_EQ(SelectionEntryFee::GetWinnerAmountList(6, 60000, true), (std::vector<int>{21000, 6000, 0}));
    // Five seats cannot be split into pairs, so the answer is an empty list.
    EXPECT_TRUE(SelectionEntryFee::GetWinnerAmountList(5, 5000, true).empty());

    const int coins = data.roster->GetCurrency(CurrencyType::COIN);
    // Leaves exactly 499 coins, one short of the lowest fee of 500. The roster must start with at
    // least 499, or the amount taken would be negative.
    data.roster->SubCurrency(CurrencyType::COIN, coins - 499);
    Open(PlayerType::ONLINE);
    SelectionEntryFee& fee = *menu->entryFee;
    EXPECT_FALSE(fee.IsEnoughCoins());
    EXPECT_FALSE(menu->PlayButton->interactable());
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back(), "Not Enough Coins");
    EXPECT_FLOAT_EQ(toastColors.back().g, 0.92156863f) << "the stepper's warning is yellow";
    // The Play button is disabled at this point, so the handler is called directly to reach its
    // own coin check.
    menu->OnGamePlay(false);
    EXPECT_EQ(toastColors.back().g, 0.0f) << "Play refuses in red";
    menu->CloseButton->Press();

    // 499 + 1 = 500, exactly the fee: a balance equal to the fee is enough.
    data.roster->AddCurrency(CurrencyType::COIN, 1);
    Open(PlayerType::ONLINE);
    // Cleared after opening, so the check for no toasts below covers the change of seats and not
    // the opening itself.
    toasts.clear();
    EXPECT_TRUE(fee.IsEnoughCoins());
    EXPECT_TRUE(menu->PlayButton->interactable());
    PressCount(4);
    // Four seats at 500 make a pot of 2000: 60, 25 and 10 percent give 1200, 500 and 200. The
    // record has an entry for the last place too, which wins 0.
    EXPECT_EQ(menu->selectionData->winAmounts, (std::vector<int>{1200, 500, 200, 0}));
    EXPECT_TRUE(toasts.empty());
    fee.plusButton->Press();
    EXPECT_FALSE(fee.IsEnoughCoins()) << "1000 is more than 500";
    EXPECT_EQ(toasts.size(), 1u);
    EXPECT_FALSE(menu->PlayButton->interactable());
    fee.minusButton->Press();
    fee.minusButton->Press(); // stays on the first step
    EXPECT_EQ(fee.currentEntryFree, 500);
    EXPECT_TRUE(menu->PlayButton->interactable());
    menu->teamToggle->SetIsOn(true);
    // The pot is still 2000, but in teams the first entry is 45 percent of it, 900, and the others
    // get nothing.
    EXPECT_EQ(menu->selectionData->winAmounts, (std::vector<int>{900, 0, 0, 0}));
    EXPECT_EQ(menu->selectionData->entryFeeAmount, 500);
}

TEST_F(LobbySetup, OnePressStartsOneMatchAndASavedMatchIsOfferedForResuming) {
    std::vector<std::shared_ptr<SelectionData>> handed;
    Open(PlayerType::COMPUTER);
    EXPECT_FALSE(menu->lastPlayButton->gameObject().activeSelf()) << "nothing saved yet";
    // Takes the place of the usual hand-over, so the presses below are counted here.
    menu->onPlayButtonClickedAction = [&](std::shared_ptr<SelectionData> d) { handed.push_back(d); };
    PressCount(4);
    menu->colorButtons[3]->Button->Press();
    menu->PlayButton->Press();
    // No frame passes between the two presses, so the guard against a double start has to work
    // within a single frame.
    menu->PlayButton->Press();
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0]->playerCount, 4);
    EXPECT_EQ(handed[0]->pawnColor, PawnColor::GREEN);
    menu->Hide();

    // A saved computer match: the lobby offers it, and Resume starts the saved configuration.
    nlohmann::json save = nlohmann::json::object();
    {
        GamePlay::GameplaySaveData d;
        d.playerType = PlayerType::COMPUTER;
        // Three seats and BLUE differ from the four seats and GREEN played above and from the two
        // seats pressed below, so the final checks can pass only with the saved values.
        d.selectionData = SelectionData(3, PawnColor::BLUE);
        for (int i = 0; i < 3; ++i) {
            GamePlay::GameplayPlayerData p;
            p.playerIndex = i;
            p.pawnColor = kAllPawnColors[i];
            for (int k = 0; k < 4; ++k)
                p.allPawns.push_back({true, -1, 0, 56, k, p.pawnColor});
            d.allPlayers.push_back(p);
            d.activePlayersIndex.push_back(i);
        }
        save = d;
    }
    ASSERT_TRUE(
        engine::SaveFile::Save(GamePlay::GameplaySaveManager::GetDataKey(PlayerType::COMPUTER), save));
    // The save was written without the lobby's knowledge; the badges are read after the main menu
    // has been shown again.
    lobby->MainMenuShow(true);
    // Starts false, so a missing badge for this kind fails the test just like a hidden one.
    bool tagged = false;
    for (auto& [type, badge] : lobby->resumeBadges)
        if (type == PlayerType::COMPUTER) tagged = badge->activeSelf();
    EXPECT_TRUE(tagged);
    Open(PlayerType::COMPUTER);
    EXPECT_TRUE(menu->lastPlayButton->gameObject().activeSelf());
    PressCount(2); // the choices made here are dropped by a resume
    menu->lastPlayButton->Press();
    h.Step(2);
    auto chosen = SelectionManager::GetSelectionData();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->playerCount, 3);
    EXPECT_EQ(chosen->pawnColor, PawnColor::BLUE);
    // The record itself does not ask for a load at this point; the pending restore is held by the
    // save manager's gameLoadActive.
    EXPECT_FALSE(chosen->loadLastGame);
    EXPECT_TRUE(saves->gameLoadActive) << "the position is restored once the board is built";
}

} // namespace

TEST_F(LobbySetup, FairDiceAndTheComputersLevelReachTheMatch) {
    Open(PlayerType::COMPUTER);
    EXPECT_TRUE(menu->computerLevelSelection->activeSelf());
    EXPECT_EQ(menu->selectionData->computerLevel, GamePlay::ComputerLevel::NORMAL) << "each opening starts normal";
    menu->computerLevelButtons[2]->Button->Press(); // HARD
    h.Step();
    menu->fairDiceToggle->SetIsOn(true);
    menu->PlayButton->Press();
    auto chosen = SelectionManager::GetSelectionData();
    ASSERT_TRUE(chosen);
    EXPECT_TRUE(chosen->fairDice);
    EXPECT_EQ(chosen->computerLevel, GamePlay::ComputerLevel::HARD);

    // Pass-and-play has no computer to set, but fair dice all the same; a new opening forgets the last.
    menu->Hide();
    h.Step(2);
    Open(PlayerType::PVP);
    EXPECT_FALSE(menu->computerLevelSelection->activeSelf());
    EXPECT_FALSE(menu->fairDiceToggle->isOn());
    // The toggle and the record are separate state, so both are checked for a leftover from the
    // previous match.
    EXPECT_FALSE(menu->selectionData->fairDice);
}
