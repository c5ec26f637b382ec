/*
 * Turns anchors, pivot, sizeDelta and local position into rectangles and matrices. Nothing is
 * cached: each query walks up the parents to the root canvas, then back down, computing each
 * object's rectangle from its parent's. A rectangle is expressed in the widget's own space with
 * the pivot at the origin, while the matrix carries the position. The setters work the same
 * formulas backwards, so those that take a full size first need the parent's current rectangle.
 * The object's UI components are also kept here, one slot per kind.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/SafeArea.h"

namespace engine::ui {

namespace {

// Bounds the chain arrays on the stack. The walk stops after this many objects, so a canvas
// farther up is not found.
constexpr int kMaxDepth = 128;

// The object chain from `g` up to its top-most canvas (chain[0] = g). Returns the index of the root
// canvas in the chain, or -1 when there is none.
int ChainToRoot(const GameObject& g, const GameObject* chain[], int& count) {
    count = 0;
    int root = -1;
    for (const GameObject* o = &g; o && count < kMaxDepth; o = o->Parent()) {
        chain[count] = o;
        // Overwritten at each enabled canvas on the way up, so the top-most one remains.
        if (Canvas* c = Canvas::Of(*o); c && c->enabled()) root = count;
        ++count;
    }
    return root;
}

// Frame (matrix to canvas units and own rectangle) of any object; false when it is under no canvas.
bool FrameOf(const GameObject& g, Mat2D& toCanvas, Rect& rect) {
    const GameObject* chain[kMaxDepth];
    int count = 0;
    int root = ChainToRoot(g, chain, count);
    // Outside a canvas the parent size counts as zero, so the rectangle's size is simply
    // sizeDelta. Callers that ignore the return value work with this result.
    if (root < 0) {
        RectTransform* rt = RectTransform::Of(g);
        rect = rt ? rt->ComputeRect({0, 0, 0, 0}) : Rect{0, 0, 0, 0};
        toCanvas = {};
        return false;
    }
    Canvas::Of(*chain[root])->RootFrame(toCanvas, rect);
    // Goes from just below the root down to g, since each step needs the rectangle of the step
    // before. The local matrix is multiplied on the right, so it applies to a point first.
    for (int i = root - 1; i >= 0; --i) {
        Mat2D local;
        Rect r;
        LocalFrame(*chain[i], rect, local, r);
        toCanvas = toCanvas * local;
        rect = r;
    }
    return true;
}

} // namespace

// The parent's rectangle in its own space, or an empty one for an object without a parent.
Rect ParentRectOf(const GameObject& g) {
    const GameObject* p = g.Parent();
    if (!p) return {0, 0, 0, 0};
    Mat2D m;
    Rect r;
    FrameOf(*p, m, r);
    return r;
}

namespace {

// A widget on a screen canvas anchored to its top or bottom edge keeps out of the screen's notch and
// gesture strips: its anchor is that edge of the safe area.
Rect AnchorFrameOf(const GameObject& g, const RectTransform& rt, const Rect& parentRect) {
    // Both anchors must lie exactly on the edge; a widget stretched from bottom to top keeps the
    // full parent rectangle.
    const Vec2 lo = rt.anchorMin(), hi = rt.anchorMax();
    const bool top = lo.y == 1 && hi.y == 1, bottom = lo.y == 0 && hi.y == 0;
    if (!top && !bottom) return parentRect;
    const GameObject* parent = g.Parent();
    // Only direct children of the root canvas are moved. Deeper widgets follow through their
    // parent's matrix, so the inset is not applied twice.
    Canvas* canvas = parent ? Canvas::Of(*parent) : nullptr;
    if (!canvas || !canvas->enabled() || canvas->renderMode != RenderMode::ScreenSpace ||
        !canvas->isRootCanvas())
        return parentRect;
    return SafeArea::Inside(parentRect);
}

} // namespace

void LocalFrame(const GameObject& g, const Rect& parentRect, Mat2D& local, Rect& rect) {
    if (RectTransform* rt = RectTransform::Of(g)) {
        // The size never depends on the safe area (only edge-anchored widgets move, keeping their size).
        rect = rt->ComputeRect(parentRect);
        local = rt->LocalMatrix(AnchorFrameOf(g, *rt, parentRect));
        return;
    }
    // A plain object has an empty rectangle at its origin, so widgets below it are anchored to
    // that point.
    const Transform& t = g.transform();
    rect = {0, 0, 0, 0};
    local = Mat2D::TRS(t.localPosition(), t.localEulerAngles(), t.localScale());
}

// The anchored position is the transform's local x and y, not a separate field, so moving the
// transform moves the widget relative to its anchors.
Vec2 RectTransform::anchoredPosition() const {
    return transform().localPosition().xy();
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    Vec3 lp = transform().localPosition();
    transform().SetLocalPosition({p.x, p.y, lp.z});
}

// In a 400 wide parent, anchors from 0 to 1 with sizeDelta.x -40 give a width of 360, and pivot
// 0.5 puts the left edge at -180. Position plays no part.
Rect RectTransform::ComputeRect(const Rect& parentRect) const {
    float w = parentRect.w * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    float h = parentRect.h * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

// The reference point lies between the anchors at the pivot's fraction, so the anchored position
// is measured from there to the pivot. For a parent from -200 to 200, anchors 0 to 1 and pivot
// 0.5, it is x = 0.
Mat2D RectTransform::LocalMatrix(const Rect& parentRect) const {
    float refX = parentRect.x + parentRect.w * Lerp(anchorMin_.x, anchorMax_.x, pivot_.x);
    float refY = parentRect.y + parentRect.h * Lerp(anchorMin_.y, anchorMax_.y, pivot_.y);
    const Transform& t = transform();
    Vec3 p = t.localPosition();
    Vec3 s = t.localScale();
    // Applied to the matrix only: ComputeRect does not see it, so layout sizes stay the same while
    // the picture and its hit area scale.
    if (visualScale_ != 1) s = s * visualScale_;
    return Mat2D::TRS({p.x + refX, p.y + refY, 0}, t.localEulerAngles(), s);
}

Rect RectTransform::rect() const {
    Mat2D m;
    Rect r;
    FrameOf(gameObject(), m, r);
    return r;
}

Vec2 RectTransform::size() const {
    Rect r = rect();
    return {r.w, r.h};
}

// Solves ComputeRect for sizeDelta: 100 wide in a 400 wide parent with anchors 0 to 1 gives -300.
// The pivot stays in place, so the edges move around it. A later change of the parent's size
// changes the result again when the anchors are apart.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float value) {
    Rect parent = ParentRectOf(gameObject());
    if (axis == 0)
        sizeDelta_.x = value - parent.w * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = value - parent.h * (anchorMax_.y - anchorMin_.y);
}

void RectTransform::SetSize(Vec2 s) {
    Rect parent = ParentRectOf(gameObject());
    sizeDelta_ = {s.x - parent.w * (anchorMax_.x - anchorMin_.x),
                  s.y - parent.h * (anchorMax_.y - anchorMin_.y)};
}

// The margins count inwards, hence the signs on right and top. Margins of 10 left and 20 right
// give sizeDelta.x -30, so a 400 wide parent leaves 370.
void RectTransform::SetStretch(float left, float bottom, float right, float top) {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    SetOffsetMin({left, bottom});
    SetOffsetMax({-right, -top});
}

// With both anchors at one point the span is zero, so sizeDelta is the size itself, whatever the
// parent's size.
void RectTransform::Place(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 s) {
    anchorMin_ = anchorMax_ = anchor;
    pivot_ = pivot;
    sizeDelta_ = s;
    SetAnchoredPosition(position);
}

// The distance from the lower-left anchor corner to the widget's lower-left corner. The parent's
// size cancels out, so no walk up the tree is needed.
Vec2 RectTransform::offsetMin() const {
    Vec2 p = anchoredPosition();
    return {p.x - sizeDelta_.x * pivot_.x, p.y - sizeDelta_.y * pivot_.y};
}

Vec2 RectTransform::offsetMax() const {
    Vec2 p = anchoredPosition();
    return {p.x + sizeDelta_.x * (1 - pivot_.x), p.y + sizeDelta_.y * (1 - pivot_.y)};
}

// Moves the lower-left corner and leaves the upper-right one where it is. With pivot 0.5,
// sizeDelta 100 and position 0, going from -50 to -30 gives sizeDelta 80 and position 10, so
// offsetMax is still 50.
void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 offset = v - offsetMin();
    sizeDelta_ = sizeDelta_ - offset;
    Vec2 p = anchoredPosition();
    SetAnchoredPosition({p.x + offset.x * (1 - pivot_.x), p.y + offset.y * (1 - pivot_.y)});
}

// The mirror of SetOffsetMin: growth is added to sizeDelta, and the position moves by the pivot's
// share of it, which keeps offsetMin unchanged.
void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 offset = v - offsetMax();
    sizeDelta_ = sizeDelta_ + offset;
    Vec2 p = anchoredPosition();
    SetAnchoredPosition({p.x + offset.x * pivot_.x, p.y + offset.y * pivot_.y});
}

bool RectTransform::GetCanvasFrame(Mat2D& toCanvas, Rect& localRect) const {
    return FrameOf(gameObject(), toCanvas, localRect);
}

Vec2 RectTransform::CanvasCenter() const {
    Mat2D m;
    Rect r;
    FrameOf(gameObject(), m, r);
    return m.Apply({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
}

// Lower left, upper left, upper right, lower right, as seen in the widget's own space; a rotation
// turns them along with it.
void RectTransform::GetCanvasCorners(Vec2 out[4]) const {
    Mat2D m;
    Rect r;
    FrameOf(gameObject(), m, r);
    out[0] = m.Apply({r.x, r.y});
    out[1] = m.Apply({r.x, r.y + r.h});
    out[2] = m.Apply({r.x + r.w, r.y + r.h});
    out[3] = m.Apply({r.x + r.w, r.y});
}

// The result is measured from the widget's pivot, in the same space as rect().
Vec2 RectTransform::CanvasToLocal(Vec2 p) const {
    Mat2D m;
    Rect r;
    FrameOf(gameObject(), m, r);
    return m.Inverse().Apply(p);
}

// False for a widget under no canvas, where the point would have no common space with it. Points
// on the edges count as inside.
bool RectTransform::ContainsCanvasPoint(Vec2 p) const {
    Mat2D m;
    Rect r;
    if (!FrameOf(gameObject(), m, r)) return false;
    Vec2 l = m.Inverse().Apply(p);
    return l.x >= r.x && l.y >= r.y && l.x <= r.x + r.w && l.y <= r.y + r.h;
}

Canvas* RectTransform::rootCanvas() const {
    const GameObject* chain[kMaxDepth];
    int count = 0;
    int root = ChainToRoot(gameObject(), chain, count);
    return root < 0 ? nullptr : Canvas::Of(*chain[root]);
}

// Sorts a component into its slot by its actual type; the LayoutGroup test catches rows, columns
// and grids alike. A later component of the same kind replaces the earlier one, and kinds without
// a slot are ignored.
void RectTransform::Register(UiBehaviour* b) {
    if (auto* g = dynamic_cast<Graphic*>(b)) {
        if (graphic_ && graphic_ != g)
            Log::Warn("'{}' has two graphics; only the newest one is drawn", gameObject().Path());
        graphic_ = g;
    } else if (auto* cg = dynamic_cast<CanvasGroup*>(b)) {
        group_ = cg;
    } else if (auto* m = dynamic_cast<RectMask2D*>(b)) {
        mask_ = m;
    } else if (auto* l = dynamic_cast<LayoutGroup*>(b)) {
        layout_ = l;
    } else if (auto* f = dynamic_cast<ContentSizeFitter*>(b)) {
        fitter_ = f;
    } else if (auto* e = dynamic_cast<LayoutElement*>(b)) {
        element_ = e;
    }
}

// Clears a slot only if it still holds b, so removing an older, already replaced component leaves
// the newer one registered.
void RectTransform::Unregister(UiBehaviour* b) {
    if (graphic_ == b) graphic_ = nullptr;
    if (static_cast<UiBehaviour*>(group_) == b) group_ = nullptr;
    if (static_cast<UiBehaviour*>(mask_) == b) mask_ = nullptr;
    if (static_cast<UiBehaviour*>(layout_) == b) layout_ = nullptr;
    if (static_cast<UiBehaviour*>(fitter_) == b) fitter_ = nullptr;
    if (static_cast<UiBehaviour*>(element_) == b) element_ = nullptr;
}

} // namespace engine::ui
