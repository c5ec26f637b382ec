/*
 * Turns outlines into indexed triangles that pile up in one vertex and index list until Clear. The
 * static point builders produce outlines, which a caller passes on to the fill or stroke methods.
 * Those place vertices along averaged edge normals and get smooth edges by fading alpha to zero
 * across a thin outer band. Indices are absolute, so each method notes the current vertex count
 * before it pushes. The fills and strokes share scratch vectors, so one object cannot serve two
 * threads at once.
 */
#include "platform/render/Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

namespace {

constexpr float kFringe = 1.0f;

// Gives a zero vector for lengths up to 1e-6 instead of dividing by almost nothing.
Vec2 Normalize(Vec2 v) {
    float len = v.Length();
    return len > 1e-6f ? v / len : Vec2{0, 0};
}

// A quarter turn: (1, 0) becomes (0, 1), which points down on screen.
Vec2 Perp(Vec2 v) {
    return {-v.y, v.x};
}

// Shoelace formula; the sign tells the winding and the modulo closes the outline from the last
// point to the first.
float SignedArea(std::span<const Vec2> pts) {
    float a = 0;
    for (size_t i = 0, n = pts.size(); i < n; ++i) {
        Vec2 p = pts[i], q = pts[(i + 1) % n];
        a += p.x * q.y - q.x * p.y;
    }
    return a * 0.5f;
}

// Averaged (miter) normal at a joint between incoming direction d0 and outgoing d1, both unit.
// Its length is 1 / cos(half the turn), limited so sharp corners do not spike.
Vec2 MiterNormal(Vec2 n0, Vec2 n1) {
    Vec2 m = (n0 + n1) * 0.5f;
    float len2 = m.x * m.x + m.y * m.y;
    // The normals are nearly opposite, as in a line doubling back, so their average has no usable
    // direction.
    if (len2 < 1e-6f) return n0;
    // For a right-angle turn with normals (1, 0) and (0, 1), m is (0.5, 0.5), len2 is 0.5 and the
    // scale 2, giving (1, 1) of length 1.41. The cap of 4 takes over once the turn exceeds 120
    // degrees.
    float scale = std::min(1.0f / len2, 4.0f);
    return m * scale;
}

} // namespace

SDL_Color ToSdlColor(Color c) {
    // Clamping comes first because a value outside 0 to 1 would wrap in eight bits; 0.5 rounds to
    // 128.
    auto to8 = [](float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return SDL_Color{to8(c.r), to8(c.g), to8(c.b), to8(c.a)};
}

void Geometry::Clear() {
    vertices.clear();
    indices.clear();
}

int Geometry::Push(Vec2 p, SDL_Color c, Vec2 uv) {
    vertices.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, c, SDL_FPoint{uv.x, uv.y}});
    return int(vertices.size()) - 1;
}

int Geometry::SegmentsFor(float radius, float sweepDeg) {
    radius = std::abs(radius);
    float fraction = std::clamp(std::abs(sweepDeg) / 360.0f, 0.0f, 1.0f);
    int full = 12;
    if (radius > 0.2f) {
        float c = 1.0f - 0.1f / radius;
        // A chord of a circle cut in n parts strays from it by radius * (1 - cos(pi / n)); this
        // solves for n at 0.1 px. Radius 50 gives acos(0.998), about 0.0633, and so 50 segments; a
        // 90 degree sweep then takes 13.
        full = c <= -1.0f ? 12 : int(std::ceil(kPi / std::acos(std::max(c, -1.0f))));
    }
    full = std::clamp(full, 12, 512);
    return std::max(2, int(std::ceil(full * fraction)));
}

// Appends to out without clearing it. The first point is not repeated at the end, so stroke the
// result as closed.
void Geometry::CirclePoints(Vec2 centre, float radius, std::vector<Vec2>& out) {
    int n = SegmentsFor(radius);
    for (int i = 0; i < n; ++i) {
        float a = 2 * kPi * float(i) / float(n);
        out.push_back({centre.x + std::sin(a) * radius, centre.y - std::cos(a) * radius});
    }
}

void Geometry::ArcPoints(Vec2 centre, float radius, float startDeg, float endDeg, std::vector<Vec2>& out) {
    int n = SegmentsFor(radius, endDeg - startDeg);
    // n segments need n + 1 points. When endDeg is below startDeg the arc runs anticlockwise.
    for (int i = 0; i <= n; ++i) {
        float a = Lerp(startDeg, endDeg, float(i) / float(n)) * kDeg2Rad;
        out.push_back({centre.x + std::sin(a) * radius, centre.y - std::cos(a) * radius});
    }
}

