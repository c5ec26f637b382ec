#pragma once
// The strips of a phone's screen that buttons must keep clear of: a notch or the status bar at the top,
// the gesture bar at the bottom. The desktop has none of its own, so they are given by an option (or an
// environment variable), and a canvas taller than 9:16 (a notched, full-screen phone shape) gets a
// typical phone's by default.
//
// Widgets placed straight on a screen canvas and anchored to its top edge (both anchors at the top) are
// measured from the lower edge of the top strip; those anchored to its bottom edge from the upper edge
// of the bottom strip. Anything stretched over the screen (backgrounds, dims) still covers it all.
#include "platform/core/Math.h"

#include <optional>
#include <string_view>

namespace engine::ui {

// In canvas units (1080 across the screen).
struct SafeAreaInsets {
    float top = 0, bottom = 0;
    bool operator==(const SafeAreaInsets&) const = default;
};

class SafeArea {
public:
    // A typical full-screen phone with a notch: the status bar and the cut-out at the top, the gesture
    // bar at the bottom.
    static constexpr SafeAreaInsets kTypicalPhone = {96, 48};

    // The insets of the screen in use now: the ones set, else DefaultFor the current canvas height.
    static SafeAreaInsets Insets();
    // Fixed insets (from --safe-area or the environment), or none to go back to the default.
    static void SetInsets(std::optional<SafeAreaInsets> insets);
    // None on a canvas of the design height or wider screens; kTypicalPhone on a taller one.
    static SafeAreaInsets DefaultFor(float canvasHeight);
    // "TOP,BOTTOM" in canvas units, each a whole number from 0 to 600; nothing for anything else.
    static std::optional<SafeAreaInsets> Parse(std::string_view text);
    // A screen rectangle (canvas units, y up) without the strips.
    static Rect Inside(const Rect& screen);
};

} // namespace engine::ui
