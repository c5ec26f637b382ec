/*
 * Assembles an SVG document from three strings: a header fixed at construction, gradient
 * definitions and body elements. The gradient methods and Element only append, so output order is
 * call order within each part, and a gradient may be added after a shape that uses it. Text joins
 * the parts and leaves them unchanged, so it can be called again after more additions.
 */
#include "platform/render/SvgWriter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine::render {

SvgWriter::SvgWriter(std::string_view width, std::string_view height, std::string_view comment,
                     NumberStyle style)
    : style_(style) {
    // Width and height also fill the viewBox, which takes bare numbers, so a unit such as "px"
    // doesn't belong in them.
    head_ = fmt::format("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" "
                        "viewBox=\"0 0 {0} {1}\">\n  <!-- {2} -->\n",
                        width, height, comment);
}

std::string SvgWriter::Num(double v) const {
    return Num(v, style_);
}

std::string SvgWriter::Num(double v, NumberStyle style) {
    std::string s = fmt::format("{:.{}f}", v, std::max(0, style.decimals));
    // Only an all-zero fraction is cut: with two decimals "12.00" becomes "12" but "12.50" stays.
    // Trimming "-0.0" leaves "-0", which the sign check below still catches.
    if (style.trimWhole && style.decimals > 0) {
        std::string zeros(size_t(style.decimals) + 1, '0');
        zeros.front() = '.';
        if (s.size() > zeros.size() && s.compare(s.size() - zeros.size(), zeros.size(), zeros) == 0)
            s.resize(s.size() - zeros.size());
    }
    // A value that rounds to zero is written without its sign.
    if (s.front() == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

std::string SvgWriter::Hex(uint32_t rgb) {
    return fmt::format("#{:06X}", rgb & 0xFFFFFFu);
}

std::string SvgWriter::Hex(const Color& c) {
    // Channels are clamped before scaling, so none can spill into its neighbour's bits; 0.5 gives
    // 127.5, rounded to 128, or "80".
    auto ch = [](float f) { return uint32_t(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
    return Hex((ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b));
}

// Appends to defs_, so it must run between a gradient's opening and closing tags.
void SvgWriter::Stops(std::span<const Stop> stops) {
    for (const Stop& s : stops) {
        defs_ += fmt::format("      <stop offset=\"{}\" stop-color=\"{}\"", Num(s.offset), s.colour);
        if (!s.opacity.empty()) defs_ += fmt::format(" stop-opacity=\"{}\"", s.opacity);
        defs_ += "/>\n";
    }
}

void SvgWriter::LinearGradient(std::string_view id, std::string_view x1, std::string_view y1,
                               std::string_view x2, std::string_view y2, std::span<const Stop> stops) {
    defs_ += fmt::format("    <linearGradient id=\"{}\" x1=\"{}\" y1=\"{}\" x2=\"{}\" y2=\"{}\">\n", id, x1,
                         y1, x2, y2);
    Stops(stops);
    defs_ += "    </linearGradient>\n";
}

void SvgWriter::RadialGradient(std::string_view id, std::string_view cx, std::string_view cy,
                               std::string_view r, std::span<const Stop> stops, std::string_view extra) {
    defs_ +=
        fmt::format("    <radialGradient id=\"{}\" cx=\"{}\" cy=\"{}\" r=\"{}\"{}>\n", id, cx, cy, r, extra);
    Stops(stops);
    defs_ += "    </radialGradient>\n";
}

void SvgWriter::Element(std::string_view element) {
    body_ += "  ";
    body_ += element;
    body_ += '\n';
}

std::string SvgWriter::Text() const {
    std::string out = head_;
    // Without gradients the defs block is left out altogether.
    if (!defs_.empty()) out += "  <defs>\n" + defs_ + "  </defs>\n";
    return out + body_ + "</svg>\n";
}

} // namespace engine::render
