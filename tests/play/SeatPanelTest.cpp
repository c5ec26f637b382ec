// The seat panel, its dice and board label, the nearest-pawn touch and the connection watch.
#include "PlayFixture.h"

#include "match/GameplayHelper.h"
#include "match/Pawn.h"
#include "match/Player.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/testing/Harness.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteRenderer.h"
#include "play/BoardInfo.h"
#include "play/BoardManager.h"
#include "play/Dice.h"
#include "play/Dice3D.h"
#include "play/MatchRunner.h"
#include "play/PawnHouse.h"
#include "play/PawnPicker.h"
#include "play/PlayerUI.h"
#include "shell/ConfirmationMenu.h"
#include "shell/ToastMessage.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Kelvane;
using namespace Kelvane::GamePlay;
using Kelvane::Common::ConfirmationMenu;

namespace {

// Passes the time still left to each Advance and loops until the clock reaches the end, so it does
// not depend on one call covering the whole span.
void RunFor(engine::harness::Harness& h, double seconds) {
    const double end = engine::Time::timeAsDouble() + seconds;
    while (engine::Time::timeAsDouble() < end)
        MatchRunner::Advance(h, end - engine::Time::timeAsDouble());
}

struct Panel {
    PlayerUI* ui;
    Dice3D* tumble;
};

// Wires by hand the parts a panel needs to roll: Panel holds Holder, which holds Dice, which holds
// Dice3D. The tests create the harness before calling this and step it once afterwards, before
// they use the panel.
Panel MakePanel() {
    engine::GameObject* g = engine::GameObject::Create("Panel");
    engine::GameObject* content = engine::GameObject::Create("Holder", g);
    engine::GameObject* diceObject = engine::GameObject::Create("Dice", content);
    engine::GameObject* tumbleObject = engine::GameObject::Create("Dice3D", diceObject);
    auto* ui = g->AddComponent<PlayerUI>();
    ui->m_Holder = &content->transform();
    ui->m_DiceTransform = &diceObject->transform();
    ui->dice = diceObject->AddComponent<Dice>();
    auto* tumble = tumbleObject->AddComponent<Dice3D>();
    ui->dice->diceHolder = tumble;
    return {ui, tumble};
}

} // namespace

TEST(DiceView, LandsOnTheChosenNumberAfterItsTumbles) {
    struct Case {
        int number, extraTumbles;
        double seconds; // tumbles of 0.1 s and a 0.1 s settle
    };
    // Drawn, the dice tumbles; with nothing drawn it lands in one call: the same time, the same end.
    for (const bool drawsNothing : {false, true}) {
        engine::harness::Harness h;
        h.world().SetDrawsNothing(drawsNothing);
        Panel p = MakePanel();
        h.Step();
        // The time is one tumble more than the extra ones, plus the settle. For the 6 with 3 extra
        // tumbles that is 4 * 0.1 + 0.1 = 0.5 s; for the 4 with none it is 0.1 + 0.1 = 0.2 s.
        for (const Case& c : {Case{4, 0, 0.2}, Case{6, 3, 0.5}, Case{1, 2, 0.4}}) {
            SCOPED_TRACE(::testing::Message() << c.number << (drawsNothing ? " nothing drawn" : " drawn"));
            int done = 0;
            // Stays negative if the callback does not run, which the check of the time below then
            // catches.
            double at = -1;
            const double start = engine::Time::timeAsDouble();
            // Gives the face a rotation of its own, stored at number - 1: the 6 uses slot 5 and 60
            // degrees. The angle checked at the end then proves that the dice came to rest on that
            // face, not merely that it reports the number.
            p.tumble->rotations[size_t(c.number - 1)] = {0, 0, float(10 * c.number)};
            // The checks inside the callback matter as much as those after it: whoever is told of
            // the landing must already find the dice at rest and showing its final face.
            p.tumble->DiceRolling(c.number, c.extraTumbles, [&] {
                ++done;
                at = engine::Time::timeAsDouble() - start;
                EXPECT_FALSE(p.tumble->Rolling());
                EXPECT_EQ(p.tumble->ShownFace(), c.number);
            });
            EXPECT_TRUE(p.tumble->Rolling());
            RunFor(h, 1.0);
            EXPECT_EQ(done, 1);
            EXPECT_NEAR(at, c.seconds, 0.01);
            EXPECT_EQ(p.tumble->ShownFace(), c.number);
            EXPECT_FALSE(p.tumble->Rolling());
            const engine::Transform& t = p.tumble->transform();
            EXPECT_NEAR(t.localScale().x, 1.0f, 1e-4f);
            EXPECT_NEAR(t.localEulerAngles().z, float(10 * c.number), 1e-3f);
        }
        // A computer seat's panel reports its number once, after the tumbles and the landing, with
        // the dice at rest at its own size.
        std::vector<std::pair<int, double>> reported;
        const double start = engine::Time::timeAsDouble();
        // No tap is needed here because the third argument is false, and the fourth fixes the
        // number at 3. The first argument is 2 and the time expected below holds three tumbles,
        // the same "extra plus one" as in the cases above.
        p.ui->GetDiceNumber(
            2,
            [&](int n, bool) {
                reported.emplace_back(n, engine::Time::timeAsDouble() - start);
                EXPECT_NEAR(p.ui->m_DiceTransform->localScale().x, 1.0f, 1e-4f);
            },
            false, 3, nullptr, 0);
        RunFor(h, 2.0);
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_EQ(reported[0].first, 3);
        EXPECT_NEAR(reported[0].second,
                    3 * Dice3D::kTumbleSeconds + Dice3D::kSettleSeconds + PlayerUI::kLandSeconds, 0.01);
        EXPECT_EQ(p.ui->dice->LastNumber(), 3);
        EXPECT_EQ(p.tumble->ShownFace(), 3);
        EXPECT_FALSE(p.tumble->Rolling());
    }
}

