/*
 * Walks the collected scene items and draws them through one renderer, sprites first and canvases
 * over them. Render and Signature both go through DrawScene, so a signature follows the same path
 * as a real frame. Each canvas is walked depth first, with matrix, rectangle and alpha passed down
 * as arguments, while the visible area lives in the shared context and must be put back after each
 * mask.
 */
#include "platform/ui/SceneRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Camera2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/SpriteRenderer.h"

#include <cmath>

namespace engine::ui {

namespace {
uint64_t nextEpoch = 1;
}

SceneRenderer::SceneRenderer(render::Renderer& renderer) : renderer_(renderer), ctx_(renderer) {
    ctx_.epoch = nextEpoch++;
    // Remembers the renderer it replaces, so that destroying this one while it is current makes
    // the earlier one current again.
    previous_ = current_;
    current_ = this;
}

SceneRenderer::~SceneRenderer() {
    if (current_ == this) current_ = previous_;
}

void SceneRenderer::Render() {
    if (!renderer_.IsReady()) return;
    // The bars around the canvas on a window of another shape take the scene's background colour.
    renderer_.SetBarColor(Camera2D::ClearColor());
    renderer_.BeginFrame(Camera2D::ClearColor());
    DrawScene();
    renderer_.EndFrame();
}

uint64_t SceneRenderer::Signature() {
    if (!renderer_.IsReady()) return 0;
    renderer_.BeginSignature();
    const Color clear = Camera2D::ClearColor();
    DrawScene();
    uint64_t s = renderer_.EndSignature();
    // The clear colour is not part of DrawScene, so it is mixed in here. Channels are cut to
    // thousandths: 0.5 counts as 500, and smaller changes within a thousandth leave the signature
    // alone.
    for (float f : {clear.r, clear.g, clear.b})
        s = (s ^ uint64_t(f * 1000.0f)) * 1099511628211ull;
    return s;
}

void SceneRenderer::DrawScene() {
    CollectSceneItems(items_, true, false);
    // Straight after a frame the layout is current; drawn at any other time it runs first.
    if (!Canvas::LaidOutThisFrame()) {
        for (Canvas* c : items_.canvases)
            LayoutRebuilder::UpdateCanvas(*c);
    }
    // Counts start again on each pass, including one made for a signature.
    ctx_.stats = {};
    ctx_.visible = CanvasRect();
    ctx_.pixelScale = renderer_.PixelScale();
    ctx_.worldToCanvas = Camera2D::WorldToCanvasMatrix();
    for (SpriteRenderer* s : items_.sprites)
        s->Draw(ctx_);
    for (Canvas* c : items_.canvases)
        DrawCanvas(*c);
}

void SceneRenderer::DrawCanvas(Canvas& canvas) {
    Mat2D m;
    Rect r;
    canvas.RootFrame(m, r);
    DrawNode(canvas.gameObject(), m, r, 1.0f);
}

void SceneRenderer::DrawNode(GameObject& g, const Mat2D& m, const Rect& rect, float alpha) {
    RectTransform* rt = RectTransform::Of(g);
    bool clipped = false;
    Rect savedVisible = ctx_.visible;
    if (rt) {
        // A group at 0.5 inside one at 0.5 gives 0.25, or 0.5 if it ignores its parents.
        if (CanvasGroup* cg = rt->canvasGroup(); cg && cg->enabled())
            alpha = cg->ignoreParentGroups ? cg->alpha : alpha * cg->alpha;
        if (alpha <= 0.002f) return;
        if (Graphic* gr = rt->graphic(); gr && gr->enabled()) {
            if (ctx_.Culled(m, rect)) {
                ++ctx_.stats.culled;
            } else {
                gr->Draw(ctx_, m, rect, alpha);
                ++ctx_.stats.graphics;
            }
        }
        // The mask comes after the object's own graphic, so it clips the children and not that
        // graphic.
        if (RectMask2D* mask = rt->mask(); mask && mask->enabled()) {
            Rect area = Intersect(ctx_.visible, BoundsOf(m, rect));
            // Returning here is balanced, because neither the clip nor the visible area has been
            // changed yet.
            if (area.w <= 0 || area.h <= 0) return; // nothing below can show
            ctx_.visible = area;
            // Canvas y points up, so the clip's top-left corner is at area.y + area.h before
            // conversion.
            Vec2 topLeft = CanvasToRender({area.x, area.y + area.h});
            renderer_.PushClip({topLeft.x, topLeft.y, area.w, area.h});
            clipped = true;
        }
    }
    for (GameObject* child : g.Children()) {
        if (!child->activeSelf() || child->IsDestroying()) continue;
        Mat2D local;
        Rect cr;
        LocalFrame(*child, rect, local, cr);
        DrawNode(*child, m * local, cr, alpha);
    }
    // Undone only if this node pushed a clip, so siblings drawn next get the area their parent
    // had.
    if (clipped) {
        renderer_.PopClip();
        ctx_.visible = savedVisible;
    }
}

} // namespace engine::ui
