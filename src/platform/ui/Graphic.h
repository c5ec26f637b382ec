#pragma once
// A widget that draws something in its rectangle (an image or a text). One graphic per object.
#include "platform/ui/UiBehaviour.h"

namespace engine::ui {

class DrawContext;

class Graphic : public UiBehaviour {
public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }

    // Taps on the rectangle hit this object (and so reach the handlers on it and its parents).
    bool raycastTarget = true;

    // A tint on screen on top of color() (a button's pressed or disabled look); never saved in color().
    Color stateTint() const { return stateTint_; }
    void SetStateTint(Color c) { stateTint_ = c; }

    // Draws in `rect` (the widget's own space) through `toCanvas`, with the canvas groups' alpha.
    virtual void Draw(DrawContext& ctx, const Mat2D& toCanvas, const Rect& rect, float groupAlpha) = 0;
    // The size it would like for a layout, along x (axis 0) or y (axis 1), given the width it has (for
    // wrapped text). Negative: no preference (the rectangle's own size is used).
    virtual float PreferredSize(int /*axis*/, float /*width*/) { return -1; }

protected:
    Color color_ = Color::White();
    Color stateTint_ = Color::White();
};

} // namespace engine::ui