TEST(SeatPanel, AHumanRollWaitsForATapAndReportsOnce) {
    engine::harness::Harness h;
    Panel p = MakePanel();
    h.Step();
    std::vector<std::pair<int, bool>> reported;
    int started = 0;
    // The third argument makes the seat wait for a tap. The roll then has to report the 4 asked
    // for, with timeEnd false because a tap and not the clock set it off, and call the start
    // callback once despite the two touches.
    p.ui->GetDiceNumber(
        1, [&](int n, bool timeEnd) { reported.emplace_back(n, timeEnd); }, true, 4, [&] { ++started; }, 0);
    EXPECT_TRUE(p.ui->Waiting());
    EXPECT_TRUE(p.ui->dice->HandActive());
    RunFor(h, 3);
    EXPECT_TRUE(reported.empty()) << "no roll without a tap";
    p.ui->Touch();
    p.ui->Touch(); // a second tap while rolling does nothing
    EXPECT_FALSE(p.ui->Waiting());
    RunFor(h, 2);
    EXPECT_EQ(reported, (std::vector<std::pair<int, bool>>{{4, false}}));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(p.ui->dice->LastNumber(), 4);

    // A computer seat rolls by itself at once; a tap while it is not waiting does nothing.
    reported.clear();
    // With 0 as the number no particular face is asked for, so the checks below can only hold the
    // result to the range 1 to 6.
    p.ui->GetDiceNumber(
        0, [&](int n, bool) { reported.emplace_back(n, false); }, false, 0, nullptr, 0);
    EXPECT_FALSE(p.ui->Waiting());
    // The roll is already under way, so this call must not begin another; a second roll would show
    // up as a second entry in reported.
    p.ui->StartDiceRolling();
    RunFor(h, 2);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_GE(reported[0].first, 1);
    EXPECT_LE(reported[0].first, 6);
}

