/*
 * Tests the small widgets around the board one at a time on a canvas: the clock, the offer of a
 * six with its popup, a spinner, and the search for an opponent. Each test creates its widget
 * under the root, calls it as a match would and moves the virtual clock to see animations start,
 * finish or stop. Buttons are pressed through the harness, whose Tap tells whether the press was
 * taken. The advert service is a static hook, so the tests replace it with one they control.
 */
#include "play/widgets/BoardTimer.h"
#include "play/widgets/DiceSixButton.h"
#include "play/widgets/DiceSixPopupPanel.h"
#include "play/widgets/ProfileSearch.h"
#include "play/widgets/RotationLoop.h"
#include "play/widgets/SearchTimer.h"

#include "platform/CanvasFixture.h"
#include "platform/core/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/AnalyticsManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace Kelvane::GamePlay;
using engine::Color;

namespace {

struct Widgets : CanvasFixture {
    // The hook may still hold a lambda that refers to the local variables of a finished test.
    void TearDown() override { DiceSixButton::ShowRewardedAd = nullptr; }
};

TEST_F(Widgets, TheBoardTimerShowsMinutesAndSecondsAndWarnsInTheLastHalfMinute) {
    BoardTimer* clock = BoardTimer::Create(root, {0, 0});
    clock->defaultColor = Color::White();
    clock->endingColor = Color::Hex(0xFF0000);
    struct Case {
        float seconds;
        const char* text;
        bool ending;
    };
    // Seconds are cut, not rounded: 59.99 shows 59. The warning looks at the uncut value, so 30.5
    // reads "00m:30s" without the warning colour while 30 has it. Hours are dropped, so 3600 reads
    // zero minutes yet does not warn, and a negative time shows as zero.
    const Case cases[] = {{125, "02m:05s", false},  {30.5f, "00m:30s", false}, {30, "00m:30s", true},
                          {3599, "59m:59s", false}, {3600, "00m:00s", false},  {0, "00m:00s", true},
                          {-3, "00m:00s", true},    {59.99f, "00m:59s", false}};
    for (const Case& c : cases) {
        clock->SetTime(c.seconds);
        EXPECT_EQ(clock->timerText->text(), c.text) << c.seconds;
        EXPECT_EQ(clock->timerText->color(), c.ending ? clock->endingColor : clock->defaultColor)
            << c.seconds;
    }

    // Counting down a battle's last minute second by second, as the match does.
    std::vector<std::string> shown;
    for (int left = 32; left >= 28; --left) {
        clock->SetTime(float(left));
        shown.push_back(clock->timerText->text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"00m:32s", "00m:31s", "00m:30s", "00m:29s", "00m:28s"}));

    // Shown, the hand turns a whole turn every two seconds; hidden, it stops.
    clock->SetActive(true);
    // A turn in two seconds is 180 degrees a second, so 0.5 s gives 90 and 2.5 s gives 450. The
    // angle is not brought back under 360, and the tolerance of 6 degrees is about 0.03 s of
    // turning.
    h.RunFor(0.5);
    EXPECT_NEAR(clock->stopwatchArrow->localEulerAngles().z, 90, 6);
    h.RunFor(2.0);
    EXPECT_NEAR(clock->stopwatchArrow->localEulerAngles().z, 450, 6);
    clock->SetActive(false);
    EXPECT_FALSE(clock->gameObject().activeSelf());
    // Hiding the clock must also end the tween, not just leave it running on an inactive object.
    EXPECT_FALSE(engine::tween::IsTweening(*clock->stopwatchArrow));
}

