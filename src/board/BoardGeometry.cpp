#include "board/BoardGeometry.h"

#include "board/BoardDataHelper.h"
#include "platform/core/Log.h"
#include "platform/render/SvgWriter.h"

#include <algorithm>
#include <cmath>

namespace Kelvane::GamePlay {

namespace {

using Vec2 = engine::Vec2;
using Quad = BoardGeometry::Quad;

constexpr double kPiD = 3.14159265358979323846;
constexpr double kFrameMargin = 0.75; // the picture's frame around the board's edge

struct DVec {
    double x = 0, y = 0;
    DVec operator+(DVec o) const { return {x + o.x, y + o.y}; }
    DVec operator-(DVec o) const { return {x - o.x, y - o.y}; }
    DVec operator*(double s) const { return {x * s, y * s}; }
};

DVec Dir(double degrees) {
    return {std::cos(degrees * kPiD / 180.0), std::sin(degrees * kPiD / 180.0)};
}
DVec RotCcw(DVec v) {
    return {-v.y, v.x};
}
double Len(DVec v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
DVec Unit(DVec v) {
    const double l = Len(v);
    return l > 0 ? v * (1.0 / l) : DVec{};
}

// Board values are rounded to a millionth so that the four-arm boards land on exact halves.
float Snap(double v) {
    const double r = std::round(v * 1e6) / 1e6;
    return float(r == 0.0 ? 0.0 : r);
}
Vec2 ToVec(DVec v) {
    return {Snap(v.x), Snap(v.y)};
}

double SignedArea(const std::vector<Vec2>& p) {
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2& u = p[i];
        const Vec2& v = p[(i + 1) % p.size()];
        a += double(u.x) * v.y - double(v.x) * u.y;
    }
    return a / 2;
}

template <class Poly> void MakeCcw(Poly& p) {
    std::vector<Vec2> v(p.begin(), p.end());
    if (SignedArea(v) < 0) std::reverse(p.begin(), p.end());
}

// Moves every edge of a convex counter-clockwise polygon outwards by d (inwards when d < 0).
std::vector<Vec2> Offset(const std::vector<Vec2>& poly, double d) {
    const size_t n = poly.size();
    std::vector<Vec2> out;
    if (n < 3) return out;
    for (size_t i = 0; i < n; ++i) {
        const Vec2& a0 = poly[(i + n - 1) % n];
        const Vec2& a1 = poly[i];
        const Vec2& b1 = poly[(i + 1) % n];
        // Edge lines a0->a1 and a1->b1, each moved along its outward normal (right of the direction).
        const DVec ea = Unit({double(a1.x) - a0.x, double(a1.y) - a0.y});
        const DVec eb = Unit({double(b1.x) - a1.x, double(b1.y) - a1.y});
        const DVec na{ea.y, -ea.x}, nb{eb.y, -eb.x};
        const DVec pa = DVec{a1.x, a1.y} + na * d;
        const DVec pb = DVec{a1.x, a1.y} + nb * d;
        // Intersect pa + s*ea with pb + t*eb.
        const double den = ea.x * eb.y - ea.y * eb.x;
        if (std::fabs(den) < 1e-12) {
            out.push_back(ToVec(pa));
            continue;
        }
        const DVec w = pb - pa;
        const double s = (w.x * eb.y - w.y * eb.x) / den;
        out.push_back(ToVec(pa + ea * s));
    }
    return out;
}

struct BoardShape {
    int arms;
    int armLength;
    double firstYardAngle; // degrees: where yard 0 (the first seat place) lies
    int cycleSeats;        // which layout's colour cycle the slots follow
};

bool ShapeOf(BoardType type, BoardShape& shape) {
    switch (type) {
    case BoardType::FOUR_PLAYER:
        shape = {4, 6, -135.0, 4};
        return true;
    case BoardType::FIVE_PLAYER:
        shape = {5, 6, -90.0, 5};
        return true;
    case BoardType::SIX_PLAYER:
        shape = {6, 6, -90.0, 6};
        return true;
    case BoardType::MINI:
        shape = {4, 4, -135.0, 4};
        return true;
    default:
        return false;
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Palette

BoardPalette BoardPalette::Default() {
    using engine::Color;
    BoardPalette p;
    p.colors[int(PawnColor::RED)] = {Color::Hex(0xE8392F), Color::Hex(0xFF7A6E), Color::Hex(0xA3201A)};
    p.colors[int(PawnColor::BLUE)] = {Color::Hex(0x2A7DE1), Color::Hex(0x66B8FF), Color::Hex(0x15489E)};
    p.colors[int(PawnColor::YELLOW)] = {Color::Hex(0xFFBE1A), Color::Hex(0xFFE46E), Color::Hex(0xC07C08)};
    p.colors[int(PawnColor::GREEN)] = {Color::Hex(0x34B547), Color::Hex(0x82E36C), Color::Hex(0x1C7A2E)};
    p.colors[int(PawnColor::PURPLE)] = {Color::Hex(0x8A4FE0), Color::Hex(0xC290FF), Color::Hex(0x55269E)};
    p.colors[int(PawnColor::PINK)] = {Color::Hex(0xF25A9E), Color::Hex(0xFFA3D0), Color::Hex(0xAE2E6A)};
    p.cell = Color::Hex(0xFFFFFF);
    p.cellLine = Color::Hex(0x8C93A3);
    p.star = Color::Hex(0xB9C0CE);
    p.face = Color::Hex(0xF4F1EA);
    p.yardInner = Color::Hex(0xFFFDF7);
    p.frameLight = Color::Hex(0x3C5A8C);
    p.frameDark = Color::Hex(0x1B2B4A);
    return p;
}

const BoardPalette::ColorSet& BoardPalette::Of(PawnColor color) const {
    const int i = int(color);
    if (i < 0 || i >= int(colors.size())) return colors[0];
    return colors[size_t(i)];
}

// ---------------------------------------------------------------------------------------------
// Layout

BoardGeometry BoardGeometry::Build(BoardType boardType) {
    BoardGeometry g;
    BoardShape shape;
    if (!ShapeOf(boardType, shape)) return g;

    const int N = shape.arms;
    const int L = shape.armLength;
    const double half = 1.5;                          // half an arm's width
    const double apothem = half / std::tan(kPiD / N); // centre to the middle of a side
    const double step = 360.0 / N;

    g.boardType = boardType;
    g.armCount = N;
    g.armLength = L;
    g.pointsPerArm = 2 * L + 1;
    g.homeLength = L;
    g.starStep = L == 6 ? 8 : 5;
    g.pawnSlots = 4;

    const auto cycle = BoardDataHelper::ColorCycle(shape.cycleSeats);

    // Arm k points away from the centre along n; t is n turned a quarter counter-clockwise.
    // A cell of arm k: lane l (-1 clockwise side, 0 middle, +1 counter-clockwise side), depth d
    // (0 next to the centre, L - 1 at the tip).
    std::vector<DVec> normals(static_cast<size_t>(N));
    for (int k = 0; k < N; ++k)
        normals[size_t(k)] = Dir(shape.firstYardAngle + step / 2 - k * step);
    auto cellCenter = [&](int k, int lane, int depth) {
        const DVec n = normals[size_t(k)];
        return n * (apothem + 0.5 + depth) + RotCcw(n) * double(lane);
    };
    auto cellQuad = [&](DVec c, DVec n) {
        const DVec t = RotCcw(n);
        Quad q = {ToVec(c - n * 0.5 - t * 0.5), ToVec(c - n * 0.5 + t * 0.5), ToVec(c + n * 0.5 + t * 0.5),
                  ToVec(c + n * 0.5 - t * 0.5)};
        MakeCcw(q);
        return q;
    };

    // The track, first in arm order from arm 0's outward lane, then turned so that index 0 is
    // slot 0's start point (depth L - 2 of the inward lane, L + 2 points into the arm).
    std::vector<Vec2> raw;
    std::vector<Quad> rawCells;
    for (int k = 0; k < N; ++k) {
        const DVec n = normals[size_t(k)];
        auto add = [&](int lane, int depth) {
            const DVec c = cellCenter(k, lane, depth);
            raw.push_back(ToVec(c));
            rawCells.push_back(cellQuad(c, n));
        };
        for (int d = 0; d < L; ++d)
            add(+1, d);
        add(0, L - 1);
        for (int d = L - 1; d >= 0; --d)
            add(-1, d);
    }
    const int total = int(raw.size());
    const int startOffset = L + 2;
    for (int i = 0; i < total; ++i) {
        const int r = (i + startOffset) % total;
        g.track.push_back(raw[size_t(r)]);
        g.trackCells.push_back(rawCells[size_t(r)]);
    }
    g.trackTypes.assign(size_t(total), PointType::NONE);
    for (int k = 0; k < N; ++k) {
        for (int idx : {k * g.pointsPerArm, k * g.pointsPerArm + g.starStep}) {
            const int i = idx % total;
            g.trackTypes[size_t(i)] = PointType::STAR;
        }
    }
    for (int i = 0; i < total; ++i)
        if (g.trackTypes[size_t(i)] == PointType::STAR) g.starIndices.push_back(i);

    // Centre polygon: the corner between arm k and arm k + 1 is arm k's clockwise base corner.
    auto corner = [&](int k) {
        const DVec n = normals[size_t(k % N)];
        return n * apothem - RotCcw(n) * half;
    };
    for (int k = 0; k < N; ++k)
        g.centerPolygon.push_back(ToVec(corner(k)));
    MakeCcw(g.centerPolygon);

    // Outline: the yards' outer corners. A yard's outer corner lies on the line through the
    // wedge's corner and the centre, where the extensions of the two arms' tip edges meet.
    const double wedgeHalf = kPiD / N;
    const double outerDistance = L / std::cos(wedgeHalf);
    const double yardInRadius = L * std::tan(wedgeHalf) / (1.0 + std::tan(wedgeHalf));
    const double yardCenterDistance = yardInRadius / std::sin(wedgeHalf);
    const double slotSpacing = L / 3.0;

    for (int k = 0; k < N; ++k) {
        ColorSlot s;
        s.color = k < int(cycle.size()) ? cycle[size_t(k)] : PawnColor::NONE;
        s.startIndex = k * g.pointsPerArm;
        const DVec n = normals[size_t(k)];
        const DVec t = RotCcw(n);
        s.armAngle = Snap(std::atan2(n.y, n.x) * 180.0 / kPiD);

        for (int d = L - 2; d >= 0; --d) {
            const DVec c = cellCenter(k, 0, d);
            s.homePoints.push_back(ToVec(c));
            s.homeCells.push_back(cellQuad(c, n));
        }
        s.homePoints.push_back(ToVec(n * (apothem - 0.5)));

        s.arm = {ToVec(n * apothem - t * half), ToVec(n * apothem + t * half),
                 ToVec(n * (apothem + L) + t * half), ToVec(n * (apothem + L) - t * half)};
        MakeCcw(s.arm);

        s.centerTriangle = {Vec2{0, 0}, ToVec(n * apothem - t * half), ToVec(n * apothem + t * half)};

        // Yard k: the wedge between arm k and arm k + 1.
        const DVec v = corner(k);
        const DVec bis = Unit(v);
        const DVec nNext = normals[size_t((k + 1) % N)];
        s.yard = {ToVec(v), ToVec(v + n * double(L)), ToVec(v + bis * outerDistance),
                  ToVec(v + nNext * double(L))};
        MakeCcw(s.yard);
        const DVec c = v + bis * yardCenterDistance;
        s.yardCenter = ToVec(c);
        s.yardRadius = Snap(yardInRadius);
        const DVec p = RotCcw(bis);
        const double d = slotSpacing / std::sqrt(2.0);
        s.houseSlots = {ToVec(c - bis * d), ToVec(c + p * d), ToVec(c + bis * d), ToVec(c - p * d)};

        g.outline.push_back(ToVec(v + bis * outerDistance));
        g.slots.push_back(std::move(s));
    }
    MakeCcw(g.outline);

    auto extent = [](const std::vector<Vec2>& poly) {
        double h = 0;
        for (const Vec2& o : poly)
            h = std::max({h, double(std::fabs(o.x)), double(std::fabs(o.y))});
        return h;
    };
    g.halfSize = Snap(extent(g.outline));
    g.pictureHalfSize = Snap(extent(Offset(g.outline, kFrameMargin)) + 0.05);
    return g;
}

const BoardGeometry& BoardGeometry::Get(BoardType boardType) {
    static const BoardGeometry kEmpty;
    static const BoardGeometry kFour = Build(BoardType::FOUR_PLAYER);
    static const BoardGeometry kFive = Build(BoardType::FIVE_PLAYER);
    static const BoardGeometry kSix = Build(BoardType::SIX_PLAYER);
    static const BoardGeometry kMini = Build(BoardType::MINI);
    switch (boardType) {
    case BoardType::FOUR_PLAYER:
        return kFour;
    case BoardType::FIVE_PLAYER:
        return kFive;
    case BoardType::SIX_PLAYER:
        return kSix;
    case BoardType::MINI:
        return kMini;
    default:
        return kEmpty;
    }
}

int BoardGeometry::SlotOf(PawnColor color) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].color == color) return int(i);
    return -1;
}

const BoardGeometry::ColorSlot* BoardGeometry::Slot(PawnColor color) const {
    const int i = SlotOf(color);
    return i < 0 ? nullptr : &slots[size_t(i)];
}

std::vector<PathStep> BoardGeometry::PathFor(PawnColor color, bool isBattleMode) const {
    const ColorSlot* s = Slot(color);
    if (!s) {
        engine::Log::Warn("BoardGeometry: board {} has no colour {}", ToString(boardType), ToString(color));
        return {};
    }
    return BoardPath::Build(int(track.size()), lastPointIndex(), s->startIndex, int(s->homePoints.size()),
                            isBattleMode);
}

std::vector<Vec2> BoardGeometry::PathPositions(PawnColor color, bool isBattleMode) const {
    std::vector<Vec2> out;
    const ColorSlot* s = Slot(color);
    for (const PathStep& step : PathFor(color, isBattleMode))
        out.push_back(step.home ? s->homePoints[size_t(step.index)] : track[size_t(step.index)]);
    return out;
}

std::string BoardGeometry::SvgFileName(BoardType boardType) {
    switch (boardType) {
    case BoardType::FOUR_PLAYER:
        return "board_four.svg";
    case BoardType::FIVE_PLAYER:
        return "board_five.svg";
    case BoardType::SIX_PLAYER:
        return "board_six.svg";
    case BoardType::MINI:
        return "board_mini.svg";
    default:
        return "";
    }
}

// ---------------------------------------------------------------------------------------------
// Picture

namespace {

using engine::render::SvgWriter;
constexpr SvgWriter::NumberStyle kBoardNumbers{2, false};

// Board units to picture pixels (y up on the board, down in the picture), and the board's shapes.
class BoardPen {
public:
    BoardPen(float halfSize, float pixelsPerUnit) : h_(halfSize), s_(pixelsPerUnit) {}

