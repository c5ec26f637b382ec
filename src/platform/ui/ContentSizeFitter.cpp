/*
 * Turns a measured content size into the sizeDelta that yields it under the current anchors, one
 * axis at a time.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/ui/LayoutRebuilder.h"

namespace engine::ui {

void ContentSizeFitter::Apply(const Rect& parentRect) {
    RectTransform& rt = rectTransform();
    FitMode modes[2] = {horizontalFit, verticalFit};
    for (int axis = 0; axis < 2; ++axis) {
        if (modes[axis] == FitMode::Unconstrained) continue;
        float size = modes[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(gameObject(), axis)
                                                     : LayoutUtility::GetPreferredSize(gameObject(), axis, parentRect);
        // Width is written back before height is measured. Since sizeDelta adds to the anchor
        // span, a wanted width of 150 under full stretch in a 400-wide parent gives 150 - 400 =
        // -250.
        Vec2 sd = rt.sizeDelta();
        if (axis == 0)
            sd.x = size - parentRect.w * (rt.anchorMax().x - rt.anchorMin().x);
        else
            sd.y = size - parentRect.h * (rt.anchorMax().y - rt.anchorMin().y);
        rt.SetSizeDelta(sd);
    }
}

} // namespace engine::ui
