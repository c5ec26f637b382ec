// Layout groups place children with spacing, padding and alignment; size fitters follow content.
#include "platform/core/GameObject.h"
#include "platform/testing/Harness.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

// Checks where layout groups put their children and how large children and group become, against
// numbers worked out from sizes, padding and spacing. Each test builds one group under the canvas,
// sets its fields, forces a layout pass and reads the results back. Coordinates are canvas units
// from the centre, y up, so a 500 x 300 group spans x -250 to 250 and y -150 to 150.
struct LayoutFixture : ::testing::Test {
    harness::Harness h;
    GameObject* root = nullptr;
    void SetUp() override { root = &CreateCanvas("Canvas")->gameObject(); }

    // A group object (500 x 300 at the centre) with `n` children of the given sizes.
    template <class G> G* Group(std::vector<Vec2> sizes) {
        // Centre and Size look children up by these fixed names, so a test should build only one
        // group and ask only for an index that exists.
        RectTransform* g = CreateRect("Group", root, {500, 300});
        for (size_t i = 0; i < sizes.size(); ++i) CreateRect(fmt::format("C{}", i), &g->gameObject(), sizes[i]);
        return g->gameObject().AddComponent<G>();
    }
    Vec2 Centre(int i) { return RectTransform::Of(*h.Find(fmt::format("Canvas/Group/C{}", i)))->CanvasCenter(); }
    Vec2 Size(int i) { return RectTransform::Of(*h.Find(fmt::format("Canvas/Group/C{}", i)))->size(); }
};

void ExpectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 0.01f);
    EXPECT_NEAR(a.y, b.y, 0.01f);
}

TEST_F(LayoutFixture, HorizontalRowWithPaddingSpacingAndAlignment) {
    auto* row = Group<HorizontalLayoutGroup>({{100, 50}, {100, 50}, {60, 80}});
    row->padding = {10, 20, 5, 15}; // left, right, top, bottom
    row->spacing = 20;
    row->childAlignment = TextAnchor::UpperLeft;
    Canvas::ForceUpdateCanvases();
    // Inner area: x from -240 to 230, y from -135 to 145.
    ExpectNear(Centre(0), {-190, 120});
    // C1 starts one child and one gap after C0: -240 + 100 + 20 = -120, plus half its width gives
    // -70.
    ExpectNear(Centre(1), {-70, 120});
    ExpectNear(Centre(2), {30, 105});

    row->childAlignment = TextAnchor::MiddleRight;
    row->SetDirty();
    Canvas::ForceUpdateCanvases();
    // Block of 300 ends at 230; rows centred on the inner area's middle (y 5).
    ExpectNear(Centre(2), {200, 5});
    ExpectNear(Centre(0), {-20, 5});
}

TEST_F(LayoutFixture, VerticalColumnControllingWidthAndSharingTheSpareHeight) {
    auto* col = Group<VerticalLayoutGroup>({{100, 50}, {100, 50}});
    col->padding = {10, 10, 10, 10};
    col->spacing = 10;
    col->childControlWidth = col->childControlHeight = true;
    col->childForceExpandWidth = col->childForceExpandHeight = true;
    Canvas::ForceUpdateCanvases();
    // 280 of inner height, 10 spacing: 135 each; full inner width 480.
    ExpectNear(Size(0), {480, 135});
    ExpectNear(Centre(0), {0, 140 - 67.5f});
    ExpectNear(Centre(1), {0, -140 + 67.5f});
}

TEST_F(LayoutFixture, GridFillsRowsFromTheUpperLeftAndAFitterSizesTheGroup) {
    auto* grid = Group<GridLayoutGroup>({{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}});
    grid->cellSize = {100, 80};
    grid->spacing = {10, 20};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    auto* fit = grid->gameObject().AddComponent<ContentSizeFitter>();
    // The fitter replaces the group's 500 x 300: two columns give 2 * 100 + 10 = 210, and five
    // cells need three rows, 3 * 80 + 2 * 20 = 280.
    fit->horizontalFit = fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid->rectTransform());
    ExpectNear(grid->rectTransform().size(), {210, 280});
    ExpectNear(Size(4), {100, 80});
    ExpectNear(Centre(0), {-55, 100});
    ExpectNear(Centre(1), {55, 100});
    ExpectNear(Centre(4), {-55, -100});

    // A hidden child and one that ignores layout leave no gap.
    h.Find("Canvas/Group/C1")->SetActive(false);
    h.Find("Canvas/Group/C2")->AddComponent<LayoutElement>()->ignoreLayout = true;
    h.Step();
    Canvas::ForceUpdateCanvases();
    // C0, C3 and C4 now fill the cells in order, so C3 takes the second cell of the first row. Two
    // rows are 180 high, the top is at 90, and 90 - 40 = 50.
    ExpectNear(Centre(3), {55, 50});
    ExpectNear(grid->rectTransform().size(), {210, 180});
}

TEST_F(LayoutFixture, AChildMovedByATweenStaysUntilTheLayoutChanges) {
    auto* row = Group<HorizontalLayoutGroup>({{100, 50}, {100, 50}});
    Canvas::ForceUpdateCanvases();
    RectTransform* c0 = RectTransform::Of(*h.Find("Canvas/Group/C0"));
    Vec2 placed = c0->anchoredPosition();
    // Plays the part of a tween by moving the child behind the layout's back; the next update must
    // leave it there, as no layout input has changed.
    c0->SetAnchoredPosition(placed + Vec2{0, 40});
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(c0->anchoredPosition(), (placed + Vec2{0, 40}));
    // Writing the field is enough for the next update to lay the row out again. C0 comes first, so
    // its place does not depend on the spacing and returns exactly.
    row->spacing = 30;
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(c0->anchoredPosition(), placed);
}

} // namespace
