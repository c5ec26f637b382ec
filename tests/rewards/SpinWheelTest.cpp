/*
 * Checks the wheel of prizes from its arithmetic up to the coins it pays. The first two tests work
 * on piece data alone, with no scene: angles, weights and the seeded draw. The later ones build
 * the wheel on the fixture's canvas through SpinWheel::Open, run it in simulated time and read the
 * outcome from the coin balance, the advert list and the logged events. Open must come first in
 * each of them, since manager and wheel are null until then.
 */
#include "rewards/SpringWheelManager.h"

#include "platform/core/Random.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "rewards/RewardsFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using Kelvane::SpringWheelManager;
using Kelvane::SpringWheelSystem;
using Kelvane::WheelPieceData;
using Kelvane::WheelPieceInfo;

namespace {

// Pieces without an amount of their own get 100 times their position: 100, 200, 300 and so on. The
// weights are calculated after the last push_back because their total covers the whole list.
WheelPieceData Pieces(std::vector<float> chances, std::vector<int> amounts = {}) {
    WheelPieceData data;
    for (size_t i = 0; i < chances.size(); ++i) {
        WheelPieceInfo p;
        p.chance = chances[i];
        p.amount = i < amounts.size() ? amounts[i] : int(100 * (i + 1));
        data.wheelPieceInfos.push_back(p);
    }
    data.CalculateWeightsAndIndices();
    return data;
}

TEST(WheelPieceData, AnglesOfTheWheel) {
    struct Case {
        int pieces;
        // Whole degrees: 360 / 7 is about 51.43 but 51 is expected, which puts the third piece at
        // 102. An empty wheel gives 0.
        float pieceAngle;
    } cases[] = {{8, 45}, {7, 51}, {12, 30}, {2, 180}, {0, 0}};
    for (const Case& c : cases) {
        WheelPieceData d = Pieces(std::vector<float>(size_t(c.pieces), 1.0f));
        EXPECT_EQ(d.PieceAngle(), c.pieceAngle) << c.pieces;
        if (c.pieces > 2) {
            EXPECT_EQ(d.wheelPieceInfos[2].angle, 2 * c.pieceAngle);
        }
    }
    // The piece with chance 0 is left out of the index list and adds nothing to the sum, 1 + 0 + 2
    // = 3.
    WheelPieceData d = Pieces({1, 0, 2});
    EXPECT_EQ(d.nonZeroChancesIndices, (std::vector<int>{0, 2}));
    EXPECT_FLOAT_EQ(d.accumulatedWeight, 3);
    // An index past the end gives a piece worth 0.
    EXPECT_EQ(d.GetPieceInfo(9).amount, 0);
}

TEST(WheelPieceData, DrawsByWeightOverManySeededSpins) {
    // The weights add up to 4, so the expected shares are 1/4, 1/4 and 2/4. Over 20000 draws the
    // standard deviation of a share is at most about 0.0035, well inside the 0.02 allowed.
    WheelPieceData d = Pieces({0, 1, 1, 2, 0});
    for (uint64_t seed : {1u, 77u, 20261223u}) {
        engine::Random::Seed(seed);
        std::vector<int> wins(5);
        const int n = 20000;
        for (int i = 0; i < n; ++i)
            ++wins[size_t(d.GetRandomPieceInfo().index)];
        EXPECT_EQ(wins[0], 0);
        EXPECT_EQ(wins[4], 0);
        EXPECT_NEAR(wins[1] / double(n), 0.25, 0.02);
        EXPECT_NEAR(wins[2] / double(n), 0.25, 0.02);
        EXPECT_NEAR(wins[3] / double(n), 0.5, 0.02);
    }
    // The lowest draw cannot land on a leading piece that never wins.
    engine::Random::PushForced({0.0});
    EXPECT_EQ(d.GetRandomPieceInfo().index, 1);
}

struct SpinWheel : RewardsFixture {
    SpringWheelManager* manager = nullptr;
    SpringWheelSystem* wheel = nullptr;
    std::vector<int> ended;

