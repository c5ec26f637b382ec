// Taps through the real input path: canvas groups, interactable switches, hidden objects, stacking
// order, world hit areas under widgets, and drags inside a scroll view.
#include "platform/core/GameObject.h"
#include "platform/input/EventSystem.h"
#include "platform/testing/Harness.h"
#include "platform/testing/HarnessPresentation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Collider2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/UiFactory.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace engine;
using namespace engine::ui;

namespace {

// Checks which object gets a press when several lie under the same point, by sending taps and raw
// pointer events into a running scene and counting who reacts. The fixture builds a harness with
// presentation attached and one canvas, and each test hangs its own widgets or world objects
// there. Tap reports whether the named object was reached, while counters filled by listeners and
// handlers show what really responded. Positions are canvas units from the centre, y up.
struct HitFixture : ::testing::Test {
    std::unique_ptr<harness::Harness> h;
    Canvas* canvas = nullptr;
    GameObject* root = nullptr;

    // Also called by hand from the table test, so canvas and root are replaced each time and
    // pointers into an earlier scene must not be used afterwards.
    void SetUp() override {
        h = std::make_unique<harness::Harness>();
        harness::AttachPresentation(*h);
        canvas = CreateCanvas("Canvas");
        root = &canvas->gameObject();
    }
    void TearDown() override { h.reset(); }

