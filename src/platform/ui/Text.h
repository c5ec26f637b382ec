#pragma once
// A text in the game font, aligned inside the widget's rectangle and optionally wrapped to its width,
// with an outline or a drop shadow. The rasterised text is kept by the render layer's text cache: it is
// rebuilt only when the string, size, weight, wrap width or outline change; colour and alpha changes
// (fades) never rebuild it. Texts do not take taps unless raycastTarget is set.
#include "platform/ui/Graphic.h"

#include <cstdint>
#include <string>

namespace engine::render {
struct TextTexture;
}

namespace engine::ui {

class Text final : public Graphic {
public:
    enum class Effect { None, Outline, Shadow };

    Text();

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    bool bold() const { return bold_; }
    void SetBold(bool bold);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    // Wrap to the rectangle's width (otherwise one line per '\n').
    bool wrap() const { return wrap_; }
    void SetWrap(bool wrap);

    Effect effect() const { return effect_; }
    void SetEffect(Effect e, Color color = {0, 0, 0, 0.6f}, float size = 3);
    Color effectColor = {0, 0, 0, 0.6f};
    // Outline thickness, or the shadow's offset right and down, in canvas units.
    float effectSize() const { return effectSize_; }

    // The size of the text block (wrapped to `width` when wrapping), in canvas units.
    Vec2 Measure(float width = 0);
    float PreferredSize(int axis, float width) override;
    void Draw(DrawContext& ctx, const Mat2D& toCanvas, const Rect& rect, float groupAlpha) override;

private:
    // The outline's thickness in pixels at this pixel scale (0 without an outline).
    int OutlinePixels(float pixelScale = 1) const;
    void Invalidate() {
        cached_ = nullptr;
        measuredWidth_ = -1;
    }

    std::string text_;
    int fontSize_ = 36;
    bool bold_ = false;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool wrap_ = false;
    Effect effect_ = Effect::None;
    float effectSize_ = 3;

    // The cached texture from the text cache, valid while the cache has not changed since.
    const render::TextTexture* cached_ = nullptr;
    int cachedWrap_ = -1;
    float cachedScale_ = 0; // the pixel scale it was made for
    uint64_t cachedEpoch_ = 0;
    uint64_t cachedGeneration_ = 0;
    // Last measurement.
    Vec2 measured_{-1, -1};
    float measuredWidth_ = -1;
};

} // namespace engine::ui