TEST(SeatPanel, TheTurnHandOverEndsTheSameDrawnOrNot) {
    // Every turn switches each panel's input: the panels switched off again and again (and set up
    // anew between matches) must end like the drawn ones, small and dimmed, large and bright.
    enum Step { On, Off, Roll, Restyle };
    struct Expect {
        float scale;
        bool dimmed;
    };
    // Off comes twice in a row both at the start and after the roll, so switching off a panel that
    // is already off is covered. Restyle falls between two Offs, so a panel set up anew while
    // dimmed must end dimmed again.
    const std::vector<Step> steps{Off, Off, On, Roll, Off, Off, Restyle, Off, On, Off};
    // Indexed by drawsNothing: slot 0 collects the drawn run and slot 1 the run with nothing
    // drawn.
    std::vector<std::vector<Expect>> seen(2);
    for (const bool drawsNothing : {false, true}) {
        engine::harness::Harness h;
        h.world().SetDrawsNothing(drawsNothing);
        Panel p = MakePanel();
        // The shade over the dice, added by hand because MakePanel leaves it out; its alpha is
        // what the dimming is read from below.
        auto* dark =
            engine::GameObject::Create("Dark", &p.ui->dice->gameObject())->AddComponent<engine::ui::Image>();
        p.ui->dice->darkRenderer = dark;
        h.Step();
        int reports = 0;
        for (const Step step : steps) {
            switch (step) {
            case On:
            case Off:
                p.ui->SetInputActive(step == On);
                break;
            case Roll:
                p.ui->GetDiceNumber(
                    1, [&](int, bool) { ++reports; }, false, 5, nullptr, 0);
                break;
            case Restyle:
                p.ui->dice->Setup({}, {});
                p.ui->DiceRestyled();
                break;
            }
            // Long enough for a drawn transition or roll to finish, so the two runs are compared
            // by where each step ends and not by how it gets there.
            RunFor(h, 2.0);
            const bool dimmed = p.ui->dice->Dimmed();
            // Ties the flag to the picture: a dimmed dice has its shade at kDimAlpha, a bright one
            // has it fully clear.
            EXPECT_NEAR(dark->color().a, dimmed ? Dice::kDimAlpha : 0.0f, 1e-3f);
            seen[drawsNothing].push_back({p.ui->m_DiceTransform->localScale().x, dimmed});
        }
        EXPECT_EQ(reports, 1);
    }
    ASSERT_EQ(seen[0].size(), seen[1].size());
    for (size_t i = 0; i < seen[0].size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(seen[0][i].scale, seen[1][i].scale, 1e-3f);
        EXPECT_EQ(seen[0][i].dimmed, seen[1][i].dimmed);
    }
    // The loop above only shows that both runs agree, which they could also do on a wrong state.
    // The last step is Off, so the end is pinned here to the small, dimmed panel.
    EXPECT_NEAR(seen[1].back().scale, PlayerUI::kInputScaleFrom, 1e-3f);
    EXPECT_TRUE(seen[1].back().dimmed);
}

TEST(SeatPanel, TheBoardFindsEachPlacesPanelWhateverTheListBecomes) {
    // The board remembers where it found a place's panel; a list reordered or shortened since must
    // still give the panel of that place, or none.
    engine::harness::Harness h;
    auto* board = engine::GameObject::Create("Board")->AddComponent<BoardManager>();
    for (PlayerPosition place : {PlayerPosition::BOTTOM_LEFT, PlayerPosition::TOP_LEFT,
                                 PlayerPosition::TOP_RIGHT, PlayerPosition::BOTTOM_RIGHT}) {
        Panel p = MakePanel();
        p.ui->playerPosition = place;
        board->PlayerUIList.push_back(p.ui);
    }
    h.Step();
    // Looks up each panel still in the list by its own place. Passing false only asks for the
    // panel; the call with true further down also switches it on and the others off.
    auto expectEachFound = [&] {
        for (PlayerUI* ui : board->PlayerUIList)
            EXPECT_EQ(board->GetPlayerUI(ui->playerPosition, false), ui);
    };
    expectEachFound();
    std::reverse(board->PlayerUIList.begin(), board->PlayerUIList.end());
    expectEachFound();
    // After the reversal the list runs from BOTTOM_RIGHT to BOTTOM_LEFT, so BOTTOM_LEFT goes. It
    // stood at index 3, which lies past the end of the three panels left, so a remembered index
    // must be checked against the list before use.
    const PlayerPosition gone = board->PlayerUIList.back()->playerPosition;
    board->PlayerUIList.pop_back();
    expectEachFound();
    EXPECT_EQ(board->GetPlayerUI(gone, false), nullptr);
    // No panel was given this place, so the answer is null, as it is for the place just removed.
    EXPECT_EQ(board->GetPlayerUI(PlayerPosition::NONE, false), nullptr);
    // Asked for a roll, the place's panel is the only one switched on.
    PlayerUI* rolling = board->GetPlayerUI(board->PlayerUIList[1]->playerPosition, true);
    for (PlayerUI* ui : board->PlayerUIList)
        EXPECT_EQ(ui->dice->Dimmed(), ui != rolling);
}

