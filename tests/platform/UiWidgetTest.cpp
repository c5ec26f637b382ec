// The pressable widgets through the real pointer path: a button's pressed look and its listeners, a
// slider's range, press and drag, and a switch that flips and slides its knob.
#include "CanvasFixture.h"
#include "platform/core/GameObject.h"
#include "platform/input/EventSystem.h"
#include "platform/testing/Harness.h"
#include "platform/testing/HarnessPresentation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

// Adds nothing to CanvasFixture, from which the tests take h, root and es(); the separate type
// gives them a suite name of their own.
struct WidgetFixture : CanvasFixture {};

TEST_F(WidgetFixture, AButtonLooksPressedOnlyWhileHeldOverItAndItsListenersCanAllGo) {
    Button* b = CreateButton("Play", root, {}, "PLAY", {300, 120});
    // Set here so that the scale expected below does not hang on the widget's default.
    b->pressedScale = 0.9f;
    RectTransform& rt = b->rectTransform();
    Graphic* look = b->targetGraphic();
    ASSERT_NE(look, nullptr);
    std::vector<std::string> heard;
    b->onClick.AddListener([&] { heard.push_back("first"); });
    // The id that AddListener returns is kept, because RemoveListener needs it to drop this one
    // listener later.
    int second = b->onClick.AddListener([&] { heard.push_back("second"); });
    h.Step();

    // Positions are measured from the canvas centre, where the button sits: 300 by 120 reaches 150
    // to each side and 60 up and down. So {0, 400} lies outside it and {10, 0} inside.
    es().PointerDown(0, {0, 0});
    EXPECT_TRUE(b->IsPressed());
    EXPECT_FLOAT_EQ(rt.visualScale(), 0.9f);
    EXPECT_EQ(look->stateTint(), b->colors.pressed);
    es().PointerMove(0, {0, 400}); // slid off (not far enough to drag anything: a button does not drag)
    EXPECT_FALSE(b->IsPressed());
    EXPECT_FLOAT_EQ(rt.visualScale(), 1);
    es().PointerMove(0, {10, 0}); // and back on
    EXPECT_TRUE(b->IsPressed());
    es().PointerUp(0, {10, 0});
    EXPECT_FALSE(b->IsPressed());
    EXPECT_FLOAT_EQ(rt.visualScale(), 1);
    EXPECT_EQ(look->stateTint(), b->colors.normal) << "a finger leaves when it lifts";
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));

    // Released away from it: no click.
    es().PointerDown(0, {0, 0});
    // No move comes before this release, so the button has to judge by where the finger lifts, not
    // by the last move it saw.
    es().PointerUp(0, {0, 400});
    EXPECT_EQ(heard.size(), 2u);

    b->onClick.RemoveListener(second);
    EXPECT_TRUE(h.Tap(b->gameObject()));
    // Both listeners together would have made four entries; three, ending in "first", show that
    // just the removed id went.
    EXPECT_EQ(heard.back(), "first");
    EXPECT_EQ(heard.size(), 3u);
    // A listener that clears the list while the click is being told: the rest of it stays unheard.
    b->onClick.AddListener([&] { b->onClick.RemoveAllListeners(); });
    // Listeners run in the order they were added: "first" makes entry four, the next one empties
    // the list, and this one would have made entry five.
    b->onClick.AddListener([&] { heard.push_back("late"); });
    h.Tap(b->gameObject());
    EXPECT_EQ(heard.size(), 4u);
    EXPECT_EQ(b->onClick.ListenerCount(), 0u);
    h.Tap(b->gameObject());
    EXPECT_EQ(heard.size(), 4u) << "every listener removed";
}

