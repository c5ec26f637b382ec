// The shared popups and widgets: confirmation, toast, rate-us, links, share and the group layout.
#include "platform/core/GameObject.h"
#include "platform/services/SystemLinks.h"
#include "platform/testing/Harness.h"
#include "platform/testing/HarnessPresentation.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "shell/AdvertStandIn.h"
#include "shell/AnalyticsManager.h"
#include "shell/ConfirmationMenu.h"
#include "shell/GroupLayout.h"
#include "shell/RateStart.h"
#include "shell/RateUsMenu.h"
#include "shell/ShareManager.h"
#include "shell/ShellScreens.h"
#include "shell/ToastMessage.h"
#include "shell/UrlManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Kelvane::Common;
using Analytics::AnalyticsManager;

namespace {
// Builds the shared popups one at a time in a harness world and uses them as a player would, by
// tapping objects found by path. The popups are mostly opened through static calls, and the tests
// read back the visible objects, the texts and the events. Subscribing to the analytics event
// gathers the keys of the button clicks for the link test. Links, the clipboard and toasts can be
// redirected to test handlers, which a test takes out again before it ends.
struct PopupsTest : ::testing::Test {
    engine::harness::Harness h;
    std::vector<std::string> buttonEvents;
    engine::Subscription sub = AnalyticsManager::OnLogEvent.Subscribe(
        [this](const std::string& name, const AnalyticsManager::Parameters& p) {
            // Events with other names are ignored. A click without an event_key would throw here,
            // as at() does for a missing key.
            if (name == "button_click") buttonEvents.push_back(p.at("event_key"));
        });
    void SetUp() override { engine::harness::AttachPresentation(h); }
    // Uses the state in the hierarchy, so an object under a hidden parent counts as hidden. A path
    // that finds nothing also gives false, so a false result means something only for a path that
    // was shown at another time.
    bool Shown(const char* path) {
        engine::GameObject* g = h.Find(path);
        return g && g->activeInHierarchy();
    }
};
// The paths follow the object names that BuildConfirmationMenu gives, so renaming an object there
// breaks the taps here.
constexpr const char* kYes = "ConfirmationMenu/ConfirmationCanvas/MessagePanel/Popup/SuccessButton";
constexpr const char* kNo = "ConfirmationMenu/ConfirmationCanvas/MessagePanel/Popup/CancelButton";
} // namespace

TEST_F(PopupsTest, AConfirmationShowsOnlyTheButtonsThatHaveActions) {
    ConfirmationMenu* menu = BuildConfirmationMenu(nullptr);
    h.Step();
    int yes = 0, no = 0;
    std::vector<bool> shows;
    auto showSub = ConfirmationMenu::OnMenuShowEvent.Subscribe([&](bool s) { shows.push_back(s); });

    // The two actions come before the two labels. The third argument from the end belongs to the
    // cancel side, and the label "Lobby" goes to the success button.
    ConfirmationMenu::ShowMessage(
        "OFFLINE", "Need Internet Connection to play online.", [&] { ++yes; }, [&] { ++no; }, "Lobby",
        "Retry");
    h.RunFor(0.3);
    EXPECT_TRUE(Shown(kYes));
    EXPECT_TRUE(Shown(kNo));
    EXPECT_EQ(h.Find(kYes)->FindChild("Label")->GetComponent<engine::ui::Text>()->text(), "Lobby");
    ASSERT_TRUE(h.Tap(kNo));
    EXPECT_EQ(no, 1);
    EXPECT_TRUE(menu->IsShown()) << "a button does not close the dialog by itself";

    // A second request replaces the first: its texts, and only its actions.
    ConfirmationMenu::ShowMessage("Quit Game", "Sure?", [&] { yes += 10; });
    h.RunFor(0.3);
    EXPECT_TRUE(Shown(kYes));
    EXPECT_FALSE(Shown(kNo)) << "no cancel action, no cancel button";
    // No label was passed this time, so the button goes back to its default instead of keeping
    // "Lobby".
    EXPECT_EQ(h.Find(kYes)->FindChild("Label")->GetComponent<engine::ui::Text>()->text(), "YES");
    ASSERT_TRUE(h.Tap(kYes));
    EXPECT_EQ(yes, 10);

    ConfirmationMenu::ShowMessage("Nothing", "to press", {}, {});
    h.RunFor(0.3);
    EXPECT_FALSE(Shown(kYes));
    EXPECT_FALSE(Shown(kNo));

    ConfirmationMenu::HideMessage();
    h.Step();
    EXPECT_FALSE(menu->IsShown());
    EXPECT_FALSE(h.Tap(kYes));
    // The event comes for each ShowMessage, even while the dialog is already open, and once for
    // the hide.
    EXPECT_EQ(shows, (std::vector<bool>{true, true, true, false}));
}

