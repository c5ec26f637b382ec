/*
 * Hit tests move the world point into the object's own space through the inverse matrix, so
 * rotation and scale need no special handling.
 */
#include "platform/ui/Collider2D.h"

namespace engine::ui {

namespace {
Mat2D WorldMatrix(const Component& c) { return Mat2D::FromAffine(c.transform().localToWorldMatrix()); }
} // namespace

Vec2 Collider2D::WorldCenter() const { return WorldMatrix(*this).Apply(offset); }

bool CircleCollider2D::OverlapPoint(Vec2 world) const {
    // At scale 2 a point 1 unit away becomes 0.5, which still hits a radius of 0.5 because edges
    // count as inside.
    Vec2 local = WorldMatrix(*this).Inverse().Apply(world) - offset;
    return local.x * local.x + local.y * local.y <= radius * radius;
}

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
    Vec2 local = WorldMatrix(*this).Inverse().Apply(world) - offset;
    return std::fabs(local.x) <= size.x * 0.5f && std::fabs(local.y) <= size.y * 0.5f;
}

} // namespace engine::ui
