#pragma once
// Writes SVG documents for pictures made in code: the header with the picture's size, a comment,
// gradient definitions, and the shapes in the order given. Numbers are written with a fixed number of
// decimals (and, when asked, without a trailing ".0"), never as "-0", so the same picture always
// comes out byte for byte the same.
#include "platform/core/Math.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine::render {

class SvgWriter {
public:
    struct NumberStyle {
        int decimals = 1;
        bool trimWhole = true; // "12.0" -> "12"
    };
    struct Stop {
        double offset;
        std::string colour;  // "#RRGGBB"
        std::string opacity; // empty: opaque
    };

    SvgWriter(std::string_view width, std::string_view height, std::string_view comment, NumberStyle style);

    std::string Num(double v) const;
    static std::string Num(double v, NumberStyle style);
    // "#RRGGBB" of a 0xRRGGBB value, and of a colour (its alpha left out).
    static std::string Hex(uint32_t rgb);
    static std::string Hex(const Color& c);

    // A gradient with its coordinates written as given ("0%", "38%").
    void LinearGradient(std::string_view id, std::string_view x1, std::string_view y1, std::string_view x2,
                        std::string_view y2, std::span<const Stop> stops);
    // `extra` holds further attributes (" gradientUnits=...") written after the radius.
    void RadialGradient(std::string_view id, std::string_view cx, std::string_view cy, std::string_view r,
                        std::span<const Stop> stops, std::string_view extra = {});
    // One shape (or any element), written on its own line in drawing order.
    void Element(std::string_view element);

    // The whole document.
    std::string Text() const;

private:
    void Stops(std::span<const Stop> stops);

    NumberStyle style_;
    std::string head_, defs_, body_;
};

} // namespace engine::render
