#pragma once
// The rectangle of a widget, placed inside its parent's rectangle.
//
// anchorMin / anchorMax are fractions of the parent rectangle (0, 0 = its bottom-left, 1, 1 = its
// top-right). When they are equal the widget has a fixed size (sizeDelta); when they differ it
// stretches with the parent and sizeDelta is added to the stretched size. pivot is the point of the
// widget (fractions of its own size) that the position refers to and that it rotates and scales about.
//
// anchoredPosition is the object's Transform local position (x, y): the offset of the pivot from the
// anchor point. Tweens that move a transform therefore move widgets too. With centred anchors under a
// centred parent this is simply the offset from the parent's centre.
//
// All sizes and positions are canvas units (y up; see UiMath.h).
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiMath.h"

#include <typeinfo>

namespace engine::ui {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class LayoutElement;
class LayoutGroup;
class RectMask2D;
class UiBehaviour;

class RectTransform final : public Component {
public:
    // The rect transform of an object, or null (a fast lookup used by the drawing and input passes).
    static RectTransform* Of(const GameObject& g) {
        for (auto& c : g.Components())
            if (typeid(*c) == typeid(RectTransform))
                return static_cast<RectTransform*>(c.get());
        return nullptr;
    }

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 v) { anchorMin_ = v; }
    void SetAnchorMax(Vec2 v) { anchorMax_ = v; }
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    // Both anchors at one point of the parent (a fixed-size widget).
    void SetAnchor(Vec2 point) { anchorMin_ = anchorMax_ = point; }
    void SetPivot(Vec2 v) { pivot_ = v; }
    void SetSizeDelta(Vec2 v) { sizeDelta_ = v; }

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);

    // The widget's size with its current parent.
    Vec2 size() const;
    // Sets sizeDelta so that the widget has this size with its current parent and anchors.
    void SetSize(Vec2 size);
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Stretched over the whole parent, kept `left`, `bottom`, `right`, `top` inside its edges.
    void SetStretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Anchored at a point of the parent, with this pivot, position and size.
    void Place(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size);
    // Edges relative to the anchors (the lower-left and upper-right corners).
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);

    // The widget's rectangle in its own space (origin at the pivot), with its current parent.
    Rect rect() const;

    // Where the widget is: `toCanvas` maps its own space to canvas units and `localRect` is its
    // rectangle in its own space. False when it is under no canvas (it is then nowhere on screen).
    bool GetCanvasFrame(Mat2D& toCanvas, Rect& localRect) const;
    // The centre of the rectangle and its four corners (bottom-left, top-left, top-right,
    // bottom-right), in canvas units.
    Vec2 CanvasCenter() const;
    void GetCanvasCorners(Vec2 out[4]) const;
    // Canvas point -> a point in the widget's own space (origin at the pivot).
    Vec2 CanvasToLocal(Vec2 canvasPoint) const;
    bool ContainsCanvasPoint(Vec2 canvasPoint) const;
    // The top-most canvas above (or on) this object.
    Canvas* rootCanvas() const;

    // Rectangle and placement given the parent's rectangle.
    Rect ComputeRect(const Rect& parentRect) const;
    Mat2D LocalMatrix(const Rect& parentRect) const;

    // A scale applied on screen only, about the pivot (the pressed look of a button), on top of the
    // transform's own scale.
    void SetVisualScale(float s) { visualScale_ = s; }
    float visualScale() const { return visualScale_; }

    // The object's widgets, as they registered themselves.
    Graphic* graphic() const { return graphic_; }
    CanvasGroup* canvasGroup() const { return group_; }
    RectMask2D* mask() const { return mask_; }
    LayoutGroup* layoutGroup() const { return layout_; }
    ContentSizeFitter* fitter() const { return fitter_; }
    LayoutElement* layoutElement() const { return element_; }

private:
    friend class UiBehaviour;
    void Register(UiBehaviour* b);
    void Unregister(UiBehaviour* b);

    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f}, sizeDelta_{100, 100};
    float visualScale_ = 1;
    Graphic* graphic_ = nullptr;
    CanvasGroup* group_ = nullptr;
    RectMask2D* mask_ = nullptr;
    LayoutGroup* layout_ = nullptr;
    ContentSizeFitter* fitter_ = nullptr;
    LayoutElement* element_ = nullptr;
};

// The rectangle of an object's parent in the parent's own space: its rect transform's rectangle, the
// canvas rectangle for a screen canvas root, or an empty rectangle at its origin.
Rect ParentRectOf(const GameObject& g);
// The local matrix and rectangle of any object below a canvas, given its parent's rectangle (objects
// without a rect transform are points at their parent's pivot).
void LocalFrame(const GameObject& g, const Rect& parentRect, Mat2D& local, Rect& rect);

} // namespace engine::ui