    // The listener keeps the raw counter pointer, so the counter must outlive every tap on the
    // button. At the default position two such buttons cover each other exactly.
    Button* MakeButton(const std::string& name, GameObject* parent, int* clicks, Vec2 pos = {0, 0}) {
        Button* b = CreateButton(name, parent, {}, "OK", {300, 120}, pos);
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
};

TEST_F(HitFixture, CanvasGroupsInteractableAndHiddenDecideWhetherATapLands) {
    struct Case {
        const char* what;
        // The overlay's group comes before the panel's; both have the same type, so swapping them
        // would compile and quietly test the wrong thing.
        std::function<void(GameObject& button, GameObject& overlay, CanvasGroup& overlayGroup, CanvasGroup& panelGroup)> setup;
        bool tapped;
    };
    const Case cases[] = {
        {"an overlay that blocks raycasts stops the tap",
         [](GameObject&, GameObject&, CanvasGroup&, CanvasGroup&) {}, false},
        {"an overlay whose group lets raycasts through does not",
         [](GameObject&, GameObject&, CanvasGroup& g, CanvasGroup&) { g.blocksRaycasts = false; }, true},
        {"an invisible overlay that still blocks stops the tap",
         [](GameObject&, GameObject&, CanvasGroup& g, CanvasGroup&) { g.alpha = 0; }, false},
        {"a hidden overlay does not block",
         [](GameObject&, GameObject& o, CanvasGroup&, CanvasGroup&) { o.SetActive(false); }, true},
        {"a group that is not interactable makes its button ignore the tap",
         [](GameObject&, GameObject& o, CanvasGroup&, CanvasGroup& p) {
             o.SetActive(false);
             p.interactable = false;
         },
         false},
        {"a button switched off ignores the tap",
         [](GameObject& b, GameObject& o, CanvasGroup&, CanvasGroup&) {
             o.SetActive(false);
             b.GetComponent<Button>()->SetInteractable(false);
         },
         false},
        {"a hidden button cannot be tapped",
         [](GameObject& b, GameObject& o, CanvasGroup&, CanvasGroup&) {
             o.SetActive(false);
             b.SetActive(false);
         },
         false},
        {"a group that passes raycasts through its own button makes it untappable",
         [](GameObject&, GameObject& o, CanvasGroup&, CanvasGroup& p) {
             o.SetActive(false);
             p.blocksRaycasts = false;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh scene, since the setups change state. The old harness goes first:
        // the assignment in SetUp alone would build the new one while the old one still lived.
        TearDown();
        SetUp();
        GameObject* panel = CreateUiObject("Panel", root);
        RectTransform::Of(*panel)->SetStretch();
        auto* panelGroup = panel->AddComponent<CanvasGroup>();
        int clicks = 0;
        Button* button = MakeButton("Button", panel, &clicks);
        // Made after the panel under the same root, so it lies on top, and its 600 x 600 covers
        // the whole 300 x 120 button.
        Image* overlay = CreatePanel("Overlay", root, {0, 0, 0, 0.5f}, {600, 600});
        auto* overlayGroup = overlay->gameObject().AddComponent<CanvasGroup>();
        c.setup(button->gameObject(), overlay->gameObject(), *overlayGroup, *panelGroup);
        EXPECT_EQ(h->Tap("Canvas/Panel/Button"), c.tapped);
        EXPECT_EQ(clicks, c.tapped ? 1 : 0);
    }
}

TEST_F(HitFixture, TopMostWinsByCanvasOrderThenSiblingOrderAndTapsReachLabelsParents) {
    int under = 0, over = 0, front = 0;
    MakeButton("Under", root, &under);
    MakeButton("Over", root, &over); // later sibling: drawn on top
    Canvas* top = CreateCanvas("Popup", 5);
    // A canvas earlier in the hierarchy order but with a higher sortingOrder is on top of both.
    top->gameObject().transform().SetSiblingIndex(0);
    EXPECT_TRUE(h->Tap("Canvas/Over"));
    EXPECT_EQ(over, 1);
    // Tapping where the covered one is presses the one on top.
    EXPECT_FALSE(h->Tap("Canvas/Under")) << "covered by its sibling";
    EXPECT_EQ(over, 2);
    EXPECT_EQ(under, 0);

    // 300 wide around x 50, so it spans -100 to 200 and covers the centre of Over at 0, where the
    // next tap lands.
    MakeButton("Front", &top->gameObject(), &front, {50, 0});
    EXPECT_FALSE(h->Tap("Canvas/Over"));
    EXPECT_EQ(front, 1);
    EXPECT_EQ(over, 2);
    EXPECT_FALSE(h->Tap("Popup/Front/Label")) << "a label takes no taps of its own";
    EXPECT_EQ(front, 2) << "but the button under it does";
}

struct DownCounter : Component, input::IPointerDownHandler {
    int downs = 0;
    void OnPointerDown(input::PointerEventData& e) override {
        ++downs;
        EXPECT_TRUE(e.worldHit);
    }
};

TEST_F(HitFixture, WorldHitAreasGetThePressOnlyWhenNoWidgetCoversThem) {
    GameObject* low = GameObject::Create("LowPawn");
    low->transform().SetPosition({1, 2, 0}); // 100 canvas units right, 200 up with the default camera
    // 0.4 world units are 40 canvas units: this circle spans x 60 to 140, the other one 110 to
    // 190. The centre at 100 is clear of the other, while 125 lies in both.
    low->AddComponent<CircleCollider2D>()->radius = 0.4f;
    low->AddComponent<SpriteRenderer>()->sortingOrder = 1;
    auto* lowHits = low->AddComponent<DownCounter>();
    GameObject* high = GameObject::Create("HighPawn");
    high->transform().SetPosition({1.5f, 2, 0});
    high->AddComponent<CircleCollider2D>()->radius = 0.4f;
    high->AddComponent<SpriteRenderer>()->sortingOrder = 3;
    auto* highHits = high->AddComponent<DownCounter>();
    // Puts it first in the hierarchy, where sibling order alone would leave it underneath, so its
    // win must come from sortingOrder.
    high->transform().SetSiblingIndex(0);

    EXPECT_TRUE(h->Tap(*low)) << "its centre is outside the other's circle";
    input::EventSystem::Instance->PointerDown(0, {125, 200}); // inside both: higher sorting order wins
    input::EventSystem::Instance->PointerUp(0, {125, 200});
    EXPECT_EQ(lowHits->downs, 1);
    EXPECT_EQ(highHits->downs, 1);

    // Covers x -100 to 300 and y 0 to 400, the low pawn's centre included.
    CreatePanel("Hud", root, Color::White(), {400, 400}, {100, 200});
    EXPECT_FALSE(h->Tap(*low));
    EXPECT_EQ(lowHits->downs, 1);
}

TEST_F(HitFixture, ADragInAScrollViewMovesTheContentAndCancelsTheRowsClick) {
    ScrollRect* scroll = CreateScrollView("List", root, {600, 400});
    GameObject* content = &scroll->content()->gameObject();
    int clicks = 0;
    for (int i = 0; i < 10; ++i) {
        Button* row = CreateButton("Row" + std::to_string(i), content, {}, "Row", {600, 100});
        row->onClick.AddListener([&clicks] { ++clicks; });
    }
    h->Step(2);
    EXPECT_TRUE(h->Tap("Canvas/List/Viewport/Content/Row0"));
    EXPECT_EQ(clicks, 1);

    auto& es = *input::EventSystem::Instance;
    // Read once before the drag, because the row moves with the content; the moves below are
    // offsets from this fixed point.
    Vec2 start = RectTransform::Of(*h->Find("Canvas/List/Viewport/Content/Row1"))->CanvasCenter();
    es.PointerDown(0, start);
    for (int k = 1; k <= 10; ++k) {
        es.PointerMove(0, start + Vec2{0, 25.0f * k});
        h->Step();
    }
    EXPECT_NEAR(scroll->content()->anchoredPosition().y, 250, 1) << "the content follows the finger";
    es.PointerUp(0, start + Vec2{0, 250});
    EXPECT_EQ(clicks, 1) << "a drag is not a click";
    h->RunFor(1);
    // Over 300 means the content went more than 50 further after the release. The upper limit is
    // content height less viewport: 10 rows of 100 and 9 gaps of 12 make 1108, less 400 gives 708,
    // plus 1 of tolerance. Row0, the top 100 units, is then wholly above the viewport.
    float y = scroll->content()->anchoredPosition().y;
    EXPECT_GT(y, 300) << "the flick carries on";
    EXPECT_LE(y, 10 * 100 + 9 * 12 - 400 + 1) << "and stays within the list";

    // The rows outside the viewport cannot be tapped: the mask clips taps too.
    EXPECT_FALSE(h->Tap("Canvas/List/Viewport/Content/Row0"));
}

} // namespace