TEST_F(PopupsTest, ASecondToastStartsAgainFromTheHiddenPlace) {
    ToastMessage* toast = BuildToast(nullptr);
    h.Step();
    engine::ui::RectTransform* holder = toast->holder.Get();
    ToastMessage::Show("Not Enough Coins", ToastMessage::kYellow, 1);
    // Halfway through the first toast's second, with its entrance finished.
    h.RunFor(0.5);
    EXPECT_FLOAT_EQ(holder->pivot().y, toast->showPivot);
    EXPECT_FLOAT_EQ(toast->canvasGroup->alpha, 1);

    ToastMessage::Show("Internet Not Available ! ", engine::Color{1, 0, 0, 1}, 2);
    // Checked without a frame in between: Show itself puts the holder back, so the new toast
    // slides in again instead of changing its text in place.
    EXPECT_FLOAT_EQ(holder->pivot().y, toast->hidePivot);
    EXPECT_EQ(toast->messageText->text(), "Internet Not Available ! ");
    EXPECT_EQ(toast->messageText->color(), (engine::Color{1, 0, 0, 1}));
    // Two seconds after the first Show, so the first toast with its 1 second would be gone by now.
    // The second one, with 2 seconds, is 1.5 seconds old and must still be up.
    h.RunFor(1.5);
    EXPECT_FLOAT_EQ(holder->pivot().y, toast->showPivot) << "the first toast's exit was cancelled";
    // Now 3 seconds after the second Show, which covers its 2 seconds and the way out.
    h.RunFor(1.5);
    EXPECT_FLOAT_EQ(holder->pivot().y, toast->hidePivot);
    EXPECT_FLOAT_EQ(toast->canvasGroup->alpha, 0);
}

TEST_F(PopupsTest, AToastRaisedDuringAnAdvertDrawsOverIt) {
    // The lobby's play buttons open an advert and go on at once; the offline toast they raise
    // used to run out unseen behind the advert.
    BuildToast(nullptr);
    BuildAdvertStandIn(nullptr, Ads::AdBehaviour::Always);
    h.Step();
    engine::GameObject* toast = h.Find("ToastMessage/ToastCanvas");
    engine::GameObject* advert = h.Find("AdvertNetwork/AdvertCanvas");
    ASSERT_TRUE(toast && advert);
    // The canvas with the higher order is drawn on top. The advert is built after the toast, so
    // the toast can't owe its place to having been created last.
    EXPECT_GT(engine::ui::Canvas::Of(*toast)->sortingOrder, engine::ui::Canvas::Of(*advert)->sortingOrder);
}