    static std::string Num(double v) { return SvgWriter::Num(v, kBoardNumbers); }
    std::string X(double x) const { return Num((x + h_) * s_); }
    std::string Y(double y) const { return Num((h_ - y) * s_); }
    std::string Len(double l) const { return Num(l * s_); }
    std::string Points(const std::vector<Vec2>& p) const {
        std::string r;
        for (const Vec2& v : p) {
            if (!r.empty()) r += ' ';
            r += X(v.x) + "," + Y(v.y);
        }
        return r;
    }
    static std::string Hex(const engine::Color& c) { return SvgWriter::Hex(c); }

    void Polygon(const std::vector<Vec2>& p, const std::string& fill, const std::string& extra = "") {
        svg->Element("<polygon points=\"" + Points(p) + "\" fill=\"" + fill + "\"" +
                     (extra.empty() ? "" : " " + extra) + "/>");
    }
    // A polygon with rounded corners: drawn inset by the radius with a round-joined stroke of
    // twice the radius in the fill colour.
    void RoundedPolygon(const std::vector<Vec2>& p, double radius, const std::string& fill,
                        const std::string& strokeColor) {
        const std::vector<Vec2> inner = Offset(p, -radius);
        svg->Element("<polygon points=\"" + Points(inner) + "\" fill=\"" + fill + "\" stroke=\"" + strokeColor +
                     "\" stroke-width=\"" + Len(2 * radius) + "\" stroke-linejoin=\"round\"/>");
    }
    void Circle(Vec2 c, double r, const std::string& fill, const std::string& extra = "") {
        svg->Element("<circle cx=\"" + X(c.x) + "\" cy=\"" + Y(c.y) + "\" r=\"" + Len(r) + "\" fill=\"" + fill +
                     "\"" + (extra.empty() ? "" : " " + extra) + "/>");
    }

