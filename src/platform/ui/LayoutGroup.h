#pragma once
// Layout groups place the active children of their object (those not marked ignoreLayout) inside its
// rectangle less the padding, and can size them. Layout runs once per frame after LateUpdate (and on
// LayoutRebuilder::ForceRebuildLayoutImmediate); a group rewrites its children only when something it
// depends on changed (its size, the set of children or their sizes, its settings), so a child moved by
// a tween stays where the tween put it until then.
//
//   HorizontalLayoutGroup / VerticalLayoutGroup: one row or column with `spacing` between children;
//   childAlignment places the block when it is smaller than the space. With childControlWidth/Height the
//   group sets the children's sizes to their preferred sizes (and with childForceExpand, shares the
//   spare space out among them); otherwise children keep their own sizes.
#include "platform/ui/UiBehaviour.h"

#include <cstdint>
#include <vector>

namespace engine::ui {

class LayoutGroup : public UiBehaviour {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Preferred size of the group along `axis` for a group rectangle `rect`.
    virtual float PreferredSize(int axis, const Rect& rect) = 0;
    // Places (and sizes) the children inside `rect`, the group's own rectangle. With `force` the
    // children are rewritten even when nothing changed.
    virtual void Arrange(const Rect& rect, bool force) = 0;
    // Lays out again on the next pass.
    void SetDirty() { signature_ = 0; }

protected:
    struct Child {
        RectTransform* rect;
        Rect own;          // its current rectangle
        float size[2];     // the size the group gives it
        float flexible[2]; // its flexible weights
    };
    // The children the group lays out, with their current rectangles in `parentRect`.
    void CollectChildren(const Rect& parentRect);
    // Sets a child's size (when `setSize`) and moves it so its rectangle's lower-left corner is at
    // `corner` in the group's space.
    static void PlaceChild(Child& c, const Rect& parentRect, Vec2 corner, bool setWidth, bool setHeight);
    // True when the inputs hashed into `h` differ from the last arrangement.
    bool Changed(uint64_t h);
    static uint64_t Mix(uint64_t h, float v);
    static uint64_t Mix(uint64_t h, uint64_t v);

    std::vector<Child> children_;
    uint64_t signature_ = 0;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = false, childForceExpandHeight = false;
    bool reverseArrangement = false;

    float PreferredSize(int axis, const Rect& rect) override;
    void Arrange(const Rect& rect, bool force) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(int axis) : axis_(axis) {}
    bool Controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool Expands(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
    void SizeChildren(const Rect& rect);
    int axis_;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

// Children in a grid of equal cells, filled row by row from the upper left; cells are cellSize.
class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    float PreferredSize(int axis, const Rect& rect) override;
    void Arrange(const Rect& rect, bool force) override;

private:
    void GridShape(const Rect& rect, int count, int& columns, int& rows) const;
};

} // namespace engine::ui