TEST(SeatPanel, AYardPulsesWhenDrawnAgainAfterSwitchesWithNothingDrawn) {
    // With nothing drawn the board stops switching yards once they are all dark; the first switch
    // drawn again must still start the pulse of the colour to roll, and stop it at the next.
    engine::harness::Harness h;
    auto* board = engine::GameObject::Create("Board")->AddComponent<BoardManager>();
    for (PawnColor colour : {PawnColor::RED, PawnColor::GREEN, PawnColor::BLUE}) {
        auto* house = engine::GameObject::Create("House")->AddComponent<PawnHouse>();
        house->PawnColor = colour;
        house->Background = engine::GameObject::Create("Glow", &house->gameObject())
                                ->AddComponent<engine::ui::SpriteRenderer>();
        // Each yard starts partly lit, so the dark state expected first has to be brought about by
        // the board and cannot simply be the initial one.
        house->Background->SetAlpha(0.4f);
        board->PawnHouses.push_back(house);
    }
    h.Step();
    // Checks that only the given colour glows. No yard has the colour NONE, so passing it means
    // that all of them must be dark. The short run comes first because a pulse needs time to rise
    // above 0.05, while a dark yard must stay at exactly 0 throughout.
    auto expectGlow = [&](PawnColor glowing) {
        RunFor(h, 0.25);
        for (PawnHouse* house : board->PawnHouses) {
            SCOPED_TRACE(int(house->PawnColor));
            const float alpha = house->Background->color().a;
            if (house->PawnColor == glowing) {
                EXPECT_GT(alpha, 0.05f);
                EXPECT_FALSE(house->Dark());
            } else {
                EXPECT_EQ(alpha, 0.0f);
                EXPECT_TRUE(house->Dark());
            }
        }
    };
    h.world().SetDrawsNothing(true);
    // Each colour is switched on and off with nothing drawn, and the yards must stay dark even
    // while one is switched on. This leaves the board in the state where it may skip work, ready
    // for the drawn switch that follows.
    for (PawnColor colour : {PawnColor::RED, PawnColor::GREEN, PawnColor::BLUE}) {
        board->SetActivePawnHouse(colour, true);
        expectGlow(PawnColor::NONE);
        board->SetActivePawnHouse(colour, false);
    }
    h.world().SetDrawsNothing(false);
    board->SetActivePawnHouse(PawnColor::GREEN, true);
    expectGlow(PawnColor::GREEN);
    // Left pulsing when nothing is drawn any more: the next switch there still stops it.
    h.world().SetDrawsNothing(true);
    board->SetActivePawnHouse(PawnColor::GREEN, false);
    expectGlow(PawnColor::NONE);
    // Blue is switched on while nothing is drawn and then once more when drawing is back. The
    // second call repeats the same colour and value, so it must not be dismissed as no change, or
    // the pulse would not start.
    board->SetActivePawnHouse(PawnColor::BLUE, true);
    h.world().SetDrawsNothing(false);
    board->SetActivePawnHouse(PawnColor::BLUE, true);
    expectGlow(PawnColor::BLUE);
    board->SetActivePawnHouse(PawnColor::BLUE, false);
    expectGlow(PawnColor::NONE);
}

TEST(SeatPanel, AnOnlineTurnLeftAloneRollsByItselfAndThenPlaysOnItsOwn) {
    engine::harness::Harness h;
    Panel p = MakePanel();
    h.Step();
    std::vector<std::pair<int, bool>> reported;
    double at = -1;
    const double start = engine::Time::timeAsDouble();
    // The last argument is the time allowed for the tap, 15 s. Nobody touches the panel, so it
    // rolls the 5 by itself and reports it with timeEnd true.
    p.ui->GetDiceNumber(
        0,
        [&](int n, bool timeEnd) {
            reported.emplace_back(n, timeEnd);
            at = engine::Time::timeAsDouble() - start;
        },
        true, 5, nullptr, 15);
    RunFor(h, 20);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], std::make_pair(5, true));
    // The 15 s of waiting plus about 0.2 s of rolling, as in the dice case without extra tumbles.
    // The tolerance is far wider than there, since the moment the wait runs out is less exact.
    EXPECT_NEAR(at, 15.2, 0.35);
    // Running out of time also hands the seat over to automatic play, until the next touch.
    EXPECT_TRUE(p.ui->botActive);
    // A touch takes the seat back: the icon goes and the next report is not a timeout.
    p.ui->Touch();
    EXPECT_FALSE(p.ui->botActive);
}

TEST(BoardLabel, TextsOfProgressPlaceAndTeam) {
    struct Case {
        float percent;
        const char* text;
    };
    // Zero and below give a bare "0%" without a decimal, while larger values keep one: 57.14
    // becomes "57.1%" and 100 becomes "100.0%". From a thousand on the digits are grouped, and
    // nothing is capped at 100.
    for (const Case& c : {Case{0, "0%"}, Case{-3, "0%"}, Case{57.14f, "57.1%"}, Case{100, "100.0%"},
                          Case{12345.6f, "12,345.6%"}})
        EXPECT_EQ(BoardInfo::PercentText(c.percent), c.text) << c.percent;
}

