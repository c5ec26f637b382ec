/*
 * Gives a harness a headless backend, a scene renderer and an event system, and fills its four
 * handlers with functions that use them. The backend and scene renderer live in one shared state
 * object held by the tap and screenshot handlers, so they last as long as those handlers do. The
 * free functions reach the same state through a plain pointer, and only while the harness that
 * owns it is the current one. Widgets are brought up to date before each draw or tap, because a
 * test may have changed them since the last frame.
 */
#include "platform/testing/HarnessPresentation.h"

#include "platform/app/Backend.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Camera2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Collider2D.h"
#include "platform/ui/Raycast.h"
#include "platform/ui/SceneRenderer.h"

#include <filesystem>
#include <memory>

namespace engine::harness {

namespace {

// A pointer id no real finger uses at the same time.
constexpr int kTapPointer = 9;

// Shared by the handlers that capture it. The harness destroys its world in the destructor body
// and its handlers afterwards, so this outlives the world.
struct Presentation {
    app::Backend backend;
    std::unique_ptr<ui::SceneRenderer> scene;
    Harness* owner = nullptr;
    ~Presentation();
};

Presentation* current = nullptr;

Presentation::~Presentation() {
    // A newer attachment may already have replaced this one, and its pointer must survive.
    if (current == this) current = nullptr;
    // The scene renderer was built on the backend's renderer, so it has to go before the backend
    // shuts down.
    scene.reset();
    backend.Shutdown();
}

Presentation* Active() {
    return current && current->owner == Harness::Current() ? current : nullptr;
}

} // namespace

render::Renderer* PresentationRenderer() {
    Presentation* p = Active();
    return p ? &p->backend.GetRenderer() : nullptr;
}

bool RenderPresentationFrame() {
    Presentation* p = Active();
    if (!p || !p->scene) return false;
    // A test may have changed widgets since the last frame.
    ui::Canvas::ForceUpdateCanvases();
    p->scene->Render();
    return true;
}

bool ScreenPointOf(GameObject& g, Vec2& point) {
    // The order matters: a widget under a canvas uses its rectangle, otherwise a collider gives
    // its centre, and the bare position is the last resort.
    if (ui::RectTransform* rt = ui::RectTransform::Of(g); rt && rt->rootCanvas()) {
        point = rt->CanvasCenter();
        return true;
    }
    if (auto* c = g.GetComponent<ui::Collider2D>()) {
        point = ui::Camera2D::WorldToCanvas(c->WorldCenter());
        return true;
    }
    point = ui::Camera2D::WorldToCanvas(g.transform().position());
    return true;
}

void AttachPresentation(Harness& harness) {
    auto state = std::make_shared<Presentation>();
    state->owner = &harness;
    app::BackendConfig config;
    config.headless = true;
    config.audio = false;
    // When this fails the scene stays null, which makes screenshots and frame rendering return
    // false while taps still go through the event system.
    if (state->backend.Init(config)) {
        state->scene = std::make_unique<ui::SceneRenderer>(state->backend.GetRenderer());
    } else {
        Log::Error("The harness has no renderer: screenshots will fail");
    }
    current = state.get();
    input::EventSystem::Ensure();
    ui::InstallHitTest();
    input::Input::ResetForTests();

    harness.tapHandler = [state](GameObject& g) {
        input::EventSystem* es = input::EventSystem::Instance;
        if (!es || !g.activeInHierarchy() || g.IsDestroying()) return false;
        ui::Canvas::ForceUpdateCanvases();
        Vec2 p;
        if (!ScreenPointOf(g, p) || !ui::CanvasRect().Contains(p)) return false;
        es->PointerDown(kTapPointer, p);
        // Only the id is kept across the release, since a click handler may destroy the object
        // that was hit; looking it up again then gives null and the tap counts as failed.
        ObjectId hitId = es->lastPress().hit.Id();
        es->PointerUp(kTapPointer, p);
        const auto& report = es->lastPress();
        auto* hit = static_cast<GameObject*>(Object::Find(hitId));
        if (!hit) return false;
        // A button's label or icon counts as the button. If something else covers the point, that
        // object receives the press and the result is false.
        bool inside = hit == &g || hit->transform().IsChildOf(g.transform());
        return inside && (report.downTaken || report.clickTaken);
    };
    harness.backHandler = [] {
        input::Input::RaiseBack();
        return true;
    };
    harness.textHandler = [](const std::string& utf8) {
        input::EventSystem* es = input::EventSystem::Instance;
        return es && es->HasTextFocus() && es->SubmitText(utf8);
    };
    harness.screenshotHandler = [state](const std::string& path) {
        if (!state->scene) return false;
        ui::Canvas::ForceUpdateCanvases();
        state->scene->Render();
        std::error_code ec;
        std::filesystem::path parent = std::filesystem::path(path).parent_path();
        // A bare file name has no parent to create. A folder that cannot be made raises no
        // exception here, and saving reports the outcome.
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        render::Renderer& renderer = state->backend.GetRenderer();
        const render::Letterbox box = renderer.CurrentLetterbox();
        return renderer.SaveScreenshot(path, box.outputWidth, box.outputHeight);
    };
}

} // namespace engine::harness
