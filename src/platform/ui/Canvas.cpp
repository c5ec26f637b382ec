/*
 * Keeps layout in step with drawing. The first canvas to wake in a world asks for the layout
 * module, whose late-frame call lays out the root canvases and stamps the frame number. Code that
 * draws or reads positions can compare that stamp with the current frame.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Camera2D.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/SceneWalk.h"

namespace engine::ui {

namespace {

// Starts at -1 so that no real frame counts as laid out before the first pass.
int64_t laidOutFrame = -1;

// The once-a-frame layout of every canvas, after LateUpdate.
class CanvasLayoutPass final : public World::Module {
public:
    void LateFrame() override {
        // A run that draws nothing lays out only when asked (a tap, a picture).
        if (World::NothingDrawn()) return;
        Canvas::ForceUpdateCanvases();
    }
};

} // namespace

void Canvas::Awake() {
    UiBehaviour::Awake();
    if (World* w = World::Current()) w->GetModule<CanvasLayoutPass>();
}

bool Canvas::LaidOutThisFrame() {
    return laidOutFrame == Time::frameCount();
}

bool Canvas::isRootCanvas() const {
    // A disabled canvas above does not count, so this one then acts as a root.
    for (const GameObject* p = gameObject().Parent(); p; p = p->Parent())
        if (Canvas* c = Canvas::Of(*p); c && c->enabled()) return false;
    return true;
}

void Canvas::RootFrame(Mat2D& toCanvas, Rect& rect) const {
    if (renderMode == RenderMode::ScreenSpace) {
        toCanvas = {};
        rect = CanvasRect();
        return;
    }
    RectTransform* rt = RectTransform::Of(gameObject());
    // The parent rectangle is empty, so stretched anchors add nothing to a world canvas's size.
    rect = rt ? rt->ComputeRect({0, 0, 0, 0}) : Rect{0, 0, 0, 0};
    toCanvas = Camera2D::WorldToCanvasMatrix() * Mat2D::FromAffine(transform().localToWorldMatrix());
    // Multiplied on the right, so the visual scale acts in the canvas's own space before placement
    // and camera.
    if (rt && rt->visualScale() != 1)
        toCanvas = toCanvas * Mat2D::Scale(rt->visualScale(), rt->visualScale());
}

void Canvas::CollectRootCanvases(std::vector<Canvas*>& out) {
    // Static, so the lists keep their memory between frames.
    static SceneItems items;
    CollectSceneItems(items, false, false);
    out.assign(items.canvases.begin(), items.canvases.end());
}

void Canvas::ForceUpdateCanvases() {
    static std::vector<Canvas*> canvases;
    CollectRootCanvases(canvases);
    for (Canvas* c : canvases)
        LayoutRebuilder::UpdateCanvas(*c);
    laidOutFrame = Time::frameCount();
}

} // namespace engine::ui
