/*
 * Finds the object under a canvas point by walking in reverse drawing order and returning at the
 * first hit. For widgets, each canvas is descended recursively with the matrix, rectangle and
 * raycast permission built up from the root. World colliders are instead all tested, and the best
 * sorting order wins. The hit-test object at the end hands both searches to the input system, with
 * a separate Prepare step to bring the canvases up to date, since the raycasts do no layout
 * themselves.
 */
#include "platform/ui/Raycast.h"

#include "platform/core/GameObject.h"
#include "platform/input/HitTest.h"
#include "platform/ui/Camera2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Collider2D.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/SceneWalk.h"
#include "platform/ui/SpriteRenderer.h"

namespace engine::ui {

namespace {

// Tests the point in the rectangle's own space, so rotation and scale are handled; points on the
// edges count as inside. A matrix that flattens the widget, such as a zero scale, has no inverse
// and counts as a miss.
bool Inside(const Mat2D& m, const Rect& r, Vec2 p) {
    if (std::fabs(m.Determinant()) < 1e-9f) return false;
    Vec2 l = m.Inverse().Apply(p);
    return l.x >= r.x && l.y >= r.y && l.x <= r.x + r.w && l.y <= r.y + r.h;
}

// `blocks` tells whether the groups above allow a hit. When it is false the children are still
// searched, because a group below with ignoreParentGroups can turn it on again.
GameObject* HitNode(GameObject& g, const Mat2D& m, const Rect& rect, Vec2 p, bool blocks) {
    RectTransform* rt = RectTransform::Of(g);
    if (rt) {
        if (CanvasGroup* cg = rt->canvasGroup(); cg && cg->enabled())
            blocks = cg->ignoreParentGroups ? cg->blocksRaycasts : blocks && cg->blocksRaycasts;
        // A miss on the mask drops the whole subtree, the masked object's own graphic included.
        if (RectMask2D* mask = rt->mask(); mask && mask->enabled() && !Inside(m, rect, p)) return nullptr;
    }
    const auto& kids = g.Children();
    for (size_t i = kids.size(); i-- > 0;) {
        GameObject* child = kids[i];
        if (!child->activeSelf() || child->IsDestroying()) continue;
        Mat2D local;
        Rect cr;
        LocalFrame(*child, rect, local, cr);
        if (GameObject* hit = HitNode(*child, m * local, cr, p, blocks)) return hit;
    }
    if (rt && blocks)
        if (Graphic* gr = rt->graphic(); gr && gr->enabled() && gr->raycastTarget && Inside(m, rect, p))
            return &g;
    return nullptr;
}

// Takes the order of the nearest SpriteRenderer, starting at the object itself, so a collider on a
// child uses its parent's sprite. Without one the order is 0.
int SortingOrderOf(const GameObject& g) {
    for (const GameObject* o = &g; o; o = o->Parent())
        if (SpriteRenderer* s = SpriteRenderer::Of(*o)) return s->sortingOrder;
    return 0;
}

} // namespace

GameObject* RaycastUi(Vec2 p) {
    // The list is static and shared by all calls, so this must not run on two threads at once.
    static SceneItems items;
    CollectSceneItems(items, false, false);
    for (size_t i = items.canvases.size(); i-- > 0;) {
        Canvas* c = items.canvases[i];
        Mat2D m;
        Rect r;
        c->RootFrame(m, r);
        if (GameObject* hit = HitNode(c->gameObject(), m, r, p, true)) return hit;
    }
    return nullptr;
}

GameObject* RaycastWorld(Vec2 p) {
    static SceneItems items;
    CollectSceneItems(items, false, true);
    Vec2 world = Camera2D::CanvasToWorld(p).xy();
    GameObject* best = nullptr;
    int bestOrder = 0;
    for (Collider2D* c : items.colliders) {
        if (!c->OverlapPoint(world)) continue;
        int order = SortingOrderOf(c->gameObject());
        // With orders 2, 5 and 5 the third collider is returned. The `!best` test lets a first hit
        // with a negative order in.
        if (!best || order >= bestOrder) { // later in the hierarchy wins a tie
            best = &c->gameObject();
            bestOrder = order;
        }
    }
    return best;
}

namespace {

class CanvasHitTest final : public input::HitTest {
public:
    void Prepare() override { Canvas::ForceUpdateCanvases(); }
    GameObject* RaycastUi(Vec2 p) override { return ui::RaycastUi(p); }
    GameObject* RaycastWorld(Vec2 p) override { return ui::RaycastWorld(p); }
    Vec3 CanvasToWorld(Vec2 p) override { return Camera2D::CanvasToWorld(p); }
};

} // namespace

void InstallHitTest() {
    // Static because the input system is given its address; a repeated call passes the same
    // object.
    static CanvasHitTest test;
    input::HitTest::Set(&test);
}

} // namespace engine::ui
