/*
 * Keeps the insets that hold widgets clear of a screen's top and bottom strips. A value given to
 * SetInsets is shared by the whole process and wins over the default, which Insets works out again
 * from the canvas height on each call.
 */
#include "platform/ui/SafeArea.h"

#include "platform/ui/UiMath.h"

#include <charconv>

namespace engine::ui {

namespace {
std::optional<SafeAreaInsets> fixed;

bool ToInset(std::string_view s, float& out) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole piece must be digits: "96,48,1" fails because its second piece, "48,1", stops at
    // the comma.
    if (ec != std::errc() || p != s.data() + s.size() || v < 0 || v > 600) return false;
    out = float(v);
    return true;
}
} // namespace

SafeAreaInsets SafeArea::Insets() {
    return fixed ? *fixed : DefaultFor(CanvasHeight());
}

void SafeArea::SetInsets(std::optional<SafeAreaInsets> insets) {
    fixed = insets;
}

SafeAreaInsets SafeArea::DefaultFor(float canvasHeight) {
    return canvasHeight > kCanvasHeight ? kTypicalPhone : SafeAreaInsets{};
}

std::optional<SafeAreaInsets> SafeArea::Parse(std::string_view text) {
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    SafeAreaInsets insets;
    if (!ToInset(text.substr(0, comma), insets.top) || !ToInset(text.substr(comma + 1), insets.bottom))
        return std::nullopt;
    return insets;
}

Rect SafeArea::Inside(const Rect& screen) {
    const SafeAreaInsets in = Insets();
    // Never more than the screen: what is left is at least an empty strip in the middle.
    const float top = std::min(in.top, screen.h), bottom = std::min(in.bottom, screen.h - top);
    return {screen.x, screen.y + bottom, screen.w, screen.h - top - bottom};
}

} // namespace engine::ui