    SvgWriter* svg = nullptr;

private:
    float h_, s_;
};

std::vector<Vec2> Poly(const Quad& q) {
    return {q.begin(), q.end()};
}

// A five-pointed star around c, one point towards the direction angle (degrees).
std::vector<Vec2> Star(Vec2 c, double outer, double inner, double angle) {
    std::vector<Vec2> p;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        const DVec d = Dir(angle + i * 36.0);
        p.push_back({float(c.x + d.x * r), float(c.y + d.y * r)});
    }
    return p;
}

// Gradient positions are written as percentages of the shape's box (plain numbers would be read
// as picture coordinates by some renderers).
std::string Percent(double v) {
    return std::to_string(int(std::lround(v * 100))) + "%";
}

std::vector<SvgWriter::Stop> Stops(const std::vector<std::pair<double, engine::Color>>& stops) {
    std::vector<SvgWriter::Stop> out;
    for (const auto& [o, c] : stops)
        out.push_back({o, SvgWriter::Hex(c), ""});
    return out;
}

void LinearGradient(SvgWriter& svg, const std::string& id, double x1, double y1, double x2, double y2,
                    const std::vector<std::pair<double, engine::Color>>& stops) {
    svg.LinearGradient(id, Percent(x1), Percent(y1), Percent(x2), Percent(y2), Stops(stops));
}

void RadialGradient(SvgWriter& svg, const std::string& id,
                    const std::vector<std::pair<double, engine::Color>>& stops) {
    svg.RadialGradient(id, "38%", "34%", "70%", Stops(stops));
}

} // namespace

