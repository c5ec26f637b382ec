#pragma once
// Draws every loaded scene each frame: the world's sprite renderers (by sortingOrder, then hierarchy
// order) through the 2-D camera, then the canvases (by sortingOrder, then hierarchy order) with their
// widget trees: inactive objects are skipped, canvas groups multiply alpha down the tree, widgets
// rotate and scale (mirror, with negative scale) about their pivots, and masks clip their children.
// Steady-state frames allocate nothing: the lists and scratch buffers keep their memory.
//
// The newest scene renderer is the current one; widgets measure text through its renderer.
#include "platform/render/Renderer.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/SceneWalk.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;

class SceneRenderer {
public:
    explicit SceneRenderer(render::Renderer& renderer);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    static SceneRenderer* Current() { return current_; }
    // The current scene renderer's renderer, or null.
    static render::Renderer* ActiveRenderer() { return current_ ? &current_->renderer_ : nullptr; }

    render::Renderer& renderer() { return renderer_; }

    // One whole frame: layout, clear, draw the scenes, show.
    void Render();
    // A fingerprint of what Render would draw now, drawing nothing (see Renderer::BeginSignature).
    uint64_t Signature();
    // Layout and drawing only, into a frame the caller began.
    void DrawScene();
    const DrawContext::Stats& LastStats() const { return ctx_.stats; }

private:
    void DrawCanvas(Canvas& canvas);
    void DrawNode(GameObject& g, const Mat2D& toCanvas, const Rect& rect, float alpha);

    static inline SceneRenderer* current_ = nullptr;
    render::Renderer& renderer_;
    DrawContext ctx_;
    SceneItems items_;
    SceneRenderer* previous_ = nullptr;
};

} // namespace engine::ui
