#pragma once
// One pass over the loaded scenes in hierarchy order that finds what draws and what can be tapped
// outside the widget trees: root canvases, world sprites and world hit areas. Widget trees below a
// canvas are not entered (the canvas draws them).
#include <vector>

namespace engine::ui {

class Canvas;
class SpriteRenderer;
class Collider2D;

struct SceneItems {
    std::vector<Canvas*> canvases;        // drawing order: sortingOrder, then hierarchy
    std::vector<SpriteRenderer*> sprites; // drawing order: sortingOrder, then hierarchy
    std::vector<Collider2D*> colliders;   // hierarchy order
    void Clear() {
        canvases.clear();
        sprites.clear();
        colliders.clear();
    }
};

// Fills `out` (cleared first) with the active and enabled items; vectors keep their memory.
void CollectSceneItems(SceneItems& out, bool wantSprites, bool wantColliders);

} // namespace engine::ui