std::string BoardGeometry::ToSvg(BoardType boardType, const BoardPalette& palette) {
    const BoardGeometry& g = Get(boardType);
    if (g.empty()) return "";

    constexpr float kPixelsPerUnit = 64.0f;
    const float H = g.pictureHalfSize;
    BoardPen w(H, kPixelsPerUnit);
    const std::string size = w.Len(2 * H);
    const double cellLine = 0.05;
    const std::string lineAttr = "stroke=\"" + BoardPen::Hex(palette.cellLine) + "\" stroke-width=\"" +
                                 w.Len(cellLine) + "\" stroke-linejoin=\"round\"";
    const engine::Color white = engine::Color::White();

    SvgWriter svg(size, size,
                  ToString(boardType) + " board: " + std::to_string(g.armCount) + " arms of " +
                      std::to_string(g.armLength) + " cells; one unit = " + w.Len(1) +
                      " px. Generated from BoardGeometry.",
                  kBoardNumbers);
    w.svg = &svg;
    LinearGradient(svg, "frame", 0, 0, 0, 1, {{0, palette.frameLight}, {1, palette.frameDark}});
    LinearGradient(svg, "face", 0, 0, 1, 1, {{0, white}, {1, palette.face}});
    for (size_t k = 0; k < g.slots.size(); ++k) {
        const auto& cs = palette.Of(g.slots[k].color);
        const std::string n = std::to_string(k);
        LinearGradient(svg, "yard" + n, 0, 0, 1, 1, {{0, cs.light}, {0.55, cs.base}, {1, cs.dark}});
        LinearGradient(svg, "lane" + n, 0, 0, 1, 1, {{0, cs.light}, {1, cs.base}});
        LinearGradient(svg, "tri" + n, 0, 0, 1, 1, {{0, cs.base}, {1, cs.dark}});
        RadialGradient(svg, "slot" + n, {{0, cs.light}, {0.6, cs.base}, {1, cs.dark}});
    }
    RadialGradient(svg, "hub", {{0, white}, {1, palette.face}});

    // Frame: a rounded rim around the board, then the board's face.
    const double frameMargin = kFrameMargin;
    const std::vector<Vec2> frame = Offset(g.outline, frameMargin);
    w.RoundedPolygon(frame, 0.6, BoardPen::Hex(palette.frameDark), BoardPen::Hex(palette.frameDark));
    w.RoundedPolygon(Offset(g.outline, frameMargin - 0.12), 0.5, "url(#frame)",
                     BoardPen::Hex(palette.frameLight));
    w.RoundedPolygon(Offset(g.outline, 0.12), 0.18, "url(#face)", BoardPen::Hex(palette.face));

    // Yards: coloured, with a light inner field holding a ring per house slot.
    for (size_t k = 0; k < g.slots.size(); ++k) {
        const ColorSlot& s = g.slots[k];
        const auto& cs = palette.Of(s.color);
        const std::string n = std::to_string(k);
        w.RoundedPolygon(Offset(Poly(s.yard), -0.08), 0.2, "url(#yard" + n + ")", BoardPen::Hex(cs.base));
        const double inset = g.armLength == 6 ? 0.85 : 0.6;
        w.RoundedPolygon(Offset(Poly(s.yard), -inset), 0.45, BoardPen::Hex(palette.yardInner),
                         BoardPen::Hex(palette.yardInner));
        const double slotR = g.armLength == 6 ? 0.62 : 0.5;
        for (const Vec2& slot : s.houseSlots) {
            w.Circle(slot, slotR, BoardPen::Hex(cs.dark));
            w.Circle(slot, slotR - 0.07, "url(#slot" + n + ")");
            w.Circle(slot, slotR * 0.55, BoardPen::Hex(palette.yardInner), "fill-opacity=\"0.55\"");
        }
    }

    // Centre: one triangle per arm in the arm's colour, a small light hub on top.
    for (size_t k = 0; k < g.slots.size(); ++k) {
        const ColorSlot& s = g.slots[k];
        std::vector<Vec2> tri(s.centerTriangle.begin(), s.centerTriangle.end());
        w.Polygon(tri, "url(#tri" + std::to_string(k) + ")",
                  "stroke=\"" + BoardPen::Hex(white) + "\" stroke-width=\"" + w.Len(0.06) +
                      "\" stroke-linejoin=\"round\"");
    }
    w.Circle({0, 0}, 0.32, "url(#hub)",
             "stroke=\"" + BoardPen::Hex(palette.cellLine) + "\" stroke-width=\"" + w.Len(0.03) + "\"");

    // Track cells: white, the start cells in their colour.
    std::vector<int> startSlot(g.track.size(), -1);
    for (size_t k = 0; k < g.slots.size(); ++k)
        startSlot[size_t(g.slots[k].startIndex)] = int(k);
    for (size_t i = 0; i < g.track.size(); ++i) {
        const int k = startSlot[i];
        const std::string fill =
            k >= 0 ? "url(#lane" + std::to_string(k) + ")" : BoardPen::Hex(palette.cell);
        w.Polygon(Poly(g.trackCells[i]), fill, lineAttr);
    }
    // Home columns in their colour.
    for (size_t k = 0; k < g.slots.size(); ++k)
        for (const Quad& q : g.slots[k].homeCells)
            w.Polygon(Poly(q), "url(#lane" + std::to_string(k) + ")", lineAttr);

    // Marks: a star on every safe cell (white on a start cell), and on every tip an arrow in the
    // arm's colour pointing into its home column.
    for (int i : g.starIndices) {
        const Vec2 c = g.track[size_t(i)];
        const int k = startSlot[size_t(i)];
        // Point the star away from the centre of the arm it stands on.
        const double angle = std::atan2(double(c.y), double(c.x)) * 180.0 / kPiD;
        const std::string fill = k >= 0 ? BoardPen::Hex(white) : BoardPen::Hex(palette.star);
        w.Polygon(Star(c, 0.36, 0.15, angle), fill);
    }
    for (size_t k = 0; k < g.slots.size(); ++k) {
        const ColorSlot& s = g.slots[k];
        const DVec n = Dir(s.armAngle);
        const DVec t = RotCcw(n);
        // The last track point of the colour's path: two points before its start.
        const int total = int(g.track.size());
        const Vec2 tip = g.track[size_t((s.startIndex + total - 2) % total)];
        const DVec c{tip.x, tip.y};
        const std::vector<Vec2> arrow = {ToVec(c - n * 0.3), ToVec(c + n * 0.16 + t * 0.3),
                                         ToVec(c + n * 0.02), ToVec(c + n * 0.16 - t * 0.3)};
        w.Polygon(arrow, BoardPen::Hex(palette.Of(s.color).base));
    }

    // The board's edge.
    svg.Element("<polygon points=\"" + w.Points(g.outline) + "\" fill=\"none\" stroke=\"" +
                BoardPen::Hex(palette.frameDark) + "\" stroke-width=\"" + w.Len(0.06) +
                "\" stroke-linejoin=\"round\"/>");
    return svg.Text();
}

} // namespace Kelvane::GamePlay
