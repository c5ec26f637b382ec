#pragma once
// Runs layout groups and size fitters over widget trees.
#include "platform/ui/RectTransform.h"

namespace engine::ui {

class Canvas;

class LayoutRebuilder {
public:
    // Lays out this widget and everything below it now, rewriting every layout group's children.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    // The per-frame pass over one canvas's tree (groups rewrite children only on change).
    static void UpdateCanvas(Canvas& canvas);
};

// The sizes layout groups read from their children.
class LayoutUtility {
public:
    // Preferred size along x (0) or y (1) of an object whose parent rectangle is `parentRect`.
    static float GetPreferredSize(const GameObject& g, int axis, const Rect& parentRect);
    static float GetMinSize(const GameObject& g, int axis);
    static float GetFlexibleSize(const GameObject& g, int axis);
    static bool IgnoresLayout(const GameObject& g);
};

} // namespace engine::ui
