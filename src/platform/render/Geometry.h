#pragma once
// Triangle meshes for shapes, with a one-pixel alpha fringe on every edge so that shapes look smooth
// on renderers without multisampling. Coordinates are canvas pixels (y down).
//
// A filled shape's solid core is inset by half a pixel and its fringe fades to transparent half a
// pixel outside the true edge, so the visible edge sits where the caller asked.
#include "platform/core/Math.h"

#include <SDL.h>

#include <span>
#include <vector>

namespace engine::render {

class Geometry {
public:
    void Clear();
    bool Empty() const { return indices.empty(); }

    // A convex polygon in either winding.
    void AddConvexFill(std::span<const Vec2> points, Color color, bool antialias = true);
    // A polyline of the given thickness centred on the points; open ends are squared off at the end
    // points.
    void AddStroke(std::span<const Vec2> points, bool closed, float thickness, Color color,
                   bool antialias = true);
    // A textured triangle pair (corners in order around the quad, with their texture coordinates).
    void AddQuad(const Vec2 corners[4], const Vec2 uvs[4], Color color);

    // Outline points of common shapes (clockwise on screen, starting at the top).
    static void CirclePoints(Vec2 centre, float radius, std::vector<Vec2>& out);
    // An arc from startDeg to endDeg, degrees clockwise from 12 o'clock; includes both ends.
    static void ArcPoints(Vec2 centre, float radius, float startDeg, float endDeg, std::vector<Vec2>& out);
    static void RoundedRectPoints(Rect rect, float radius, std::vector<Vec2>& out);
    // The fan of a radial fill of a box (a clock hand sweeping from 12 o'clock, clockwise on screen
    // unless told otherwise, `amount` of the full turn): the centre, then the points where the hand
    // meets the box's edge at the start, at every corner passed, and at the end. Triangulate as a fan
    // around the first point.
    static void RadialFillPoints(Vec2 centre, float halfWidth, float halfHeight, float amount, bool clockwise,
                                 std::vector<Vec2>& out);
    // Enough segments for a circle of this radius to look round (chord error under 0.1 px).
    static int SegmentsFor(float radius, float sweepDeg = 360);

    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

private:
    int Push(Vec2 p, SDL_Color c, Vec2 uv = {0, 0});

    // Working space of the fills and strokes, kept between calls so a steady frame allocates nothing.
    std::vector<Vec2> points_, normals_;
};

SDL_Color ToSdlColor(Color c);

} // namespace engine::render
