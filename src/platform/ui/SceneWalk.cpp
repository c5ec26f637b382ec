/*
 * Gathers drawable and tappable objects by a depth-first walk from the root objects of each loaded
 * scene, then sorts canvases and sprites by sortingOrder. The walk order is the tie-break, so the
 * sorting has to be stable. The lists hold plain pointers into the scenes and own nothing.
 */
#include "platform/ui/SceneWalk.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/WorldInternal.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Collider2D.h"
#include "platform/ui/SpriteRenderer.h"

#include <algorithm>

namespace engine::ui {

namespace {

void Visit(GameObject& g, SceneItems& out, bool wantSprites, bool wantColliders) {
    if (!g.activeSelf() || g.IsDestroying()) return;
    for (auto& c : g.Components()) {
        // Types are compared exactly, so an object of a derived class is not picked up.
        const std::type_info& type = typeid(*c);
        if (type == typeid(Canvas)) {
            if (c->enabled()) {
                out.canvases.push_back(static_cast<Canvas*>(c.get()));
                // Only an enabled canvas ends the walk here; below a disabled one the children are
                // still visited, and may add sprites, colliders or canvases of their own.
                return; // its tree is drawn by the canvas
            }
        } else if (wantSprites && type == typeid(SpriteRenderer)) {
            if (c->enabled()) out.sprites.push_back(static_cast<SpriteRenderer*>(c.get()));
        } else if (wantColliders && (type == typeid(CircleCollider2D) || type == typeid(BoxCollider2D))) {
            if (c->enabled()) out.colliders.push_back(static_cast<Collider2D*>(c.get()));
        }
    }
    for (GameObject* child : g.Children()) Visit(*child, out, wantSprites, wantColliders);
}

// Stable and allocation-free (std::stable_sort takes a buffer); the lists are short and nearly sorted.
template <class T, class Less> void InsertionSort(std::vector<T*>& v, Less less) {
    for (size_t i = 1; i < v.size(); ++i) {
        T* x = v[i];
        size_t j = i;
        // Strictly less, so equal items never pass each other: orders 1, 0, 0 become 0, 0, 1 with
        // the two zeros in walk order.
        while (j > 0 && less(x, v[j - 1])) {
            v[j] = v[j - 1];
            --j;
        }
        v[j] = x;
    }
}

} // namespace

void CollectSceneItems(SceneItems& out, bool wantSprites, bool wantColliders) {
    out.Clear();
    World* w = World::Current();
    if (!w || !w->sceneState()) return;
    for (auto& scene : w->sceneState()->scenes) {
        if (!scene->isLoaded()) continue;
        for (GameObject* root : scene->RootObjects()) Visit(*root, out, wantSprites, wantColliders);
    }
    InsertionSort(out.canvases, [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    if (wantSprites)
        InsertionSort(out.sprites,
                      [](const SpriteRenderer* a, const SpriteRenderer* b) { return a->sortingOrder < b->sortingOrder; });
}

} // namespace engine::ui