TEST_F(PopupsTest, RateUsStartsUnlitAndAStarLightsEveryStarUpToIt) {
    RateUsMenu* menu = BuildRateUsMenu(nullptr);
    h.Step();
    std::vector<int> submitted;
    menu->OnSubmitButtonClicked.Subscribe(menu, [&](int star) { submitted.push_back(star); });
    menu->Show();
    h.RunFor(0.4);
    // Reads the stars afresh at each call, so the same lambda serves before and after a tap.
    auto lit = [&] {
        std::vector<bool> out;
        for (auto& s : menu->starts)
            out.push_back(s->IsLit());
        return out;
    };
    EXPECT_EQ(lit(), std::vector<bool>(5, false));
    // The stars count from 0, so tapping Star2 lights three of them: 0, 1 and 2. Submitting sends
    // that same index, 2, and not the number of lit stars.
    ASSERT_TRUE(h.Tap("RateUsMenu/RateUsCanvas/PopupPanel/Panel/Star2"));
    EXPECT_EQ(lit(), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(menu->starts[4]->nameText->text(), "Great");
    ASSERT_TRUE(h.Tap("RateUsMenu/RateUsCanvas/PopupPanel/Panel/SubmitButton"));
    EXPECT_EQ(submitted, std::vector<int>{2});

    ASSERT_TRUE(h.Tap("RateUsMenu/RateUsCanvas/PopupPanel/Panel/NotNowButton"));
    // Leaves time for the closing animation before the canvas is expected to be inactive.
    h.RunFor(0.4);
    EXPECT_FALSE(Shown("RateUsMenu/RateUsCanvas"));
    // Showing again starts with no star lit.
    menu->Show();
    // Star 2 was still chosen when the menu closed, so Show has to clear the old choice, and it
    // does so before the next frame.
    EXPECT_EQ(lit(), std::vector<bool>(5, false));
}

TEST_F(PopupsTest, LinksAlwaysLogAndOpenOnlyWhenThereIsAnAddress) {
    std::vector<std::string> opened;
    // Takes the place of the system's own handling, so no browser opens during the test. Returning
    // true reports the link as opened.
    engine::services::SystemLinks::SetOpenUrlHandler([&](const std::string& u) {
        opened.push_back(u);
        return true;
    });
    UrlManager* links = engine::GameObject::Create("Links")->AddComponent<UrlManager>();
    // ABOUT_US is left out of the list on purpose: a link without an entry must be logged and open
    // nothing.
    links->OpenUrlDatas = {{UrlType::PRIVACY_POLICY, "https://example.com/privacy"},
                           {UrlType::JOIN_FACEBOOK, ""}};
    UrlManager::Open(UrlType::PRIVACY_POLICY);
    UrlManager::Open(UrlType::JOIN_FACEBOOK);
    UrlManager::Open(UrlType::ABOUT_US);
    // The handler refers to the local list opened, so it has to go before the test returns.
    engine::services::SystemLinks::SetOpenUrlHandler({});
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/privacy"});
    EXPECT_EQ(buttonEvents, (std::vector<std::string>{"privacy_policy", "join_facebook", "about_us"}));
}

TEST_F(PopupsTest, ShareCopiesTheTextAndSaysSo) {
    std::string clipboard;
    bool clipboardWorks = true;
    // Stores the text even when it reports a failure, so one handler serves both the share that
    // works and the one that doesn't.
    engine::services::SystemLinks::SetClipboardHandler([&](const std::string& t) {
        clipboard = t;
        return clipboardWorks;
    });
    std::vector<std::string> toasts;
    // Catches the toast texts directly, so no toast has to be built for this test.
    ToastMessage::SetShowBackend([&](const std::string& t, engine::Color, float) { toasts.push_back(t); });
    ShareManager* share = engine::GameObject::Create("Share")->AddComponent<ShareManager>();
    share->shareData = {"Ludo", "Play with me!", "https://example.com/ludo"};
    std::vector<bool> results;
    share->GameShare([&](bool ok, const std::string&) { results.push_back(ok); });
    clipboardWorks = false;
    share->GameShare([&](bool ok, const std::string&) { results.push_back(ok); });
    // Both handlers are kept outside the test and refer to its locals, so they are cleared before
    // those go out of scope.
    engine::services::SystemLinks::SetClipboardHandler({});
    ToastMessage::SetShowBackend({});
    // Message and link are joined by a space, and the title "Ludo" is not part of the copied text.
    EXPECT_EQ(clipboard, "Play with me! https://example.com/ludo");
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_EQ(toasts, std::vector<std::string>{ShareManager::kCopiedText}) << "a failed copy claims nothing";
}

TEST_F(PopupsTest, GroupLayoutSpreadsActiveChildrenAroundTheCentre) {
    engine::GameObject* row = engine::GameObject::Create("Row");
    for (int i = 0; i < 4; ++i)
        engine::GameObject::Create("Child" + std::to_string(i), row);
    // If it did take a place, four places would put the others at 150, 50 and -50.
    row->Children()[3]->SetActive(false); // inactive children take no place
    GroupLayout* layout = row->AddComponent<GroupLayout>();
    layout->LayoutType = LayoutType::HORIZONTAL;
    layout->Spacing = 100;
    h.RunFor(1);
    std::vector<float> xs;
    for (int i = 0; i < 3; ++i)
        xs.push_back(row->Children()[size_t(i)]->transform().localPosition().x);
    // The first child stands at the right end and each next one is 100 further left, so the middle
    // of three lands on 0.
    EXPECT_EQ(xs, (std::vector<float>{100, 0, -100}));
    // An offset is the distance from the middle of the row: with two places the middle is 0.5, so
    // index 0 gives (0 - 0.5) * 100 = -50 and index 1 gives 50.
    EXPECT_FLOAT_EQ(GroupLayout::Offset(0, 2, 100), -50);
    EXPECT_FLOAT_EQ(GroupLayout::Offset(1, 2, 100), 50);
}