void Geometry::RoundedRectPoints(Rect rect, float radius, std::vector<Vec2>& out) {
    // The radius cannot exceed half the shorter side, or opposite corners would overlap: a 100 by
    // 20 box asked for 30 gets 10.
    radius = std::clamp(radius, 0.0f, std::min(std::abs(rect.w), std::abs(rect.h)) * 0.5f);
    float l = rect.x, t = rect.y, r = rect.x + rect.w, b = rect.y + rect.h;
    if (radius < 0.25f) {
        out.insert(out.end(), {{l, t}, {r, t}, {r, b}, {l, b}});
        return;
    }
    int n = std::max(2, SegmentsFor(radius, 90));
    auto corner = [&](Vec2 c, float fromDeg) {
        for (int i = 0; i <= n; ++i) {
            float a = (fromDeg + 90.0f * float(i) / float(n)) * kDeg2Rad;
            out.push_back({c.x + std::sin(a) * radius, c.y - std::cos(a) * radius});
        }
    };
    // Each corner starts at the angle where the one before ended, so the arcs and the straight
    // edges between them form one clockwise outline.
    corner({r - radius, t + radius}, 0);
    corner({r - radius, b - radius}, 90);
    corner({l + radius, b - radius}, 180);
    corner({l + radius, t + radius}, 270);
}