    // Calling it again replaces the wheel, as a new lobby visit would. ended is not cleared here,
    // so a test that opens twice still holds the earlier results.
    void Open(WheelPieceData pieces, int spinSeconds = 2) {
        if (manager) {
            engine::GameObject::Destroy(&manager->gameObject());
            h.Step();
        }
        manager = SpringWheelManager::Create(canvas, std::move(pieces), {1, 0, 0});
        wheel = manager->wheelSystem.Get();
        wheel->spinDuration = spinSeconds;
        wheel->OnSpinEndEvent.Subscribe(wheel, [this](const WheelPieceInfo& p) { ended.push_back(p.index); });
        h.Step();
        manager->Show();
        h.Step();
    }
    bool FreeLook() const { return manager->springStartFree->gameObject().activeSelf(); }
};

TEST_F(SpinWheel, ThePieceUnderThePointerIsThePiecePaid) {
    Open(Pieces({3, 1, 2, 1, 5, 1, 2, 1}));
    for (uint64_t seed = 1; seed <= 25; ++seed) {
        engine::Random::Seed(seed);
        ended.clear();
        const int before = Coins();
        manager->ForceSpringStart();
        // The extra 1.5 s covers the short wait between the wheel's stop and the payment, so the
        // balance read below already holds the prize.
        h.RunFor(wheel->spinDuration + 1.5);
        ASSERT_EQ(ended.size(), 1u) << seed;
        EXPECT_EQ(wheel->PieceUnderPointer(), ended[0]) << seed;
        // Never on a border: within three quarters of half a piece of its centre.
        float off = std::fmod(
            wheel->WheelAngle() - wheel->pieceData.wheelPieceInfos[size_t(ended[0])].angle + 720.0f, 360.0f);
        // Angles wrap, so a wheel resting 5 degrees before the centre gives 355 here; this folds
        // it back to 5.
        if (off > 180) off = 360 - off;
        EXPECT_LE(off, wheel->halfPieceAngleWithPaddings + 0.01f) << seed;
        EXPECT_EQ(Coins() - before, wheel->pieceData.wheelPieceInfos[size_t(ended[0])].amount) << seed;
    }
}

TEST_F(SpinWheel, AFreeSpinPaysThenTheCooldownAsksForAnAdvert) {
    // Only piece 1 has a chance, so each spin pays 700 and no seed is needed.
    Open(Pieces({0, 1, 0, 0}, {50, 700, 50, 50}), 10);
    EXPECT_TRUE(manager->isFreeSpring);
    EXPECT_TRUE(FreeLook());
    const int before = Coins();

    manager->springStartButton->Press();
    EXPECT_TRUE(wheel->IsSpinning());
    EXPECT_FALSE(manager->springStartButton->interactable());
    wheel->ForceSpin(); // a second spin while one runs is ignored
    h.RunFor(5);
    int hits = 0;
    // Subscribed halfway through the 10 s spin, so only hits from its second half are counted.
    wheel->OnIndicatorHitEvent.Subscribe(wheel, [&] { ++hits; });
    // Brings the spin to 10.1 s: stopped, but before the payment due at 10.3 s. The 0.4 s further
    // down passes that moment.
    h.RunFor(5.1);
    EXPECT_EQ(ended, (std::vector<int>{1}));
    EXPECT_GT(hits, 0);         // the pointer still flicks as the last pieces pass
    EXPECT_EQ(Coins(), before); // paid 0.3 s after the wheel stops
    h.RunFor(0.4);
    EXPECT_EQ(Coins(), before + 700);
    h.RunFor(2);
    EXPECT_EQ(widget->_amount, before + 700);
    EXPECT_TRUE(manager->springStartButton->interactable());
    EXPECT_FALSE(manager->isFreeSpring);
    EXPECT_FALSE(FreeLook());
    EXPECT_FALSE(manager->countdownTimer->IsComplete());
    EXPECT_TRUE(Logged("spring_wheel", "0"));

    // During the cooldown a spin costs an advert; a failed one spins nothing, but is counted.
    adAnswers = {false};
    manager->springStartButton->Press();
    EXPECT_FALSE(wheel->IsSpinning());
    // The free spin was the first, the failed advert the second.
    EXPECT_EQ(engine::Preferences::GetInt("spring_wheel_count"), 2);
    adAnswers = {true};
    manager->springStartButton->Press();
    EXPECT_TRUE(wheel->IsSpinning());
    h.RunFor(12);
    EXPECT_EQ(Coins(), before + 1400);
    EXPECT_EQ(adPlacements, (std::vector<std::string>{"SpringWheel", "SpringWheel"}));

    // The cooldown ends (here while the game was closed): the next spin is free again.
    Kelvane::WallClock::Advance(3600);
    Open(Pieces({0, 1, 0, 0}, {50, 700, 50, 50}), 10);
    EXPECT_TRUE(manager->isFreeSpring);
    EXPECT_TRUE(FreeLook());
    EXPECT_EQ(manager->timerText->text(), "Complete");
}

TEST_F(SpinWheel, TheCooldownEndingWhileOpenBringsTheFreeLookBack) {
    Open(Pieces({1, 1}), 1);
    manager->springStartButton->Press();
    h.RunFor(3);
    EXPECT_FALSE(FreeLook());
    Kelvane::WallClock::Advance(3600);
    // The clock jumped an hour at once; the open popup still needs some running time to notice it.
    h.RunFor(1.1);
    EXPECT_TRUE(manager->isFreeSpring);
    EXPECT_TRUE(FreeLook());
}

} // namespace
