#pragma once
// What lies under a canvas point, top-most first (the reverse of the drawing order).
#include "platform/core/Math.h"

namespace engine {
class GameObject;
} // namespace engine

namespace engine::ui {

// The top-most widget with a raycast target under the point: canvases from the highest sortingOrder
// down, later children before earlier ones, children before their parent. Inactive objects, disabled
// graphics, points outside a mask and subtrees of canvas groups that do not block raycasts are passed
// over. Null when nothing is hit.
GameObject* RaycastUi(Vec2 canvasPoint);
// The top-most world object with a hit area under the point (see Collider2D), or null.
GameObject* RaycastWorld(Vec2 canvasPoint);
// Plugs the two raycasts and the camera into the event system's hit test (once is enough).
void InstallHitTest();

} // namespace engine::ui
