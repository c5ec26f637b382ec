#pragma once
// What the event system asks of the layers that put things on screen: what lies under a canvas point,
// and where that point is in the world. The widget layer plugs its canvases and camera in
// (ui::InstallHitTest); until something is plugged in, nothing is hit and world points equal canvas
// points.
#include "platform/core/Math.h"

namespace engine {
class GameObject;
}

namespace engine::input {

class HitTest {
public:
    virtual ~HitTest() = default;
    // Brings positions up to date before a press is tested (layouts that changed this frame).
    virtual void Prepare() {}
    // The top-most widget under the point, or null.
    virtual GameObject* RaycastUi(Vec2 canvasPoint) = 0;
    // The top-most world object with a hit area under the point, or null.
    virtual GameObject* RaycastWorld(Vec2 canvasPoint) = 0;
    virtual Vec3 CanvasToWorld(Vec2 canvasPoint) = 0;

    // The hit test in use (null when none is plugged in). The caller keeps `test` alive.
    static void Set(HitTest* test);
    static HitTest* Get();
};

} // namespace engine::input
