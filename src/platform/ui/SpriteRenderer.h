#pragma once
// A picture in the world (a piece, a playfield), sized in world units and seen through the 2-D camera.
// World sprites draw before every canvas, lowest sortingOrder first, then in hierarchy order.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Sprite.h"
#include "platform/ui/UiMath.h"

namespace engine::ui {

class DrawContext;

class SpriteRenderer final : public Component {
public:
    static SpriteRenderer* Of(const GameObject& g) {
        for (auto& c : g.Components())
            if (typeid(*c) == typeid(SpriteRenderer)) return static_cast<SpriteRenderer*>(c.get());
        return nullptr;
    }

    const Sprite& sprite() const { return sprite_; }
    void SetSprite(Sprite s);
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    void SetAlpha(float a) { color_.a = a; }

    // World units; (0, 0) uses the picture's own size at 100 pixels per unit.
    Vec2 size{0, 0};
    Vec2 pivot{0.5f, 0.5f};
    int sortingOrder = 0;
    bool flipX = false, flipY = false;

    // The drawn size in world units.
    Vec2 DrawSize(DrawContext* ctx = nullptr);
    void Draw(DrawContext& ctx);

private:
    Sprite sprite_;
    Color color_ = Color::White();
    Vec2 native_{-1, -1};
};

} // namespace engine::ui
