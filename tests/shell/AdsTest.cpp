// The advert front over the stand-in network: each behaviour's results, what reaches the caller and
// analytics, and a rewarded advert closed early.
#include "platform/core/GameObject.h"
#include "platform/storage/Preferences.h"
#include "platform/testing/Harness.h"
#include "shell/AdsSystem.h"
#include "shell/AdvertStandIn.h"
#include "shell/AnalyticsManager.h"
#include "shell/ShellScreens.h"
#include "shell/ToastMessage.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace Ads;
using Analytics::AnalyticsManager;
using Analytics::GameplayStatus;

namespace {
// Each test calls Make to build the network and the front, then compares what was gathered here.
// events holds entries as name:event_key, in the order they were logged.
struct AdsTest : ::testing::Test {
    engine::harness::Harness h;
    AdsSystem* ads = nullptr;
    AdvertStandIn* network = nullptr;
    std::vector<std::string> events;
    std::vector<GameplayStatus> statuses;
    std::vector<std::string> toasts;
    engine::Subscription sub = AnalyticsManager::OnLogEvent.Subscribe(
        [this](const std::string& name, const AnalyticsManager::Parameters& p) {
            // at() throws when the key is absent, so an advert event logged without an event_key
            // cannot pass unnoticed.
            events.push_back(name + ":" + p.at("event_key"));
        });

    // Toasts are redirected into the vector before anything can ask for one. The front is given
    // its network by hand, and the step lets both objects start before the first request.
    void Make(AdBehaviour behaviour) {
        Kelvane::Common::ToastMessage::SetShowBackend(
            [this](const std::string& text, engine::Color, float) { toasts.push_back(text); });
        network = Kelvane::Common::BuildAdvertStandIn(nullptr, behaviour);
        network->OnStatus.Subscribe(network, [this](GameplayStatus s) { statuses.push_back(s); });
        ads = engine::GameObject::Create("Ads")->AddComponent<AdsSystem>();
        ads->network = network;
        h.Step();
    }
    // The back end set in Make captures this fixture, so it is replaced with an empty one before
    // the fixture is destroyed.
    void TearDown() override { Kelvane::Common::ToastMessage::SetShowBackend({}); }
};
} // namespace