TEST_F(Widgets, TheGetASixOfferGivesASixOnlyForAWatchedAdvert) {
    DiceSixButton* six = DiceSixButton::Create(root, {0, 0});
    std::vector<std::string> events;
    auto sub = Analytics::AnalyticsManager::OnLogEvent.Subscribe(
        [&](const std::string& name, const Analytics::AnalyticsManager::Parameters& p) {
            events.push_back(name + ":" + p.at("event_key"));
        });
    std::vector<std::string> placements;
    std::function<void(bool)> pendingAdvert;
    // Keeps the answer callback instead of calling it, so the test decides when the advert ends
    // and can act while it is still running.
    DiceSixButton::ShowRewardedAd = [&](const std::string& placement, std::function<void(bool)> done) {
        placements.push_back(placement);
        pendingAdvert = std::move(done);
    };
    std::vector<bool> answers;
    h.Step();
    EXPECT_FALSE(six->IsEnabled());
    EXPECT_FALSE(h.Tap(six->button->gameObject())); // not armed yet

    // Arms the button for one roll and names who gets the answer. The same callback serves the
    // further presses below, so it does not have to be given again after a skipped or watched
    // advert.
    six->GetDiceSixNumber([&](bool ok) { answers.push_back(ok); });
    EXPECT_TRUE(six->IsEnabled());
    EXPECT_TRUE(six->countImage->gameObject().activeSelf());
    EXPECT_EQ(six->background->color(), six->activeColor);
    EXPECT_TRUE(h.Tap(six->button->gameObject()));
    EXPECT_FALSE(six->IsEnabled());
    EXPECT_FALSE(six->countImage->gameObject().activeSelf());
    EXPECT_EQ(six->background->color(), six->deactivateColor);
    EXPECT_EQ(placements, (std::vector<std::string>{"SixDiceRoll"}));
    EXPECT_EQ(events, (std::vector<std::string>{"button_click:get_dice_six"}));
    // The button went off with the first press, so this one must not ask for a second advert.
    h.Tap(six->button->gameObject()); // disabled while the advert runs
    EXPECT_EQ(placements.size(), 1u);

    // The advert is skipped: the button comes back and the turn goes on as before.
    pendingAdvert(false);
    EXPECT_TRUE(six->IsEnabled());
    EXPECT_EQ(answers, (std::vector<bool>{false}));
    // Pressed again and watched: the match is told to roll a six.
    EXPECT_TRUE(h.Tap(six->button->gameObject()));
    pendingAdvert(true);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));

    // An answer arriving after the player has started rolling is dropped: no second roll.
    EXPECT_TRUE(h.Tap(six->button->gameObject()));
    // The press before this one has an advert pending. Disabling the button from outside makes its
    // answer stale, so even a watched advert adds nothing to the two answers given so far and does
    // not enable the button again.
    six->ButtonSetEnable(false); // the match: a roll has started
    pendingAdvert(true);
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_FALSE(six->IsEnabled());

    // Without an advert service the answer is a plain no.
    DiceSixButton::ShowRewardedAd = nullptr;
    // The hook is empty now, so the press has to answer no within the same call and leave the
    // button usable; otherwise the match would wait for an advert that cannot come.
    six->GetDiceSixNumber([&](bool ok) { answers.push_back(ok); });
    EXPECT_TRUE(h.Tap(six->button->gameObject()));
    EXPECT_EQ(answers.back(), false);
    EXPECT_TRUE(six->IsEnabled());
}

TEST_F(Widgets, TheOfferPopupReportsTheChoiceAndStaysUntilHidden) {
    DiceSixPopupPanel* popup = DiceSixPopupPanel::Create(root);
    h.Step();
    EXPECT_FLOAT_EQ(popup->canvasGroup->alpha, 0);
    std::vector<bool> choices;
    // The popup is visible at once, but its panel starts at scale 0 and grows, which is why the
    // size is checked again after 0.3 s.
    popup->Show([&](bool watch) { choices.push_back(watch); });
    EXPECT_FLOAT_EQ(popup->canvasGroup->alpha, 1);
    EXPECT_FLOAT_EQ(popup->popupPanel->transform().localScale().x, 0);
    h.RunFor(0.3);
    EXPECT_NEAR(popup->popupPanel->transform().localScale().x, 1, 1e-3);
    EXPECT_TRUE(popup->wheelRotationLoop->IsRotating());
    EXPECT_TRUE(h.Tap(popup->watchAdButton->gameObject()));
    // This second press is only possible because the first one left the popup open. Closing it is
    // up to the caller, through Hide.
    EXPECT_TRUE(h.Tap(popup->closeButton->gameObject()));
    EXPECT_EQ(choices, (std::vector<bool>{true, false}));
    EXPECT_FLOAT_EQ(popup->canvasGroup->alpha, 1); // neither button hides it
    popup->Hide();
    EXPECT_FLOAT_EQ(popup->canvasGroup->alpha, 0);
    EXPECT_FALSE(popup->wheelRotationLoop->IsRotating());
    // Once hidden, the popup must not take presses although its buttons still exist.
    EXPECT_FALSE(h.Tap(popup->watchAdButton->gameObject()));
}