// Fewer than three points add nothing. The interior is a fan around the first point, which covers
// the shape correctly only if it is convex.
void Geometry::AddConvexFill(std::span<const Vec2> pts, Color color, bool antialias) {
    size_t n = pts.size();
    if (n < 3) return;
    SDL_Color solid = ToSdlColor(color);
    SDL_Color clear = solid;
    clear.a = 0;
    if (!antialias) {
        int base = int(vertices.size());
        for (Vec2 p : pts)
            Push(p, solid);
        for (size_t i = 1; i + 1 < n; ++i)
            indices.insert(indices.end(), {base, base + int(i), base + int(i) + 1});
        return;
    }
    // Outward normals per edge, whichever way the points wind.
    float outward = SignedArea(pts) >= 0 ? -1.0f : 1.0f; // y-down: clockwise on screen has positive area
    std::vector<Vec2>& edgeNormals = normals_;
    edgeNormals.resize(n);
    for (size_t i = 0; i < n; ++i) {
        Vec2 d = Normalize(pts[(i + 1) % n] - pts[i]);
        // On a clockwise square the top edge runs (1, 0); Perp gives (0, 1), and the factor -1
        // turns it to (0, -1), up and out of the shape.
        edgeNormals[i] = Perp(d) * outward;
    }
    int base = int(vertices.size());
    for (size_t i = 0; i < n; ++i) {
        Vec2 m = MiterNormal(edgeNormals[(i + n - 1) % n], edgeNormals[i]);
        // Vertices go in pairs, even offsets solid and odd ones clear; the index loops below
        // depend on this. Both share the same red, green and blue, so only alpha changes across
        // the fringe.
        Push(pts[i] - m * (kFringe * 0.5f), solid);
        Push(pts[i] + m * (kFringe * 0.5f), clear);
    }
    for (size_t i = 1; i + 1 < n; ++i)
        indices.insert(indices.end(), {base, base + int(2 * i), base + int(2 * (i + 1))});
    // A ring of quads joins the solid outline to the clear one; the modulo links the last pair
    // back to the first.
    for (size_t i = 0; i < n; ++i) {
        int a = base + int(2 * i), b = base + int(2 * ((i + 1) % n));
        indices.insert(indices.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
}

// Lays a row of vertices across the line at each point, two without antialiasing and four with it,
// and joins neighbouring rows with quads. Fewer than two distinct points or a thickness of zero or
// less adds nothing.
void Geometry::AddStroke(std::span<const Vec2> ptsIn, bool closed, float thickness, Color color,
                         bool antialias) {
    // Drop repeated points: they have no direction.
    std::vector<Vec2>& pts = points_;
    pts.clear();
    for (Vec2 p : ptsIn)
        if (pts.empty() || (p - pts.back()).Length() > 1e-4f) pts.push_back(p);
    // The wrap-around segment closes the loop by itself, so a caller's repeated first point is
    // dropped here.
    if (closed && pts.size() > 2 && (pts.front() - pts.back()).Length() <= 1e-4f) pts.pop_back();
    size_t n = pts.size();
    if (n < 2 || thickness <= 0) return;
    if (n < 3) closed = false;

    float fringe = antialias ? kFringe : 0.0f;
    // Thin strokes keep a minimum visible width and fade out instead.
    if (antialias && thickness < 1.0f) {
        color.a *= thickness;
        thickness = 1.0f;
    }
    // Thickness 3 with a fringe gives core 1 and outer 2; at thickness 1 the core is 0 and the
    // line is all fringe.
    float core = std::max(0.0f, thickness * 0.5f - fringe * 0.5f);
    float outer = thickness * 0.5f + fringe * 0.5f;
    SDL_Color solid = ToSdlColor(color);
    SDL_Color clear = solid;
    clear.a = 0;

    size_t segments = closed ? n : n - 1;
    std::vector<Vec2>& normals = normals_;
    normals.resize(segments);
    for (size_t i = 0; i < segments; ++i)
        normals[i] = Perp(Normalize(pts[(i + 1) % n] - pts[i]));

    int base = int(vertices.size());
    for (size_t i = 0; i < n; ++i) {
        Vec2 m;
        if (closed)
            m = MiterNormal(normals[(i + n - 1) % n], normals[i]);
        else if (i == 0)
            m = normals[0];
        else if (i == n - 1)
            m = normals[n - 2];
        else
            m = MiterNormal(normals[i - 1], normals[i]);
        Vec2 p = pts[i];
        if (!closed && antialias) {
            // Pull the solid part in by half a pixel at open ends; the cap fringe covers the rest.
            if (i == 0) p = p + Normalize(pts[1] - pts[0]) * (fringe * 0.5f);
            if (i == n - 1) p = p - Normalize(pts[n - 1] - pts[n - 2]) * (fringe * 0.5f);
        }
        if (antialias) {
            Push(p + m * outer, clear);
            Push(p + m * core, solid);
            Push(p - m * core, solid);
            Push(p - m * outer, clear);
        } else {
            Push(p + m * core, solid);
            Push(p - m * core, solid);
        }
    }
    int per = antialias ? 4 : 2;
    for (size_t i = 0; i < segments; ++i) {
        int a = base + int(i) * per, b = base + int((i + 1) % n) * per;
        for (int k = 0; k + 1 < per; ++k)
            indices.insert(indices.end(), {a + k, a + k + 1, b + k + 1, a + k, b + k + 1, b + k});
    }
    if (!closed && antialias) {
        // Copies the end row one fringe outward with zero alpha. For a line from x = 0 to 10 the
        // solid part runs from 0.5 to 9.5 and the caps fade out at -0.5 and 10.5.
        auto cap = [&](size_t i, Vec2 dir) {
            int a = base + int(i) * per;
            Vec2 step = dir * fringe;
            int c = int(vertices.size());
            for (int k = 0; k < 4; ++k) {
                // Taken by value: push_back may reallocate, which would leave a reference into
                // vertices dangling.
                SDL_Vertex v = vertices[size_t(a + k)];
                v.position.x += step.x;
                v.position.y += step.y;
                v.color.a = 0;
                vertices.push_back(v);
            }
            for (int k = 0; k < 3; ++k)
                indices.insert(indices.end(), {a + k, a + k + 1, c + k + 1, a + k, c + k + 1, c + k});
        };
        cap(0, Normalize(pts[0] - pts[1]));
        cap(n - 1, Normalize(pts[n - 1] - pts[n - 2]));
    }
}

// The quad is split along the diagonal from corner 0 to corner 2, and its edges get no fringe.
void Geometry::AddQuad(const Vec2 corners[4], const Vec2 uvs[4], Color color) {
    SDL_Color c = ToSdlColor(color);
    int base = int(vertices.size());
    for (int i = 0; i < 4; ++i)
        Push(corners[i], c, uvs[i]);
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Unlike the other point builders, this one clears out first. In a square box with amount 0.5 the
// hand stops at 180 degrees, giving the centre, the top, the corners at 45 and 135, and the
// bottom.
void Geometry::RadialFillPoints(Vec2 centre, float hw, float hh, float amount, bool clockwise,
                                std::vector<Vec2>& out) {
    const float sign = clockwise ? 1.0f : -1.0f;
    // Where a hand at `deg` degrees from 12 o'clock leaves the box.
    auto edge = [&](float deg) {
        float a = deg * kDeg2Rad;
        float dx = std::sin(a) * sign, dy = -std::cos(a);
        // A hand almost parallel to a side would not reach it, so that distance becomes huge and
        // the other one wins.
        float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
        float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
        float t = std::min(tx, ty);
        return Vec2{centre.x + dx * t, centre.y + dy * t};
    };
    const float end = Clamp01(amount) * 360.0f;
    const float corner = std::atan2(hw, hh) * kRad2Deg; // the first corner's angle from 12 o'clock
    const float corners[4] = {corner, 180 - corner, 180 + corner, 360 - corner};
    out.clear();
    out.push_back(centre);
    out.push_back(edge(0));
    for (float a : corners)
        if (a < end) out.push_back(edge(a));
    out.push_back(edge(end));
}

} // namespace engine::render
