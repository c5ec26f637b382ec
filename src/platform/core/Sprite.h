#pragma once
// A picture by reference: the path of an asset relative to the asset folder ("art/pawn_red.svg").
// Sprites are cheap values; the renderer loads and caches the pixels when one is drawn.
// An empty sprite draws nothing.
#include <string>

namespace engine {

struct Sprite {
    std::string path;

    Sprite() = default;
    Sprite(std::string p) : path(std::move(p)) {}
    Sprite(const char* p) : path(p ? p : "") {}
    bool empty() const { return path.empty(); }
    explicit operator bool() const { return !path.empty(); }
    bool operator==(const Sprite&) const = default;
};

} // namespace engine
