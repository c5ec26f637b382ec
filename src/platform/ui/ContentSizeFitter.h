#pragma once
// Sizes its own object to what its content wants: a text's size, or the sum its layout group works
// out from the children. Runs in the layout pass before the object's own children are placed.
#include "platform/ui/UiBehaviour.h"

namespace engine::ui {

class ContentSizeFitter final : public UiBehaviour {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Applies the fit, given the parent's rectangle.
    void Apply(const Rect& parentRect);
};

} // namespace engine::ui
