#pragma once
// Fades and switches off input for a whole subtree: alpha multiplies down the tree; with
// interactable false the buttons below ignore taps; with blocksRaycasts false taps pass through
// everything below to what lies behind.
#include "platform/ui/UiBehaviour.h"

namespace engine::ui {

class CanvasGroup final : public UiBehaviour {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    // The groups above do not apply below this one.
    bool ignoreParentGroups = false;

    float GetAlpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }
};

} // namespace engine::ui
