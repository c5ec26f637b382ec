/*
 * Places a group's active children in a row, column or grid by writing their sizeDelta and
 * anchored position. Arrange first gathers the children with their current rectangles, then hashes
 * the settings, the group's rectangle and the children's inputs, and stops there if the hash
 * equals the stored signature and the pass is not forced. PreferredSize gathers children the same
 * way but only measures, so a parent group or fitter can ask for a size without moving the
 * children. Both refill the shared children_ list, so its entries hold only until the next such
 * call. In these rectangles y grows upward, so rows and columns are laid from the top edge down.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutRebuilder.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine::ui {

// ---------------------------------------------------------------- shared

uint64_t LayoutGroup::Mix(uint64_t h, uint64_t v) {
    // The shifts of h make the result depend on order, so swapping two children gives a different
    // signature even though the same values go in.
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

// Hashes the exact bit pattern, so the smallest change of a float counts as a change; there is no
// tolerance.
uint64_t LayoutGroup::Mix(uint64_t h, float v) { return Mix(h, uint64_t(std::bit_cast<uint32_t>(v))); }

// Stores the new signature as a side effect. Callers test it before `force`, so a forced pass also
// records its inputs and the next ordinary pass does not rewrite the children again.
bool LayoutGroup::Changed(uint64_t h) {
    if (h == 0) h = 1; // 0 means "dirty"
    if (h == signature_) return false;
    signature_ = h;
    return true;
}

// Starts each child with the size it has now. An axis the group does not control keeps that value
// through to placement.
void LayoutGroup::CollectChildren(const Rect& parentRect) {
    children_.clear();
    for (GameObject* g : gameObject().Children()) {
        if (!g->activeSelf() || g->IsDestroying()) continue;
        RectTransform* rt = RectTransform::Of(*g);
        if (!rt || LayoutUtility::IgnoresLayout(*g)) continue;
        // A child that sizes itself does so before it is placed.
        if (ContentSizeFitter* f = rt->fitter(); f && f->enabled()) f->Apply(parentRect);
        Rect own = rt->ComputeRect(parentRect);
        children_.push_back({rt, own, {own.w, own.h}, {0, 0}});
    }
}

// Inverts RectTransform::ComputeRect and LocalMatrix: it finds the sizeDelta and anchored position
// that yield the wanted size and corner under the child's own anchors and pivot, which stay as
// they are. With parent {-100, -50, 200, 100}, anchors at (0, 0), pivot (0.5, 0.5), size 40 x 20
// and corner (-100, 30), the position becomes (-100 + 20 + 100, 30 + 10 + 50) = (20, 90).
void LayoutGroup::PlaceChild(Child& c, const Rect& parentRect, Vec2 corner, bool setWidth, bool setHeight) {
    RectTransform& rt = *c.rect;
    Vec2 aMin = rt.anchorMin(), aMax = rt.anchorMax(), pivot = rt.pivot();
    Vec2 sd = rt.sizeDelta();
    // sizeDelta is what the size adds to the anchor span: a 60 wide child stretched over a 200
    // wide parent gets -140.
    if (setWidth) sd.x = c.size[0] - parentRect.w * (aMax.x - aMin.x);
    if (setHeight) sd.y = c.size[1] - parentRect.h * (aMax.y - aMin.y);
    rt.SetSizeDelta(sd);
    // Taken from sizeDelta rather than c.size, so the pivot offset is also right on an axis whose
    // size was not set.
    float w = parentRect.w * (aMax.x - aMin.x) + sd.x;
    float h = parentRect.h * (aMax.y - aMin.y) + sd.y;
    float refX = parentRect.x + parentRect.w * Lerp(aMin.x, aMax.x, pivot.x);
    float refY = parentRect.y + parentRect.h * Lerp(aMin.y, aMax.y, pivot.y);
    rt.SetAnchoredPosition({corner.x + pivot.x * w - refX, corner.y + pivot.y * h - refY});
}

// ---------------------------------------------------------------- rows and columns

void HorizontalOrVerticalLayoutGroup::SizeChildren(const Rect& rect) {
    float innerW = rect.w - padding.left - padding.right;
    float innerH = rect.h - padding.top - padding.bottom;
    float inner[2] = {innerW, innerH};
    int main = axis_, cross = 1 - axis_;
    float total = 0;
    float flexTotal = 0;
    for (Child& c : children_) {
        const GameObject& g = c.rect->gameObject();
        if (Controls(main)) c.size[main] = LayoutUtility::GetPreferredSize(g, main, rect);
        if (Controls(cross))
            c.size[cross] = Expands(cross) ? inner[cross] : LayoutUtility::GetPreferredSize(g, cross, rect);
        float flex = LayoutUtility::GetFlexibleSize(g, main);
        // Force-expand gives each child a weight of at least 1, so children without a flexible
        // size share too; larger weights are kept.
        if (Controls(main) && Expands(main)) flex = std::max(flex, 1.0f);
        c.flexible[main] = flex;
        total += c.size[main];
        flexTotal += flex;
    }
    if (!children_.empty()) total += spacing * float(children_.size() - 1);
    float spare = inner[main] - total;
    // Children are not shrunk when the space is too small: they keep their preferred sizes and run
    // past the inner rectangle.
    if (spare > 0 && Controls(main) && flexTotal > 0)
        for (Child& c : children_) c.size[main] += spare * c.flexible[main] / flexTotal;
}

// Adds up the children along the group's own axis and takes the largest across it. Measuring a
// controlled child can descend into a nested group's PreferredSize. With no children the result is
// the padding alone.
float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis, const Rect& rect) {
    CollectChildren(rect);
    float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    float result = 0;
    for (Child& c : children_) {
        float s = Controls(axis) ? LayoutUtility::GetPreferredSize(c.rect->gameObject(), axis, rect) : c.size[axis];
        result = axis == axis_ ? result + s : std::max(result, s);
    }
    if (axis == axis_ && !children_.empty()) result += spacing * float(children_.size() - 1);
    return result + pad;
}

void HorizontalOrVerticalLayoutGroup::Arrange(const Rect& rect, bool force) {
    CollectChildren(rect);
    SizeChildren(rect);

    // Whatever PlaceChild's result depends on has to go into this hash, or a change to it would
    // not trigger a new arrangement. A child's anchored position is left out, which is why moving
    // a child does not make the group take it back.
    uint64_t h = Mix(Mix(Mix(Mix(uint64_t(axis_), rect.x), rect.y), rect.w), rect.h);
    h = Mix(Mix(Mix(Mix(h, padding.left), padding.right), padding.top), padding.bottom);
    // The flags use bits 8 to 12, above the alignment value, so no two settings share a bit.
    h = Mix(Mix(h, spacing), uint64_t(childAlignment) | uint64_t(childControlWidth) << 8 |
                                 uint64_t(childControlHeight) << 9 | uint64_t(childForceExpandWidth) << 10 |
                                 uint64_t(childForceExpandHeight) << 11 | uint64_t(reverseArrangement) << 12);
    for (Child& c : children_) {
        ObjectId id = c.rect->Id();
        h = Mix(h, uint64_t(id.index) << 32 | id.generation);
        // These sizes are hashed after SizeChildren, so a change in a child's preferred size or
        // weight shows up here through its effect.
        h = Mix(Mix(Mix(Mix(h, c.size[0]), c.size[1]), c.rect->pivot().x), c.rect->pivot().y);
        h = Mix(Mix(Mix(Mix(h, c.rect->anchorMin().x), c.rect->anchorMin().y), c.rect->anchorMax().x),
                c.rect->anchorMax().y);
    }
    if (!Changed(h) && !force) return;

    float innerX = rect.x + padding.left, innerY = rect.y + padding.bottom;
    float innerW = rect.w - padding.left - padding.right;
    float innerH = rect.h - padding.top - padding.bottom;
    float total = 0;
    for (Child& c : children_) total += c.size[axis_];
    if (!children_.empty()) total += spacing * float(children_.size() - 1);
    float ax = AnchorX(childAlignment), ay = AnchorY(childAlignment);

    size_t n = children_.size();
    if (axis_ == 0) {
        // The clamp makes a row that is too wide start at the left padding and overflow to the
        // right, whatever the alignment.
        float x = innerX + std::max(0.0f, innerW - total) * ax;
        for (size_t k = 0; k < n; ++k) {
            Child& c = children_[reverseArrangement ? n - 1 - k : k];
            // Not clamped across the axis: a child taller than the inner height overflows
            // according to ay, equally on both sides at 0.5.
            float y = innerY + (innerH - c.size[1]) * ay;
            PlaceChild(c, rect, {x, y}, childControlWidth, childControlHeight);
            x += c.size[0] + spacing;
        }
    } else {
        // `top` is the upper edge of the next child. With innerY 0, innerH 100, total 60 and ay
        // 0.5 it starts at 100 - 40 * 0.5 = 80, and the column ends at 20.
        float top = innerY + innerH - std::max(0.0f, innerH - total) * (1 - ay);
        for (size_t k = 0; k < n; ++k) {
            Child& c = children_[reverseArrangement ? n - 1 - k : k];
            float x = innerX + (innerW - c.size[0]) * ax;
            PlaceChild(c, rect, {x, top - c.size[1]}, childControlWidth, childControlHeight);
            top -= c.size[1] + spacing;
        }
    }
}

// ---------------------------------------------------------------- grid

void GridLayoutGroup::GridShape(const Rect& rect, int count, int& columns, int& rows) const {
    float innerW = rect.w - padding.left - padding.right;
    int n = std::max(1, count);
    switch (constraint) {
    case Constraint::FixedColumnCount:
        columns = std::max(1, constraintCount);
        rows = (n + columns - 1) / columns;
        break;
    case Constraint::FixedRowCount:
        rows = std::max(1, constraintCount);
        columns = (n + rows - 1) / rows;
        break;
    case Constraint::Flexible:
    default:
        // A row has one gap fewer than cells, so one spacing is added before dividing: 320 wide
        // with cells of 100 and spacing 10 gives 330 / 110 = 3 columns. The 0.001 keeps an exact
        // fit from being lost to rounding, and the lower bound on the divisor prevents division by
        // zero.
        columns = std::max(1, int(std::floor((innerW + spacing.x + 0.001f) / std::max(1.0f, cellSize.x + spacing.x))));
        // Unused columns would widen the block and shift its alignment.
        columns = std::min(columns, n);
        rows = (n + columns - 1) / columns;
        break;
    }
}

// With the Flexible constraint the column count comes from the width of `rect`, so the preferred
// height depends on the width passed in.
float GridLayoutGroup::PreferredSize(int axis, const Rect& rect) {
    CollectChildren(rect);
    int columns = 1, rows = 1;
    GridShape(rect, int(children_.size()), columns, rows);
    // Undoes GridShape's minimum of one, so an empty grid asks only for its padding.
    if (children_.empty()) rows = columns = 0;
    if (axis == 0)
        return padding.left + padding.right + columns * cellSize.x + std::max(0, columns - 1) * spacing.x;
    return padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
}

void GridLayoutGroup::Arrange(const Rect& rect, bool force) {
    CollectChildren(rect);
    int columns = 1, rows = 1;
    GridShape(rect, int(children_.size()), columns, rows);

    // The children's own sizes are not part of this hash, since the cell size replaces them.
    uint64_t h = Mix(Mix(Mix(Mix(uint64_t(7), rect.x), rect.y), rect.w), rect.h);
    h = Mix(Mix(Mix(Mix(h, padding.left), padding.right), padding.top), padding.bottom);
    h = Mix(Mix(Mix(Mix(h, cellSize.x), cellSize.y), spacing.x), spacing.y);
    // The cast through uint32_t stops a negative count from sign-extending over the upper bits.
    h = Mix(h, uint64_t(childAlignment) | uint64_t(constraint) << 8 | uint64_t(uint32_t(constraintCount)) << 16);
    for (Child& c : children_) {
        ObjectId id = c.rect->Id();
        h = Mix(h, uint64_t(id.index) << 32 | id.generation);
        h = Mix(Mix(h, c.rect->pivot().x), c.rect->pivot().y);
        h = Mix(Mix(Mix(Mix(h, c.rect->anchorMin().x), c.rect->anchorMin().y), c.rect->anchorMax().x),
                c.rect->anchorMax().y);
    }
    if (!Changed(h) && !force) return;

    float innerX = rect.x + padding.left, innerTop = rect.y + rect.h - padding.top;
    float innerW = rect.w - padding.left - padding.right;
    float innerH = rect.h - padding.top - padding.bottom;
    float blockW = columns * cellSize.x + std::max(0, columns - 1) * spacing.x;
    float blockH = rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    float offX = std::max(0.0f, innerW - blockW) * AnchorX(childAlignment);
    float offY = std::max(0.0f, innerH - blockH) * (1 - AnchorY(childAlignment));
    for (size_t i = 0; i < children_.size(); ++i) {
        Child& c = children_[i];
        // Index 4 in 3 columns lands in column 1, row 1.
        int col = int(i) % columns, row = int(i) / columns;
        c.size[0] = cellSize.x;
        c.size[1] = cellSize.y;
        // PlaceChild wants the lower-left corner, so one more cell height is taken off the row's
        // top edge.
        Vec2 corner{innerX + offX + col * (cellSize.x + spacing.x),
                    innerTop - offY - row * (cellSize.y + spacing.y) - cellSize.y};
        PlaceChild(c, rect, corner, true, true);
    }
}

} // namespace engine::ui
