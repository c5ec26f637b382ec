/*
 * Lays out widget trees from the top down and answers the size questions that groups ask about
 * their children. At each object the layout group runs first, because it writes the sizes from
 * which the children's rectangles are then computed and passed down. The per-frame pass and the
 * forced one share this walk and differ in where they start and in the `force` flag. LayoutUtility
 * takes an enabled LayoutElement's value first and otherwise falls back to what the object itself
 * can tell.
 */
#include "platform/ui/LayoutRebuilder.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"

#include <algorithm>

namespace engine::ui {

namespace {

// `rect` is g's own rectangle, already final when this is called. An object without a
// RectTransform hands its children an empty rectangle, but the walk still continues below it.
void LayoutTree(GameObject& g, const Rect& rect, bool force) {
    if (RectTransform* rt = RectTransform::Of(g))
        if (LayoutGroup* lg = rt->layoutGroup(); lg && lg->enabled()) lg->Arrange(rect, force);
    for (GameObject* child : g.Children()) {
        if (!child->activeSelf() || child->IsDestroying()) continue;
        Rect childRect{0, 0, 0, 0};
        if (RectTransform* crt = RectTransform::Of(*child)) {
            // Needed for children no group has collected, such as those marked ignoreLayout. It
            // must come before ComputeRect, which reads the size the fitter may change.
            if (ContentSizeFitter* f = crt->fitter(); f && f->enabled()) f->Apply(rect);
            childRect = crt->ComputeRect(rect);
        }
        LayoutTree(*child, childRect, force);
    }
}

} // namespace

void LayoutRebuilder::UpdateCanvas(Canvas& canvas) {
    Mat2D m;
    Rect r;
    // A world canvas has no parent rectangle to fit against, so its fitter gets an empty one, and
    // runs before RootFrame fills in the frame for the walk.
    if (canvas.renderMode == RenderMode::World)
        if (RectTransform* rt = RectTransform::Of(canvas.gameObject()))
            if (ContentSizeFitter* f = rt->fitter(); f && f->enabled()) f->Apply({0, 0, 0, 0});
    canvas.RootFrame(m, r);
    LayoutTree(canvas.gameObject(), r, false);
}

// Ancestors are not laid out: a widget below the root takes its parent's rectangle as it stands
// now, then applies its own fitter before the walk starts.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    GameObject& g = rect.gameObject();
    Rect r;
    Canvas* c = Canvas::Of(g);
    if (c && c->enabled() && c->isRootCanvas()) {
        Mat2D m;
        c->RootFrame(m, r);
    } else {
        Rect parent = ParentRectOf(g);
        if (ContentSizeFitter* f = rect.fitter(); f && f->enabled()) f->Apply(parent);
        r = rect.ComputeRect(parent);
    }
    LayoutTree(g, r, true);
}

float LayoutUtility::GetPreferredSize(const GameObject& g, int axis, const Rect& parentRect) {
    RectTransform* rt = RectTransform::Of(g);
    if (!rt) return 0;
    // Zero is a real preference and ends the search here; only a negative value falls through to
    // the group, the graphic and finally the current size.
    if (LayoutElement* e = rt->layoutElement(); e && e->enabled() && e->preferred(axis) >= 0) return e->preferred(axis);
    Rect own = rt->ComputeRect(parentRect);
    if (LayoutGroup* lg = rt->layoutGroup(); lg && lg->enabled()) return lg->PreferredSize(axis, own);
    if (Graphic* gr = rt->graphic(); gr && gr->enabled()) {
        // The current width is passed along, so a graphic can base its height on it. A negative
        // answer means it has no preference.
        float p = gr->PreferredSize(axis, own.w);
        if (p >= 0) return p;
    }
    return axis == 0 ? own.w : own.h;
}

float LayoutUtility::GetMinSize(const GameObject& g, int axis) {
    RectTransform* rt = RectTransform::Of(g);
    if (!rt) return 0;
    if (LayoutElement* e = rt->layoutElement(); e && e->enabled() && e->minimum(axis) >= 0) return e->minimum(axis);
    return 0;
}

// An unset weight of -1 comes back as 0, so it cannot reduce the total that SizeChildren divides
// by.
float LayoutUtility::GetFlexibleSize(const GameObject& g, int axis) {
    RectTransform* rt = RectTransform::Of(g);
    if (!rt) return 0;
    if (LayoutElement* e = rt->layoutElement(); e && e->enabled() && e->flexible(axis) >= 0) return e->flexible(axis);
    return 0;
}

bool LayoutUtility::IgnoresLayout(const GameObject& g) {
    RectTransform* rt = RectTransform::Of(g);
    LayoutElement* e = rt ? rt->layoutElement() : nullptr;
    return e && e->enabled() && e->ignoreLayout;
}

} // namespace engine::ui
