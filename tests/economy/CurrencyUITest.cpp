/*
 * Exercises the currency display by running frames and taps through a test harness. SetAmount
 * starts a count that moves the shown number over a given time, and taps on the button come out as
 * OnButtonClicked with the widget's currency. The tests cover a running count, a count replaced
 * midway, widgets bound by hand to parts of another layout, and what remains after a widget is
 * destroyed.
 */
#include "economy/CurrencyUI.h"

#include "platform/core/GameObject.h"
#include "platform/testing/Harness.h"
#include "platform/testing/HarnessPresentation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

#include <gtest/gtest.h>

#include <vector>

using Kelvane::CurrencyType;
using Kelvane::CurrencyUI;

namespace {

// The standard pill on a screen canvas, drawn and tapped through the real presentation layer.
struct Widget {
    engine::harness::Harness h;
    engine::GameObject* canvas = nullptr;
    CurrencyUI* ui = nullptr;
    Widget() {
        engine::harness::AttachPresentation(h);
        engine::GameObject::Create("Camera")->AddComponent<engine::ui::Camera2D>();
        canvas = &engine::ui::CreateCanvas("Canvas")->gameObject();
        ui = CurrencyUI::Create("Coins", canvas, {0, 0});
        h.Step();
    }
    // Reads the text on screen and not _amount, so that tests can compare the two.
    std::string Shown() const { return ui->amountText->text(); }
};

TEST(CurrencyUI, CountsUpToTheNewAmountAndShowsItCompact) {
    Widget w;
    EXPECT_EQ(w.Shown(), "0");
    w.ui->SetAmount(2500, 0);
    w.h.Step();
    EXPECT_EQ(w.Shown(), "2.5K");
    EXPECT_EQ(w.ui->_amount, 2500);

    // Half of the 0.3 seconds is run first. Only strict bounds are checked there, so the test does
    // not depend on the curve of the count, and the text must match the number midway too.
    w.ui->SetAmount(3450, 0.3f);
    w.h.RunFor(0.15);
    EXPECT_GT(w.ui->_amount, 2500);
    EXPECT_LT(w.ui->_amount, 3450);
    EXPECT_EQ(w.Shown(), CurrencyUI::TextOf(w.ui->_amount));
    // Together with the first 0.15 this makes 0.45 seconds, well past the end, so the count has to
    // stop exactly on its target.
    w.h.RunFor(0.3);
    EXPECT_EQ(w.Shown(), "3.45K");
    EXPECT_EQ(w.ui->_amount, 3450);
}

TEST(CurrencyUI, ANewCountStartsFromWhatIsShownAndReplacesTheOldOne) {
    Widget w;
    w.ui->SetAmount(1000, 1.0f);
    w.h.RunFor(0.5);
    const int midway = w.ui->_amount;
    w.ui->SetAmount(0, 0.2f);
    w.h.RunFor(0.1);
    EXPECT_LE(w.ui->_amount, midway);
    // By now 1.6 seconds have passed in all. Had the first count, due to take one second, still
    // been running, it would have reached 1000 instead of leaving 0.
    w.h.RunFor(1.0);
    EXPECT_EQ(w.ui->_amount, 0);
    EXPECT_EQ(w.Shown(), "0");
}

TEST(CurrencyUI, ATapOnTheButtonNamesTheWidgetsCurrency) {
    Widget w;
    std::vector<CurrencyType> pressed;
    auto sub = w.ui->OnButtonClicked.Subscribe([&](CurrencyType t) { pressed.push_back(t); });
    EXPECT_TRUE(w.h.Tap("Canvas/Coins"));
    // Changed after subscribing and after one tap, so the second report shows that the type is
    // read when the button is pressed.
    w.ui->currencyType = CurrencyType::GEMS;
    EXPECT_TRUE(w.h.Tap(w.ui->button->gameObject()));
    EXPECT_EQ(pressed, (std::vector<CurrencyType>{CurrencyType::COIN, CurrencyType::GEMS}));
}

TEST(CurrencyUI, WidgetsOfTheScreensOwnWorkToo) {
    Widget w;
    // A screen's own layout: a text and a button elsewhere, bound to a widget made by hand.
    engine::ui::Text* label =
        engine::ui::CreateText("Label", w.canvas, "", 40, engine::Color::White(), {200, 60});
    engine::ui::Button* press = engine::ui::CreateButton("Press", w.canvas, {}, "", {120, 120}, {0, 400});
    // The component sits on the canvas object while its text and button are separate objects, so
    // the two pointers are what ties them together.
    auto* own = w.canvas->AddComponent<CurrencyUI>();
    own->amountText = label;
    own->button = press;
    int pressed = 0;
    own->OnButtonClicked.Subscribe(own, [&](CurrencyType) { ++pressed; });
    own->SetAmount(12345, 0);
    w.h.Step();
    EXPECT_EQ(label->text(), "12.3K");
    EXPECT_TRUE(w.h.Tap(press->gameObject()));
    EXPECT_EQ(pressed, 1);

    // Without parts nothing is shown or raised, and nothing fails.
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<CurrencyUI>();
    bare->SetAmount(50, 0);
    w.h.Step();
    // The amount is kept even though there is no text to show it on.
    EXPECT_EQ(bare->_amount, 50);
}

TEST(CurrencyUI, ACountAndTheButtonsListenerDieWithTheWidget) {
    Widget w;
    // The screen's own text and button outlive a widget bound to them.
    engine::ui::Text* label =
        engine::ui::CreateText("Label", w.canvas, "", 40, engine::Color::White(), {200, 60});
    engine::ui::Button* press = engine::ui::CreateButton("Press", w.canvas, {}, "", {120, 120}, {0, 400});
    auto* own = w.canvas->AddComponent<CurrencyUI>();
    own->amountText = label;
    own->button = press;
    // The button was assigned after AddComponent had returned, so the widget needs this frame to
    // attach its listener before the count is read.
    w.h.Step();
    EXPECT_EQ(press->onClick.ListenerCount(), 1u);
    own->SetAmount(500, 1.0f);
    w.h.RunFor(0.2);
    // Only the component is destroyed. At 0.2 of 1.0 seconds its count is still under way, which
    // is the case that matters here.
    engine::GameObject::Destroy(own);
    w.h.Step(); // destruction happens at the end of the frame
    // Taken after the widget is gone. The extra second would cover the 0.8 left of the count, so a
    // count that lived on would change the label.
    const std::string shown = label->text();
    w.h.RunFor(1.0);
    EXPECT_EQ(label->text(), shown) << "the count was killed";
    EXPECT_EQ(press->onClick.ListenerCount(), 0u);
    // The button still takes the tap with no listener left, so nothing calls into the destroyed
    // widget.
    EXPECT_TRUE(w.h.Tap(press->gameObject()));
}

} // namespace