TEST_F(Widgets, ASpinnerTurnsFromWhereItLeftOffAndStops) {
    engine::GameObject* g = engine::GameObject::Create("Spinner", root);
    auto* spin = g->AddComponent<RotationLoop>();
    spin->rotationOnAwake = true;
    spin->duration = 2;
    // Here deltaTime is the wait before the turning begins. A turn takes 2 s, or 180 degrees a
    // second, so the 3 s left after the wait give 540 degrees.
    spin->deltaTime = 0.5f;
    h.Step(); // starts with the scene
    EXPECT_TRUE(spin->IsRotating());
    h.RunFor(0.5 + 3.0);
    EXPECT_NEAR(g->transform().localEulerAngles().z, 540, 8); // a turn and a half after the delay
    spin->StopRotation();
    EXPECT_FALSE(spin->IsRotating());
    // The angle reached is kept and compared after another second, which shows that stopping
    // leaves the spinner where it is and does not set it back.
    const float stopped = g->transform().localEulerAngles().z;
    h.RunFor(1);
    EXPECT_FLOAT_EQ(g->transform().localEulerAngles().z, stopped);
}

TEST_F(Widgets, TheRouletteNeverOpensOnTheFirstAvatarAndFindsOnTime) {
    const std::vector<engine::Sprite> avatars = {"a0", "a1", "a2", "a3", "a4"};
    ProfileSearch* roulette = ProfileSearch::Create(root, {100, 100}, avatars);
    EXPECT_FALSE(roulette->gameObject().activeSelf());
    std::set<std::string> firsts;
    // Four avatars may come first, so 200 rounds make it practically certain that each turns up
    // and that a0 would be noticed if it could. Within a round all the images must show the same
    // avatar.
    for (int i = 0; i < 200; ++i) {
        roulette->Setup();
        const std::string first = roulette->images.front()->sprite().path;
        firsts.insert(first);
        for (auto& image : roulette->images)
            EXPECT_EQ(image->sprite().path, first);
    }
    EXPECT_EQ(firsts, (std::set<std::string>{"a1", "a2", "a3", "a4"}));
    // The avatars are 100 wide and are laid side by side, so image i starts at 100 * i.
    for (size_t i = 0; i < roulette->images.size(); ++i)
        EXPECT_FLOAT_EQ(roulette->images[i]->transform().localPosition().x, 100.0f * float(i));

    int found = 0;
    roulette->StartSearching(2.5f, [&] { ++found; });
    EXPECT_TRUE(roulette->gameObject().activeSelf());
    EXPECT_TRUE(roulette->isSearching);
    h.Step(10);
    // The speed is a distance per frame, not per second: ten steps move the second image left from
    // 100 by ten times the speed.
    EXPECT_FLOAT_EQ(roulette->images[1]->transform().localPosition().x, 100 - 10 * roulette->speed);
    // Together with the ten frames this still falls short of the 2.5 s asked for, so nothing may
    // be found yet. The next 0.6 s goes past it, and the callback must come exactly once.
    h.RunFor(2.0);
    EXPECT_EQ(found, 0);
    h.RunFor(0.6);
    EXPECT_EQ(found, 1);
    for (auto& image : roulette->images) {
        const float x = image->transform().localPosition().x;
        // Images moving left are put back on the right when they reach kWrapAt. That limit is
        // therefore left out of the range, while kWrapTo, the place they return to, is part of it.
        EXPECT_GT(x, ProfileSearch::kWrapAt);
        EXPECT_LE(x, ProfileSearch::kWrapTo);
    }
    EXPECT_TRUE(roulette->isSearching); // it runs on until stopped
    roulette->StopSearching();
    EXPECT_FALSE(roulette->isSearching);
    EXPECT_FLOAT_EQ(roulette->canvasGroup->alpha, 0);
}

TEST_F(Widgets, TheSearchTintsTheBoardAndShowsItsCaptionWhileItRuns) {
    engine::ui::Image* board = engine::ui::CreatePanel("Board", root, Color::White(), {800, 800});
    SearchTimer* search = SearchTimer::Create(root, {0, 0});
    search->searchColor = Color::Hex(0x808080);
    search->Setup(board);
    search->StartSearching(true);
    EXPECT_TRUE(search->gameObject().activeSelf());
    EXPECT_TRUE(search->timerText->activeSelf());
    // Long enough for the tint to be complete in either direction, so the colours can be compared
    // exactly.
    h.RunFor(0.2);
    EXPECT_EQ(board->color(), search->searchColor);
    // Stopping works in two stages: the caption goes immediately, but the object stays active
    // while the board fades back, and only then is switched off.
    search->StartSearching(false);
    EXPECT_FALSE(search->timerText->activeSelf());  // at once
    EXPECT_TRUE(search->gameObject().activeSelf()); // until the tint is back
    h.RunFor(0.2);
    EXPECT_EQ(board->color(), search->normalColor);
    EXPECT_FALSE(search->gameObject().activeSelf());
}

} // namespace
