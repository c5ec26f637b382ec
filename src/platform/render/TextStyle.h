#pragma once
// How a piece of text is drawn: size, weight, colour, alignment inside its box, wrapping and a
// game-style outline or drop shadow.
#include "platform/core/Math.h"

namespace engine::render {

enum class HAlign { Left = 0, Center = 1, Right = 2 };
enum class VAlign { Top = 0, Middle = 1, Bottom = 2 };
enum class TextEffect { None = 0, Outline = 1, Shadow = 2 };

struct TextStyle {
    int size = 36; // pixel height of the font (canvas pixels)
    bool bold = false;
    Color color = Color::White(); // tint; changing it never rebuilds the cached text
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    bool wrap = false; // wrap to the box width (lines keep hAlign)
    TextEffect effect = TextEffect::None;
    Color effectColor = {0, 0, 0, 0.6f};
    float effectSize = 3; // outline thickness, or shadow offset down and right, in pixels
    float scale = 1;      // draw the cached text scaled (for animations) without rebuilding it
};

} // namespace engine::render
