#pragma once
// A tap area of a world object (a piece, a spot on a playfield): pointer events reach the components on it that
// implement the pointer handler interfaces, after the widgets (a widget on top takes the tap). When
// areas overlap, the one whose object (or parent) draws on top wins: higher sprite sortingOrder, then
// later in the hierarchy. Sizes are world units, in the object's own space (its scale applies).
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiMath.h"

namespace engine::ui {

class Collider2D : public Component {
public:
    Vec2 offset{0, 0};
    // Does the world point lie inside?
    virtual bool OverlapPoint(Vec2 world) const = 0;
    // Centre in world units.
    Vec2 WorldCenter() const;
};

class CircleCollider2D final : public Collider2D {
public:
    float radius = 0.5f;
    bool OverlapPoint(Vec2 world) const override;
};

class BoxCollider2D final : public Collider2D {
public:
    Vec2 size{1, 1};
    bool OverlapPoint(Vec2 world) const override;
};

} // namespace engine::ui
