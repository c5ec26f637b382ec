#pragma once
// A picture, or a flat shape, filling the widget's rectangle.
//
// With a sprite the picture is drawn (SVG art rasterised at the size it is shown); without one the
// shape is drawn in the colour: a rectangle, a rounded rectangle, a circle (an ellipse in a non-square
// rectangle) or a ring. The colour tints a picture, alpha included.
// A Filled image shows only part of itself: a radial sweep clockwise from 12 o'clock (the turn timer),
// or a bar from the left or from the bottom, by fillAmount 0..1.
#include "platform/core/Sprite.h"
#include "platform/ui/Graphic.h"

namespace engine::ui {

class Image final : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Radial360, Horizontal, Vertical };
    enum class Shape { Rect, RoundedRect, Circle, Ring };

    const Sprite& sprite() const { return sprite_; }
    void SetSprite(Sprite s);

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    bool fillClockwise = true; // radial: the sweep's direction
    bool fillFromEnd = false;  // bars: fill from the right / from the top
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v) { fillAmount_ = Clamp01(v); }
    // Fit the picture inside the rectangle with its own proportions.
    bool preserveAspect = false;

    // Without a sprite.
    Shape shape = Shape::Rect;
    float cornerRadius = 0;   // RoundedRect
    float ringThickness = 12; // Ring
    float outlineWidth = 0;   // a border around the shape, in outlineColor
    Color outlineColor = Color::Black();

    // Sizes the rectangle to the picture's own size (its document size for SVG).
    void SetNativeSize();
    // The picture's own size (0, 0 when there is no sprite or it cannot be read).
    Vec2 NativeSize();

    void Draw(DrawContext& ctx, const Mat2D& toCanvas, const Rect& rect, float groupAlpha) override;

private:
    Sprite sprite_;
    float fillAmount_ = 1;
    Vec2 native_{-1, -1}; // unknown until asked
};

} // namespace engine::ui