TEST(BoardTouch, ATapPicksTheNearestSelectablePawnWithinReach) {
    engine::harness::Harness h;
    std::vector<Pawn*> pawns;
    for (float x : {0.0f, 0.6f, 3.0f}) {
        engine::GameObject* g = engine::GameObject::Create("Pawn");
        g->transform().SetPosition({x, 0, 0});
        pawns.push_back(g->AddComponent<Pawn>());
    }
    h.Step();
    // Only the pawns at 0 and 3.0 can be chosen. The one at 0.6 stays unselectable, to show that
    // being nearest is not enough: the first tap is about 0.22 from it and 0.54 from the pawn at
    // 0.
    pawns[0]->m_InputActive = true;
    pawns[2]->m_InputActive = true;
    PawnPicker picker;
    picker.pawns = &pawns;
    // One world unit is 100 canvas pixels.
    EXPECT_EQ(picker.Nearest({0.5f, 0.2f}), pawns[0]) << "the unselectable pawn nearer is passed over";
    // This tap is 1.0 away from the pawn at 3.0 and hits. The next one, at 1.5, is 1.5 from both
    // selectable pawns and misses, so along the row the reach ends somewhere between the two.
    EXPECT_EQ(picker.Nearest({2.0f, 0.0f}), pawns[2]);
    EXPECT_EQ(picker.Nearest({1.5f, 0.0f}), nullptr) << "out of reach of both";
    EXPECT_EQ(picker.Nearest({0.0f, 1.1f}), pawns[0]) << "a finger's width above the pawn still hits it";
}

TEST(ConnectionWatch, ALostConnectionAsksToRetryOrLeave) {
    engine::harness::Harness h;
    struct Shown {
        std::string title, message, ok, cancel;
        ConfirmationMenu::Action onOk, onCancel;
    };
    std::vector<Shown> shown;
    int hidden = 0;
    // Stands in for the dialog and keeps its texts and actions, so the test can press the buttons
    // itself. The lambdas refer to local variables, which is why the backends are cleared at the
    // end.
    ConfirmationMenu::SetBackend(
        {[&](const std::string& t, const std::string& m, ConfirmationMenu::Action ok,
             ConfirmationMenu::Action cancel, const std::string& okText, const std::string& cancelText) {
             shown.push_back({t, m, okText, cancelText, ok, cancel});
         },
         [&] { ++hidden; }});
    std::vector<std::string> toasts;
    Common::ToastMessage::SetShowBackend(
        [&](const std::string& text, engine::Color, float) { toasts.push_back(text); });
    bool online = true;
    int lobby = 0;
    GameplayHelper::ConnectionState = [&] { return online; };
    GameplayHelper::OpenLobby = [&] { ++lobby; };
    auto* helper = engine::GameObject::Create("Helper")->AddComponent<GameplayHelper>();
    h.Step();

    online = false;
    // Reports the loss before InternetCheck has switched the watch on, so no dialog may appear.
    // Asking ConnectionAvailable still gives the true state, and by then exactly one toast has
    // been shown.
    GameplayHelper::ConnectionChanged.Invoke(false);
    EXPECT_TRUE(shown.empty()) << "the watch is off outside online matches";
    EXPECT_FALSE(GameplayHelper::ConnectionAvailable());
    EXPECT_EQ(toasts, std::vector<std::string>{"Internet Not Available ! "});

    // From here on a lost connection has to open the dialog.
    helper->InternetCheck(true);
    GameplayHelper::ConnectionChanged.Invoke(false);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "OFFLINE");
    EXPECT_EQ(shown[0].message, "Need Internet Connection to play online.");
    EXPECT_EQ(shown[0].ok, "Lobby");
    // The roles of the buttons are easy to mix up: the cancel button carries Retry, and the ok
    // button is the one that leaves for the lobby.
    EXPECT_EQ(shown[0].cancel, "Retry");
    shown[0].onCancel(); // still offline: the dialog comes back
    ASSERT_EQ(shown.size(), 2u);
    online = true;
    shown[1].onCancel(); // back online: hidden, not shown again
    EXPECT_EQ(shown.size(), 2u);
    // Opens the way to the other choice: this time the ok action is taken, and it must call
    // OpenLobby once.
    GameplayHelper::ConnectionChanged.Invoke(false);
    shown.back().onOk();
    EXPECT_EQ(lobby, 1);
    // Three buttons have been pressed, Retry twice and Lobby once, and at least as many hides are
    // expected. The bound is a lower one, so additional hides do no harm.
    EXPECT_GE(hidden, 3);

    // These hooks are static and capture variables of this test by reference. Left in place, they
    // would be called in a later test after those variables are gone.
    ConfirmationMenu::SetBackend({});
    Common::ToastMessage::SetShowBackend({});
    GameplayHelper::ConnectionState = nullptr;
    GameplayHelper::OpenLobby = nullptr;
}
