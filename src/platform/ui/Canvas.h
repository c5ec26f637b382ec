#pragma once
// The root of a widget tree. A screen canvas covers the whole canvas, 1080 wide and as tall as the
// screen's shape makes it (see UiMath.h; its own transform is not used); a world canvas is placed in the world by its transform and seen through the 2-D camera
// (a label on a piece: give it a scale of 0.01 to draw one widget unit as one canvas pixel at the default
// zoom). Canvases draw after the world's sprites, lowest sortingOrder first, then in hierarchy order.
// A canvas below another canvas is part of that canvas's tree.
#include "platform/ui/UiBehaviour.h"

#include <vector>

namespace engine::ui {

enum class RenderMode { ScreenSpace, World };

class Canvas final : public UiBehaviour {
public:
    static Canvas* Of(const GameObject& g) {
        for (auto& c : g.Components())
            if (typeid(*c) == typeid(Canvas)) return static_cast<Canvas*>(c.get());
        return nullptr;
    }

    int sortingOrder = 0;
    RenderMode renderMode = RenderMode::ScreenSpace;

    // No canvas above it.
    bool isRootCanvas() const;
    // Maps the root's own space to canvas units, and its rectangle there.
    void RootFrame(Mat2D& toCanvas, Rect& rect) const;

    // Root canvases of every loaded scene that are active and enabled, in drawing order.
    static void CollectRootCanvases(std::vector<Canvas*>& out);
    // Runs the layout of every canvas now (layout groups and size fitters). The world does it once per
    // frame after LateUpdate while a canvas exists; call it to read positions that a layout sets in the
    // same frame, or before drawing widgets changed since the last frame.
    static void ForceUpdateCanvases();
    // True when the layout ran in the current frame (drawing right after a frame need not run it again).
    static bool LaidOutThisFrame();

protected:
    void Awake() override;
};

} // namespace engine::ui
