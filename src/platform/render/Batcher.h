#pragma once
// Collects a frame's draws and sends them to the GPU as few meshes as it can.
//
// Each draw joins the most recent earlier mesh with the same texture and blend mode, provided nothing
// drawn since that mesh overlaps it; otherwise it starts a new mesh. Where draws overlap, their order
// on screen is therefore exactly the order they were made in; only draws that cannot touch each other
// change places. On an accelerated renderer a draw call costs far more than the vertices in it, so a
// screen of a few hundred pictures and texts goes out in a few dozen calls.
//
// Meshes and their buffers are reused from frame to frame: a steady frame allocates nothing.
#include "platform/core/Math.h"

#include <SDL.h>

#include <span>
#include <vector>

namespace engine::render {

class Batcher {
public:
    // A draw: triangles (indices into `vertices`) of one texture (null: flat colour), in canvas pixels.
    void Add(SDL_Texture* texture, SDL_BlendMode blend, std::span<const SDL_Vertex> vertices,
             std::span<const int> indices);
    // Sends everything collected, in order, and starts afresh.
    void Flush(SDL_Renderer* renderer);
    // Forgets everything collected without drawing it.
    void Discard();

    bool Empty() const { return used_ == 0; }
    // Whether a collected draw still needs this texture.
    bool Uses(SDL_Texture* texture) const;

    // Draws added and meshes sent since the last ResetCounts.
    int Draws() const { return draws_; }
    int DrawCalls() const { return drawCalls_; }
    void ResetCounts() { draws_ = drawCalls_ = 0; }

private:
    struct Mesh {
        SDL_Texture* texture = nullptr;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        Rect bounds;             // around every draw in it
        std::vector<Rect> items; // each draw's bounds
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    // How many earlier draws a new one is checked against before it simply starts a new mesh.
    static constexpr int kLookBack = 192;

    void Append(Mesh& mesh, const Rect& bounds, std::span<const SDL_Vertex> vertices,
                std::span<const int> indices);

    std::vector<Mesh> meshes_;
    size_t used_ = 0;
    int draws_ = 0, drawCalls_ = 0;
};

} // namespace engine::render