TEST_F(AdsTest, EachBehaviourReportsItsResultsToCallerAndAnalytics) {
    using S = GameplayStatus;
    // One row is one request on a freshly built network. A watch of 0 marks a row where no advert
    // appears, so the closing part of the loop is skipped.
    struct Case {
        AdBehaviour behaviour;
        bool rewarded;
        double watch; // seconds before the close button is pressed
        bool result;
        std::vector<S> statuses;
        std::vector<std::string> events;
    };
    // The watch times sit just past the end of each advert or clearly before it. An interstitial
    // counts 3 s, so 3.2 completes it; a rewarded one is complete at 5.2 but not at 2.
    const std::vector<Case> cases{
        {AdBehaviour::None, true, 0, false, {S::FAIL}, {"ad_rewarded_request:lobbyfreecoin"}},
        {AdBehaviour::None, false, 0, false, {S::FAIL}, {"ad_interstitial_request:gamestart"}},
        {AdBehaviour::Always,
         true,
         5.2,
         true,
         {S::START, S::COMPLETE},
         {"ad_rewarded_request:lobbyfreecoin", "ad_rewarded_success:lobbyfreecoin"}},
        {AdBehaviour::Always,
         false,
         3.2,
         true,
         {S::START, S::COMPLETE},
         {"ad_interstitial_request:gamestart", "ad_interstitial_success:gamestart"}},
        // Closed early: no reward, no success event.
        {AdBehaviour::Always, true, 2, false, {S::START, S::FAIL}, {"ad_rewarded_request:lobbyfreecoin"}},
        // Flaky: the first request finds nothing.
        {AdBehaviour::Flaky, true, 0, false, {S::FAIL}, {"ad_rewarded_request:lobbyfreecoin"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "behaviour " << int(c.behaviour) << " rewarded " << c.rewarded
                                        << " watch " << c.watch);
        Make(c.behaviour);
        int calls = 0;
        std::optional<bool> got;
        auto done = [&](bool ok) {
            ++calls;
            got = ok;
        };
        if (c.rewarded)
            ads->ShowRewardedAd(AdPlacementType::LobbyFreeCoin, done);
        else
            ads->ShowInterstitialAd(AdPlacementType::GameStart, 3, done);
        if (c.watch > 0) {
            EXPECT_TRUE(network->IsShowing());
            h.RunFor(c.watch);
            network->Close();
        }
        h.Step(2);
        // Counting the calls catches a double answer, which got alone would hide by keeping only
        // the last one.
        EXPECT_EQ(calls, 1);
        // An empty optional equals neither true nor false, so a request that was never answered
        // fails here too.
        EXPECT_EQ(got, c.result);
        EXPECT_EQ(statuses, c.statuses);
        EXPECT_EQ(events, c.events);
        EXPECT_FALSE(network->IsShowing());
        // Both objects go and the lists are emptied so that the next row starts fresh. toasts is
        // left to grow, because it is checked once for the whole table.
        engine::GameObject::Destroy(&network->gameObject());
        engine::GameObject::Destroy(&ads->gameObject());
        h.Step();
        events.clear();
        statuses.clear();
    }
    // Three rewarded rows fail but only two toasts are expected. The text fits the None and Flaky
    // rows, where no advert was found, and not the one the player closed early.
    EXPECT_EQ(toasts,
              (std::vector<std::string>{AdvertStandIn::kNotAvailableText, AdvertStandIn::kNotAvailableText}))
        << "a failed rewarded advert says so; a failed interstitial does not";
}

TEST_F(AdsTest, AnInterstitialCannotBeClosedBeforeItsCountEnds) {
    Make(AdBehaviour::Always);
    std::optional<bool> got;
    ads->ShowInterstitialAd(AdPlacementType::GameEnd, 0, [&](bool ok) { got = ok; });
    h.RunFor(1);
    EXPECT_FALSE(network->CanClose());
    EXPECT_FALSE(h.Find("AdvertNetwork/AdvertCanvas/Panel/CloseButton")->activeSelf());
    network->Close();
    // This asks whether got holds a value at all: the early Close must give no answer, not even
    // false.
    EXPECT_FALSE(got);
    // One of the 3 seconds has passed. The next 2.1 s bring the total to 3.1, just beyond the
    // count.
    EXPECT_NEAR(network->SecondsLeft(), 2, 0.05);
    h.RunFor(2.1);
    EXPECT_TRUE(h.Find("AdvertNetwork/AdvertCanvas/Panel/CloseButton")->activeSelf());
    network->Close();
    EXPECT_EQ(got, true);
}

TEST_F(AdsTest, AFlakyNetworkLoadsAgainBeforePlaying) {
    Make(AdBehaviour::Flaky);
    std::vector<bool> results;
    ads->ShowRewardedAd(AdPlacementType::SpringWheel, [&](bool ok) { results.push_back(ok); });
    ads->ShowRewardedAd(AdPlacementType::SpringWheel, [&](bool ok) { results.push_back(ok); });
    // The first request fails at once and the second finds the network loading again, so it
    // reports RESTART and stays pending instead of failing.
    EXPECT_EQ(statuses, (std::vector<GameplayStatus>{GameplayStatus::FAIL, GameplayStatus::RESTART}));
    // The wait has to cover the reload and then the full advert; closing any sooner would not earn
    // the reward.
    h.RunFor(AdvertStandIn::kReloadSeconds + AdvertStandIn::kRewardedSeconds + 0.2);
    network->Close();
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_EQ(statuses.back(), GameplayStatus::COMPLETE);
}

TEST_F(AdsTest, EveryRequestIsAnsweredExactlyOnce) {
    Make(AdBehaviour::Always);
    int first = 0, second = 0;
    // Starts as true so that the false checked at the end can only have come from the callback.
    bool firstResult = true;
    ads->ShowRewardedAd(AdPlacementType::DailyBonus2x, [&](bool ok) {
        ++first;
        firstResult = ok;
    });
    // A second request while one shows is refused at once.
    ads->ShowInterstitialAd(AdPlacementType::LobbyBack, 0, [&](bool ok) { second += ok ? 10 : 1; });
    // A refusal adds 1 and a success 10, so exactly 1 means one answer, and that answer was false.
    EXPECT_EQ(second, 1);
    // The panel going away in the middle answers the first with no reward.
    engine::GameObject::Destroy(&network->gameObject());
    h.Step();
    EXPECT_EQ(first, 1);
    EXPECT_FALSE(firstResult);
    // Without a network at all, a request is answered false.
    std::optional<bool> got;
    // This is the same front whose network was just destroyed. The answer has to come within the
    // call, as no step runs before the check.
    ads->ShowRewardedAd(AdPlacementType::DailyBonus2x, [&](bool ok) { got = ok; });
    EXPECT_EQ(got, false);
}

TEST_F(AdsTest, TheSixCountLivesInThePreferences) {
    Make(AdBehaviour::None);
    // Set through the front and read straight from the preferences, which shows that the count is
    // stored there under this key.
    ads->SetDiceSixCount(3);
    EXPECT_EQ(engine::Preferences::GetInt("diceSixCount", 0), 3);
    ads->ResetDiscSixCount();
    EXPECT_EQ(ads->DiceSixCount(), 0);
    // The key is the lower-case form that analytics receives, while the look-up takes the
    // mixed-case name. An unknown name gives None.
    EXPECT_EQ(AdPlacementKey(AdPlacementType::DailyBonus2x), "dailybonus2x");
    EXPECT_EQ(AdPlacementFromName("DailyBonus2x"), AdPlacementType::DailyBonus2x);
    EXPECT_EQ(AdPlacementFromName("InventoryPurchase"), AdPlacementType::InventoryPurchase);
    EXPECT_EQ(AdPlacementFromName("Nowhere"), AdPlacementType::None);
}

TEST_F(AdsTest, HooksByPlacementNameReachTheAdvertOrAnswerFalse) {
    std::optional<bool> got;
    // The call is static and needs no pointer to the front. Before Make has created one, the
    // callback still runs, at once and with false.
    AdsSystem::RewardedByName("SpringWheel", [&](bool ok) { got = ok; });
    EXPECT_EQ(got, false) << "no advert service yet";
    Make(AdBehaviour::Always);
    got.reset();
    AdsSystem::RewardedByName("SpringWheel", [&](bool ok) { got = ok; });
    h.RunFor(AdvertStandIn::kRewardedSeconds + 0.2);
    network->Close();
    EXPECT_EQ(got, true);
    EXPECT_EQ(events.front(), "ad_rewarded_request:springwheel");
}
