/*
 * Gathers triangles into meshes that share a texture and blend mode, so that Flush needs fewer
 * draw calls, yet overlapping draws keep their order. Add picks a mesh, Append copies the geometry
 * into it, and Flush draws the meshes in the order they were started. Only the first used_ entries
 * of meshes_ are live; the rest are kept so their memory can be reused.
 */
#include "platform/render/Batcher.h"

#include <algorithm>

namespace engine::render {

namespace {

bool Touch(const Rect& a, const Rect& b) {
    // The comparisons are strict, so boxes that only share an edge do not touch: 0 to 10 and 10 to
    // 20 give false.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

Rect Union(const Rect& a, const Rect& b) {
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace

void Batcher::Add(SDL_Texture* texture, SDL_BlendMode blend, std::span<const SDL_Vertex> vertices,
                  std::span<const int> indices) {
    if (vertices.empty() || indices.empty()) return;
    ++draws_;
    // The pixels it can reach: its vertices' box, a pixel wider for smoothing and filtering.
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (const SDL_Vertex& v : vertices) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    // Vertices from x 10 to 20 give a box that starts at 9 and is 12 wide.
    Rect bounds{x0 - 1, y0 - 1, x1 - x0 + 2, y1 - y0 + 2};

    // The mesh's overall box is a quick first test. It may span empty gaps between items, so only
    // a hit on a single item's box counts.
    auto covers = [&bounds](const Mesh& m) {
        if (!Touch(m.bounds, bounds)) return false;
        for (const Rect& r : m.items)
            if (Touch(r, bounds)) return true;
        return false;
    };
    int checked = 0;
    // Searches from the newest mesh back. Joining an older mesh draws this geometry before the
    // meshes passed over, which is harmless because none of them overlaps it. The limit counts
    // items rather than meshes, which bounds the overlap tests per call.
    for (size_t i = used_; i-- > 0 && checked < kLookBack;) {
        Mesh& m = meshes_[i];
        if (m.texture == texture && m.blend == blend) {
            Append(m, bounds, vertices, indices);
            return;
        }
        if (covers(m)) break; // it must be drawn after this mesh
        checked += int(m.items.size());
    }
    // A mesh left from an earlier flush is reused when there is one, and its cleared vectors keep
    // their capacity.
    if (used_ == meshes_.size()) meshes_.emplace_back();
    Mesh& m = meshes_[used_++];
    m.texture = texture;
    m.blend = blend;
    m.items.clear();
    m.vertices.clear();
    m.indices.clear();
    m.bounds = bounds;
    Append(m, bounds, vertices, indices);
}

void Batcher::Append(Mesh& m, const Rect& bounds, std::span<const SDL_Vertex> vertices,
                     std::span<const int> indices) {
    // Incoming indices count from 0 within their own vertices, so they are shifted: with 4
    // vertices already in the mesh, 0, 1, 2 become 4, 5, 6.
    int base = int(m.vertices.size());
    m.vertices.insert(m.vertices.end(), vertices.begin(), vertices.end());
    for (int i : indices)
        m.indices.push_back(base + i);
    m.bounds = m.items.empty() ? bounds : Union(m.bounds, bounds);
    m.items.push_back(bounds);
}

void Batcher::Flush(SDL_Renderer* renderer) {
    for (size_t i = 0; i < used_; ++i) {
        Mesh& m = meshes_[i];
        if (m.texture) {
            // The tint travels in the vertex colours.
            SDL_SetTextureColorMod(m.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(m.texture, 255);
            SDL_SetTextureBlendMode(m.texture, m.blend);
        } else {
            SDL_SetRenderDrawBlendMode(renderer, m.blend);
        }
        SDL_RenderGeometry(renderer, m.texture, m.vertices.data(), int(m.vertices.size()), m.indices.data(),
                           int(m.indices.size()));
        ++drawCalls_;
    }
    used_ = 0;
}

void Batcher::Discard() {
    // Drops the queued geometry without drawing it and keeps the memory.
    used_ = 0;
}

bool Batcher::Uses(SDL_Texture* texture) const {
    // Queued meshes hold plain texture pointers that Flush will read, so a texture must stay alive
    // while this returns true.
    for (size_t i = 0; i < used_; ++i)
        if (meshes_[i].texture == texture) return true;
    return false;
}

} // namespace engine::render