TEST_F(WidgetFixture, ASliderFollowsPressAndDragWithinItsRangeAndReportsEachChange) {
    // 400 wide with a 60 knob: the knob's centre travels from x -170 to 170.
    Slider* s = CreateSlider("Speed", root, "art/slider_track.svg", "art/slider_fill.svg",
                             "art/slider_knob.svg", {400, 60});
    std::vector<float> heard;
    s->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    // SetRange reports through the listener when it has to move the value, so the list is cleared
    // before the silent setter is tried.
    s->SetRange(10, 20);
    EXPECT_EQ(heard, (std::vector<float>{10})) << "the value is pulled into the new range";
    heard.clear();
    s->SetValueWithoutNotify(15);
    EXPECT_TRUE(heard.empty());
    h.Step();
    auto* fill = dynamic_cast<Image*>(s->fillRect()->graphic());
    ASSERT_NE(fill, nullptr);
    // (15 - 10) / (20 - 10) = 0.5, and half of the knob's travel is x 0.
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.5f);
    EXPECT_NEAR(s->handleRect()->CanvasCenter().x, 0, 0.01f);

    // (-85 + 170) / 340 = 0.25, so the value becomes 10 + 0.25 * 10 = 12.5 on the press, before
    // any drag.
    es().PointerDown(0, {-85, 0}); // a quarter of the way along
    EXPECT_NEAR(s->value(), 12.5f, 1e-4f);
    // x runs -85, -40, 5 and so on up to 365. From 185 it is past the knob's last stop at 170, so
    // the value stays at 20 and must not be told again.
    for (int x = -85; x <= 400; x += 45)
        es().PointerMove(0, {float(x), 30});
    EXPECT_FLOAT_EQ(s->value(), 20) << "dragged past the end: the top of the range";
    // x 0 is halfway, which gives 15; y -50 is below the bar, whose lower edge is at -30.
    es().PointerMove(0, {0, -50});
    es().PointerUp(0, {0, -50});
    EXPECT_NEAR(s->value(), 15, 1e-4f) << "off the bar the drag still sets the value along it";
    h.Step();
    EXPECT_NEAR(fill->fillAmount(), 0.5f, 1e-4f);
    EXPECT_NEAR(s->handleRect()->CanvasCenter().x, 0, 0.01f);
    // The press (12.5), the top (20) and the way back (15) make three; points in between may add
    // more. Stopping here on a short list also keeps front() off an empty one.
    ASSERT_GE(heard.size(), 3u);
    EXPECT_NEAR(heard.front(), 12.5f, 1e-4f);
    for (size_t i = 1; i < heard.size(); ++i)
        EXPECT_NE(heard[i], heard[i - 1]) << "only changes are told";

    s->SetWholeNumbers(true);
    es().PointerDown(0, {-100, 0}); // 10 + 10 * 70 / 340 = 12.06
    es().PointerUp(0, {-100, 0});
    EXPECT_FLOAT_EQ(s->value(), 12);

    s->SetInteractable(false);
    heard.clear();
    // The two ends stand for 20 and 10, so a slider that still listened could not stay at 12.
    es().PointerDown(0, {170, 0});
    es().PointerMove(0, {-170, 0});
    es().PointerUp(0, {-170, 0});
    EXPECT_FLOAT_EQ(s->value(), 12);
    EXPECT_TRUE(heard.empty());
}

TEST_F(WidgetFixture, ASwitchFlipsOnEachTapShowsItsOnTrackAndSlidesItsKnob) {
    Toggle* t = CreateToggle("Sound", root, "art/toggle_off.svg", "art/toggle_on.svg", "art/toggle_knob.svg",
                             {128, 68});
    std::vector<bool> heard;
    t->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    GameObject* onTrack = h.Find("Canvas/Sound/On");
    RectTransform* knob = RectTransform::Of(*h.Find("Canvas/Sound/Knob"));
    ASSERT_TRUE(onTrack && knob);
    h.Step();
    EXPECT_FALSE(onTrack->activeSelf());
    // The knob's centre rests 30 left of the middle when off and 30 right of it when on.
    EXPECT_NEAR(knob->CanvasCenter().x, -30, 0.01f);

    EXPECT_TRUE(h.Tap(t->gameObject()));
    EXPECT_TRUE(t->isOn());
    EXPECT_TRUE(onTrack->activeSelf());
    // The track changes with the tap itself, but the knob slides, so it gets half a second before
    // its place is read.
    h.RunFor(0.5);
    EXPECT_NEAR(knob->CanvasCenter().x, 30, 0.01f);

    EXPECT_TRUE(h.Tap(t->gameObject()));
    EXPECT_FALSE(t->isOn());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));

    t->SetIsOnWithoutNotify(true);
    h.RunFor(0.5);
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_TRUE(onTrack->activeSelf());
    EXPECT_NEAR(knob->CanvasCenter().x, 30, 0.01f) << "set from code, the knob still follows";

    t->SetInteractable(false);
    // The switch is on here, so a tap that got through would turn it off and add a third entry.
    h.Tap(t->gameObject());
    EXPECT_TRUE(t->isOn());
    EXPECT_EQ(heard.size(), 2u);
}

} // namespace
