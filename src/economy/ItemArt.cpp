/*
 * Builds the SVG text of the game's item pictures in memory and pairs each text with a relative
 * path; nothing here writes to disk. Control runs from AllFiles at the end: it walks the tables of
 * skins, faces, robots and mascots, and calls one builder per picture. A builder opens an Svg,
 * declares its gradients by id, appends elements from back to front and returns the finished text.
 * Colours travel as 0xRRGGBB integers and become text only when an element is written. The tables
 * are constant and each builder has its own Svg, so pictures can be built in any order.
 */
#include "economy/ItemArt.h"

#include "platform/render/SvgWriter.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <sstream>

namespace Kelvane::ItemArt {

namespace {

using GamePlay::BoardGeometry;
using GamePlay::BoardPalette;

constexpr double kPi = 3.14159265358979323846;

// ---------------------------------------------------------------------------------------------
// Small helpers

constexpr engine::render::SvgWriter::NumberStyle kItemNumbers{1, true};

std::string Hex(uint32_t rgb) {
    return engine::render::SvgWriter::Hex(rgb);
}

// Blends each 8-bit channel on its own: t = 0 gives a, t = 1 gives b. Mixing 0x000000 with
// 0xFFFFFF at 0.35 gives 255 * 0.35 = 89.25 per channel, rounded to 89, so 0x595959.
uint32_t Mix(uint32_t a, uint32_t b, double t) {
    auto ch = [&](int shift) {
        const double x = ((a >> shift) & 0xFF) * (1 - t) + ((b >> shift) & 0xFF) * t;
        // The clamp must come before the conversion. With t outside 0..1 a channel could be
        // negative or above 255, and its extra bits would spill into the neighbouring channels
        // when the three are joined.
        return static_cast<uint32_t>(std::lround(std::clamp(x, 0.0, 255.0)));
    };
    return (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

// Computed coordinates go through here so that they carry the same one decimal as the writer's own
// numbers. A factor that needs two decimals would lose the second one in the text.
std::string N(double v) {
    return engine::render::SvgWriter::Num(v, kItemNumbers);
}

// Light, base, dark and outline of one coloured part.
struct Shade {
    // The order of these four members matters: the ring calls in FrameSvg and the return in
    // PawnShade fill them by position.
    uint32_t light, base, dark, line;
};

// Takes a pawn's colours from the default board palette, so pawns, holders, badges and battle
// icons follow that palette when it changes. The outline is not in the palette use here: it is the
// dark tone moved 35% towards 0x1E2150.
Shade PawnShade(PawnColor c) {
    const BoardPalette palette = BoardPalette::Default();
    const auto& set = palette.Of(c);
    auto toHex = [](const engine::Color& k) {
        // Channels are fractions, so 1.0 becomes 255 and a pure red becomes 0xFF0000. There is no
        // clamp, so the palette must keep its channels within 0..1.
        return (static_cast<uint32_t>(std::lround(k.r * 255)) << 16) |
               (static_cast<uint32_t>(std::lround(k.g * 255)) << 8) |
               static_cast<uint32_t>(std::lround(k.b * 255));
    };
    const uint32_t dark = toHex(set.dark);
    return {toHex(set.light), toHex(set.base), dark, Mix(dark, 0x1E2150, 0.35)};
}

// These words end up in file names, such as art/items/holder_red.svg, as well as in the pictures'
// comments. Changing one renames the files of that colour.
const char* ColorName(PawnColor c) {
    switch (c) {
    case PawnColor::RED:
        return "red";
    case PawnColor::BLUE:
        return "blue";
    case PawnColor::YELLOW:
        return "yellow";
    case PawnColor::GREEN:
        return "green";
    case PawnColor::PURPLE:
        return "purple";
    case PawnColor::PINK:
        return "pink";
    default:
        return "none";
    }
}

// The item pictures' conventions over the engine's SVG writer: sizes in whole pixels, numbers with one
// decimal, gradient stops given as "colour" or "colour:opacity".
class Svg {
public:
    Svg(int w, int h, const std::string& comment)
        : w_(std::to_string(w), std::to_string(h), comment, kItemNumbers) {}
    void Linear(const std::string& id, const std::string& x1, const std::string& y1, const std::string& x2,
                const std::string& y2, std::initializer_list<std::pair<double, std::string>> stops) {
        // The gradient runs from (x1, y1) to (x2, y2), given here as percentages of the shape it
        // fills. One gradient therefore adapts to each shape that uses it, and a wide and a narrow
        // shape both show all its stops.
        w_.LinearGradient(id, x1, y1, x2, y2, Stops(stops));
    }
    void Vertical(const std::string& id, std::initializer_list<std::pair<double, std::string>> stops) {
        Linear(id, "0%", "0%", "0%", "100%", stops);
    }
    void Horizontal(const std::string& id, std::initializer_list<std::pair<double, std::string>> stops) {
        Linear(id, "0%", "0%", "100%", "0%", stops);
    }
    void Radial(const std::string& id, const std::string& cx, const std::string& cy, const std::string& r,
                std::initializer_list<std::pair<double, std::string>> stops) {
        w_.RadialGradient(id, cx, cy, r, Stops(stops));
    }
    // A soft shadow ellipse under a standing piece (user-space gradient squashed vertically).
    void ShadowGradient(const std::string& id, double cx, double cy, double r, double squash) {
        // Squashing scales y around the top of the picture, so the translation brings the centre
        // back. With cy = 120 and squash = 0.2 the transform is y * 0.2 + 96, which leaves 120 at
        // 120 and turns the radius 38 into 7.6 vertically. The ellipse that is filled with it must
        // have that same ry.
        const std::string extra = " gradientUnits=\"userSpaceOnUse\" gradientTransform=\"translate(0 " +
                                  N(cy * (1 - squash)) + ") scale(1 " + N(squash) + ")\"";
        // Black fades from 35% at the centre to nothing at the rim, so the shadow has no visible
        // edge.
        const engine::render::SvgWriter::Stop stops[] = {{0, "#000000", "0.35"}, {1, "#000000", "0"}};
        w_.RadialGradient(id, N(cx), N(cy), N(r), stops, extra);
    }
    // SVG paints later elements over earlier ones, so the order of these calls is the stacking
    // order. In the builders + binds tighter than <<, so a whole line of joined strings arrives
    // here as one element.
    Svg& operator<<(const std::string& element) {
        w_.Element(element);
        return *this;
    }
    std::string Text() const { return w_.Text(); }

private:
    static std::vector<engine::render::SvgWriter::Stop>
    Stops(std::initializer_list<std::pair<double, std::string>> stops) {
        // Turns the short form into the writer's stops: "#FFFFFF:0.5" gives the colour "#FFFFFF"
        // and the opacity "0.5", while "#FFFFFF" alone leaves the opacity text empty.
        std::vector<engine::render::SvgWriter::Stop> out;
        for (const auto& [offset, colour] : stops) {
            std::string c = colour, opacity;
            if (auto at = c.find(':'); at != std::string::npos) {
                // The opacity must be copied out before the colour is cut at the colon, because
                // the cut throws the rest of the string away.
                opacity = c.substr(at + 1);
                c.resize(at);
            }
            out.push_back({offset, c, opacity});
        }
        return out;
    }
    engine::render::SvgWriter w_;
};

// Writes points as "x,y x,y", the form the points attribute takes. The space goes before every
// pair but the first, and an empty list gives an empty string.
std::string Poly(const std::vector<std::pair<double, double>>& pts) {
    std::string s;
    for (const auto& [x, y] : pts) {
        if (!s.empty()) s += ' ';
        s += N(x);
        s += ',';
        s += N(y);
    }
    return s;
}

// A star polygon around (cx, cy).
std::string StarPoints(double cx, double cy, double outer, double inner, int points, double turn = -90) {
    // Angles in this code are in degrees, with 0 pointing right. Since y grows downwards, they run
    // clockwise on screen and -90 is the top. The default turn therefore puts the first vertex at
    // (cx, cy - outer), so the star stands upright.
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < points * 2; ++i) {
        // The star has twice as many vertices as points, evenly spaced and alternating between the
        // two radii. For 5 points there are 10 vertices 36 degrees apart: even ones at -90, -18,
        // 54 and so on are tips, odd ones are the notches between them.
        const double a = (turn + i * 180.0 / points) * kPi / 180;
        const double r = i % 2 == 0 ? outer : inner;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return Poly(pts);
}

// The colour-blind mark of a pawn colour: white, outlined in `line`, of size `s` around (cx, cy).
std::string Mark(PawnColor c, double cx, double cy, double s, uint32_t line) {
    // The attributes begin with a space because they are appended straight after a closing quote
    // in each shape below.
    const std::string style =
        " fill=\"#FFFFFF\" stroke=\"" + Hex(line) + "\" stroke-width=\"3\" stroke-linejoin=\"round\"";
    // The size s is nominal and each shape scales it by its own factors. For s = 20 the circle has
    // radius 10, the square is 18 wide, the diamond is 22 high and 18 wide, and the star reaches
    // 11.5 from the centre. The outline adds another 1.5 outside these.
    const double h = s / 2;
    switch (c) {
    case PawnColor::RED:
        return "<circle cx=\"" + N(cx) + "\" cy=\"" + N(cy) + "\" r=\"" + N(h) + "\"" + style + "/>";
    case PawnColor::BLUE:
        return "<rect x=\"" + N(cx - h * 0.9) + "\" y=\"" + N(cy - h * 0.9) + "\" width=\"" + N(s * 0.9) +
               "\" height=\"" + N(s * 0.9) + "\" rx=\"2\"" + style + "/>";
    case PawnColor::YELLOW:
        return "<polygon points=\"" +
               Poly({{cx, cy - h * 1.05}, {cx + h * 1.05, cy + h * 0.8}, {cx - h * 1.05, cy + h * 0.8}}) +
               "\"" + style + "/>";
    case PawnColor::GREEN:
        return "<polygon points=\"" +
               Poly({{cx, cy - h * 1.1}, {cx + h * 0.9, cy}, {cx, cy + h * 1.1}, {cx - h * 0.9, cy}}) + "\"" +
               style + "/>";
    case PawnColor::PURPLE:
        return "<polygon points=\"" + StarPoints(cx, cy, h * 1.15, h * 0.5, 5) + "\"" + style + "/>";
    case PawnColor::PINK: {
        // The heart is laid out for a size of 20 and scaled by k. On a badge s = 26 gives k = 1.3,
        // so the tip lies 10.4 below the centre instead of 8.
        const double k = s / 20;
        std::ostringstream d;
        // The path starts at the bottom tip, climbs the left lobe to the dip at cy - 4 * k, and
        // returns down the right lobe. Every offset on the left has its mirror on the right, so a
        // change to one side needs the same change with the opposite sign on the other.
        d << "M" << N(cx) << "," << N(cy + 8 * k) << " C" << N(cx - 12 * k) << "," << N(cy) << " "
          << N(cx - 11 * k) << "," << N(cy - 9 * k) << " " << N(cx - 5 * k) << "," << N(cy - 9 * k) << " C"
          << N(cx - 2 * k) << "," << N(cy - 9 * k) << " " << N(cx) << "," << N(cy - 6 * k) << " " << N(cx)
          << "," << N(cy - 4 * k) << " C" << N(cx) << "," << N(cy - 6 * k) << " " << N(cx + 2 * k) << ","
          << N(cy - 9 * k) << " " << N(cx + 5 * k) << "," << N(cy - 9 * k) << " C" << N(cx + 11 * k) << ","
          << N(cy - 9 * k) << " " << N(cx + 12 * k) << "," << N(cy) << " " << N(cx) << "," << N(cy + 8 * k)
          << " Z";
        return "<path d=\"" + d.str() + "\"" + style + "/>";
    }
    default:
        // A colour without a mark adds an empty element, and the rest of the picture is still
        // drawn.
        return "";
    }
}

// ---------------------------------------------------------------------------------------------
// Pawn sets (100 x 130; the base stands at y = 118, centred on x = 50)

enum class PawnStyle { Gem, Crown, Orb };

// The name is used twice, in the picture's comment and in its path, such as
// art/items/pawn_gem_red.svg. The return after the switch covers a value outside the enumeration.
const char* PawnStyleName(PawnStyle s) {
    switch (s) {
    case PawnStyle::Gem:
        return "gem";
    case PawnStyle::Crown:
        return "crown";
    case PawnStyle::Orb:
        return "orb";
    }
    return "";
}

// The three styles share the shadow, the "cyl" gradient and the outline attributes, and differ
// only inside the switch. Each case declares its own gradients before it refers to them, and adds
// the colour mark last so that nothing covers it.
std::string PawnSvg(PawnStyle style, PawnColor color) {
    const Shade k = PawnShade(color);
    const std::string L = Hex(k.light), B = Hex(k.base), D = Hex(k.dark), O = Hex(k.line);
    Svg s(100, 130,
          fmt::format("{} pawn, {}, with its colour-blind mark", PawnStyleName(style), ColorName(color)));
    s.ShadowGradient("shadow", 50, 120, 38, 0.2);
    // The lightest stop sits at 30% rather than in the middle, which makes a flat shape look like
    // a cylinder lit from the left.
    s.Horizontal("cyl", {{0, B}, {0.3, L}, {1, D}});
    s << "<ellipse cx=\"50\" cy=\"120\" rx=\"38\" ry=\"7.6\" fill=\"url(#shadow)\"/>";
    const std::string stroke = " stroke=\"" + O + "\" stroke-width=\"4\" stroke-linejoin=\"round\"";
    switch (style) {
    case PawnStyle::Gem: {
        s.Vertical("left", {{0, Hex(Mix(k.light, 0xFFFFFF, 0.35))}, {1, L}});
        s.Vertical("mid", {{0, L}, {0.6, B}, {1, D}});
        s.Vertical("right", {{0, B}, {1, D}});
        s << "<rect x=\"26\" y=\"100\" width=\"48\" height=\"17\" rx=\"8\" fill=\"url(#cyl)\"" + stroke +
                 "/>";
        // The whole gem is filled with the middle tone first. The left and right facets then cover
        // its sides, and what stays visible between x = 39 and x = 61 reads as the front facet.
        s << "<polygon points=\"50,8 77,32 69,102 31,102 23,32\" fill=\"url(#mid)\"" + stroke + "/>";
        s << "<polygon points=\"50,8 23,32 31,102 43,102 39,36\" fill=\"url(#left)\"/>";
        s << "<polygon points=\"50,8 61,36 57,102 69,102 77,32\" fill=\"url(#right)\"/>";
        s << "<polyline points=\"23,32 39,36 61,36 77,32\" fill=\"none\" stroke=\"" + O +
                 "\" stroke-opacity=\"0.45\" stroke-width=\"2\" stroke-linejoin=\"round\"/>";
        // The facets have no stroke of their own and hide the inner half of the outline drawn with
        // the body. Drawing the same polygon again without a fill restores the full 4 units of
        // line.
        s << "<polygon points=\"50,8 23,32 31,102 69,102 77,32\" fill=\"none\"" + stroke + "/>";
        s << "<polygon points=\"46,16 30,32 36,60 40,36\" fill=\"#FFFFFF\" fill-opacity=\"0.6\"/>";
        s << Mark(color, 50, 66, 20, k.line);
        break;
    }
    case PawnStyle::Crown: {
        s.Vertical("crown", {{0, L}, {0.55, B}, {1, D}});
        s.Linear("body", "0%", "0%", "100%", "25%", {{0, B}, {0.32, L}, {0.7, B}, {1, D}});
        s.Vertical("gold", {{0, "#FFF1A6"}, {0.5, "#FFC928"}, {1, "#D98A00"}});
        s << "<ellipse cx=\"50\" cy=\"108\" rx=\"32\" ry=\"10\" fill=\"url(#cyl)\"" + stroke + "/>";
        s << "<path d=\"M32,106 C35,86 40,72 42,60 L58,60 C60,72 65,86 68,106 Z\" fill=\"url(#body)\"" +
                 stroke + "/>";
        // The gold collar spans y = 50 to 62 and comes before the crown, whose lower edge at y =
        // 52 then overlaps it. In the other order the collar would lie across the crown.
        s << "<rect x=\"32\" y=\"50\" width=\"36\" height=\"12\" rx=\"6\" fill=\"url(#gold)\" "
             "stroke=\"#A35F00\" stroke-width=\"4\"/>";
        s << "<path d=\"M30,52 L26,20 L39,33 L50,12 L61,33 L74,20 L70,52 Z\" fill=\"url(#crown)\"" + stroke +
                 "/>";
        s << "<path d=\"M34,44 L66,44\" stroke=\"#FFFFFF\" stroke-opacity=\"0.35\" stroke-width=\"3\" "
             "stroke-linecap=\"round\"/>";
        // The beads sit 2 units above the crown's three tips, at (26, 20), (50, 12) and (74, 20),
        // and cover the sharp corners. If a tip moves, its bead has to move with it.
        for (auto [x, y] : std::array<std::pair<int, int>, 3>{{{26, 18}, {50, 10}, {74, 18}}})
            s << "<circle cx=\"" + N(x) + "\" cy=\"" + N(y) +
                     "\" r=\"5\" fill=\"url(#gold)\" stroke=\"#A35F00\" stroke-width=\"2.5\"/>";
        s << "<path d=\"M36,26 L40,44\" stroke=\"#FFFFFF\" stroke-opacity=\"0.7\" stroke-width=\"4\" "
             "stroke-linecap=\"round\"/>";
        s << Mark(color, 50, 84, 17, k.line);
        break;
    }
    case PawnStyle::Orb: {
        s.Radial("orb", "38%", "32%", "72%", {{0, Hex(Mix(k.light, 0xFFFFFF, 0.3))}, {0.45, B}, {1, D}});
        s.Vertical("rim", {{0, L}, {1, B}});
        // Foot, rim and ball are stacked from the bottom up. The ball reaches down to y = 88 and
        // covers the upper part of the rim, which spans 85 to 95, so it appears to rest in a
        // socket.
        s << "<path d=\"M30,116 L37,90 L63,90 L70,116 Z\" fill=\"url(#cyl)\"" + stroke + "/>";
        s << "<ellipse cx=\"50\" cy=\"90\" rx=\"16\" ry=\"5\" fill=\"url(#rim)\"" + stroke + "/>";
        s << "<circle cx=\"50\" cy=\"54\" r=\"34\" fill=\"url(#orb)\"" + stroke + "/>";
        s << "<path d=\"M18,58 C30,66 70,66 82,58\" fill=\"none\" stroke=\"" + O +
                 "\" stroke-opacity=\"0.35\" stroke-width=\"3\" stroke-linecap=\"round\"/>";
        s << "<ellipse cx=\"38\" cy=\"37\" rx=\"12\" ry=\"7.5\" fill=\"#FFFFFF\" fill-opacity=\"0.75\" "
             "transform=\"rotate(-30 38 37)\"/>";
        // The mark is placed 4 units right of and below the ball's centre at (50, 54), away from
        // the white highlight at the upper left.
        s << Mark(color, 54, 58, 20, k.line);
        break;
    }
    }
    return s.Text();
}

// ---------------------------------------------------------------------------------------------
// Dice skins (a face is 120 x 120; the rolling die's map holds the six faces, 3 x 2)

struct DiceSkin {
    // The id becomes part of two file names, while the title only appears in the pictures'
    // comments.
    std::string id, title;
    // The three face tones run down the face as a gradient, and depth colours the slab that shows
    // below it.
    uint32_t faceLight, faceBase, faceDark, depth, line;
    // The first two tones form the gradient of an ordinary pip. The single pip of the face showing
    // one has a colour of its own.
    uint32_t pipLight, pip, onePip;
    bool sparkles;
};

std::vector<DiceSkin> DiceSkins() {
    return {
        {"classic", "classic die", 0xFFFFFF, 0xF1F3FA, 0xC9CFE6, 0x9AA3C7, 0x6E78A6, 0x4B4F8A, 0x2B2D5B,
         0xE8392F, false},
        {"gold", "gold die", 0xFFF6C4, 0xFFC928, 0xD98A00, 0xB36B00, 0x7A4700, 0x8A5520, 0x4A2A08, 0xA3201A,
         false},
        {"ruby", "ruby die", 0xFF9D8E, 0xE8392F, 0xA3201A, 0x7E1512, 0x5E0E0B, 0xFFFFFF, 0xF4E8E6, 0xFFE46E,
         false},
        {"galaxy", "galaxy die", 0x6B5BD6, 0x3A2F8A, 0x1E1650, 0x140E38, 0x0C0826, 0xB8F4FF, 0x5AD8F0,
         0xFF7AD9, true},
    };
}

// Draws one face in its own 120 x 120 coordinates and moves the whole group to (ox, oy), so the
// same code serves the single die and the map. The value n must be 0 to 6, since it indexes the
// pip table unchecked, and 0 gives a blank face. The text in ids goes before the gradient names,
// so it has to match the names under which they were declared.
std::string DiceFace(const DiceSkin& k, int n, double ox, double oy, const std::string& ids) {
    std::ostringstream g;
    const std::string at = "transform=\"translate(" + N(ox) + " " + N(oy) + ")\"";
    g << "<g " << at << ">\n";
    // This slab has the size of the face but lies 6 units lower, from y = 10 to 114 against 4 to
    // 108. Only its lower edge stays visible and gives the die its thickness.
    g << "    <rect x=\"6\" y=\"10\" width=\"108\" height=\"104\" rx=\"24\" fill=\"" << Hex(k.depth)
      << "\"/>\n";
    g << "    <rect x=\"6\" y=\"4\" width=\"108\" height=\"104\" rx=\"24\" fill=\"url(#" << ids
      << "face)\" stroke=\"" << Hex(k.line) << "\" stroke-width=\"4\"/>\n";
    g << "    <path d=\"M22,14 L98,14 C104,14 106,18 104,22 C84,30 36,30 16,24 C14,18 16,14 22,14 Z\" "
         "fill=\"#FFFFFF\" fill-opacity=\"0.45\"/>\n";
    if (k.sparkles)
        for (auto [x, y, r] : std::array<std::array<double, 3>, 6>{
                 {{24, 40, 1.6}, {96, 30, 1.2}, {88, 92, 1.8}, {30, 88, 1.2}, {60, 22, 1}, {100, 66, 1.2}}})
            g << "    <circle cx=\"" << N(x) << "\" cy=\"" << N(y) << "\" r=\"" << N(r)
              << "\" fill=\"#FFFFFF\" fill-opacity=\"0.8\"/>\n";
    // The first entry is empty so that the number on the face is its own index. Positions are
    // centred on (60, 56), the middle of the face itself, and not on the middle of the 120-unit
    // square, which also has to hold the slab.
    static const std::array<std::vector<std::pair<int, int>>, 7> kPips{{
        {},
        {{60, 56}},
        {{35, 31}, {85, 81}},
        {{35, 31}, {60, 56}, {85, 81}},
        {{35, 31}, {85, 31}, {35, 81}, {85, 81}},
        {{35, 31}, {85, 31}, {60, 56}, {35, 81}, {85, 81}},
        {{35, 29}, {85, 29}, {35, 56}, {85, 56}, {35, 83}, {85, 83}},
    }};
    // The lone pip is larger than the others and also takes the "one" gradient below.
    const double r = n == 1 ? 14 : 10;
    for (auto [x, y] : kPips[static_cast<size_t>(n)]) {
        g << "    <circle cx=\"" << x << "\" cy=\"" << y << "\" r=\"" << N(r) << "\" fill=\"url(#" << ids
          << (n == 1 ? "one" : "pip") << ")\"/>\n";
        // The glint lies up and to the left by 35% of the pip's radius. For a radius of 10 that is
        // 3.5 units away with a radius of 3, and for 14 it is 4.9 units away with a radius of 4.2,
        // so it always stays inside the pip.
        g << "    <circle cx=\"" << N(x - r * 0.35) << "\" cy=\"" << N(y - r * 0.35) << "\" r=\""
          << N(r * 0.3) << "\" fill=\"#FFFFFF\" fill-opacity=\"0.55\"/>\n";
    }
    g << "  </g>";
    return g.str();
}

// Declares the gradients that DiceFace refers to by name. It has to run on the same Svg as the
// faces, and once per picture is enough, since all six faces of a map share the three ids.
void DiceDefs(Svg& s, const DiceSkin& k) {
    s.Vertical("face", {{0, Hex(k.faceLight)}, {0.55, Hex(k.faceBase)}, {1, Hex(k.faceDark)}});
    s.Radial("pip", "38%", "32%", "70%", {{0, Hex(k.pipLight)}, {1, Hex(k.pip)}});
    // A skin gives just one colour for the single pip, so its light end is made by mixing in 35%
    // white.
    s.Radial("one", "38%", "32%", "70%", {{0, Hex(Mix(k.onePip, 0xFFFFFF, 0.35))}, {1, Hex(k.onePip)}});
}

std::string DiceIdle(const DiceSkin& k) {
    Svg s(120, 120, k.title + " at rest, showing six");
    DiceDefs(s, k);
    s << DiceFace(k, 6, 0, 0, "");
    return s.Text();
}

std::string DiceMap(const DiceSkin& k) {
    Svg s(360, 240, k.title + ": the six faces of the rolling die, 1 2 3 on top, 4 5 6 below");
    DiceDefs(s, k);
    // Integer division picks the row and the remainder picks the column. For n = 5, (5 - 1) % 3 is
    // 1 and (5 - 1) / 3 is 1, so the face lands at (120, 120), the middle of the lower row.
    for (int n = 1; n <= 6; ++n)
        s << DiceFace(k, n, ((n - 1) % 3) * 120, ((n - 1) / 3) * 120, "");
    return s.Text();
}

// ---------------------------------------------------------------------------------------------
// Frames (240 x 240, transparent inside: a 200 px avatar centred in it fills the hole)

enum class FrameStyle { Gold, Silver, Leaf, Flame, Ice, Royal };

// Gives the point at radius r and angle deg as "x,y", which fits both a points list and a path.
// Polar(107, -90) is the point (120, 13), straight above the centre.
std::string Polar(double r, double deg, double cx = 120, double cy = 120) {
    const double a = deg * kPi / 180;
    return N(cx + r * std::cos(a)) + "," + N(cy + r * std::sin(a));
}

// The order of ring and ornaments differs by style. Flame and Ice draw their spikes first and let
// the ring cover the roots, while the other styles draw the ring first and set their ornaments on
// it. The title is used as it stands in the picture's comment.
std::string FrameSvg(FrameStyle style, const std::string& title) {
    Svg s(240, 240, title + " avatar frame, transparent inside");
    // Here r is the middle of the band and width its full breadth, so 107 and 24 span radii 95 to
    // 119. An avatar's background reaches radius 98 with its outline, so r - width / 2 must stay
    // below that or a gap opens between picture and frame. It declares the id "ring", so it may
    // run only once per picture.
    auto ring = [&](const Shade& k, double r, double width) {
        s.Linear("ring", "0%", "0%", "100%", "100%",
                 {{0, Hex(k.light)}, {0.45, Hex(k.base)}, {1, Hex(k.dark)}});
        // The shadow is the same circle moved 4 units down and made 2 units narrower.
        s << "<circle cx=\"120\" cy=\"" + N(124) + "\" r=\"" + N(r) +
                 "\" fill=\"none\" stroke=\"#000000\" stroke-opacity=\"0.2\" stroke-width=\"" + N(width - 2) +
                 "\"/>";
        // The outline comes from two strokes on the same circle: the full width in the line
        // colour, then a band 8 units narrower on top. That leaves 4 units of line on both the
        // inner and the outer edge.
        s << "<circle cx=\"120\" cy=\"120\" r=\"" + N(r) + "\" fill=\"none\" stroke=\"" + Hex(k.line) +
                 "\" stroke-width=\"" + N(width) + "\"/>";
        s << "<circle cx=\"120\" cy=\"120\" r=\"" + N(r) +
                 "\" fill=\"none\" stroke=\"url(#ring)\" stroke-width=\"" + N(width - 8) + "\"/>";
        // The highlight runs from 200 to 250 degrees, which is the upper left of the ring. The arc
        // flags ask for the short way round in the direction of growing angles; other flags would
        // send it round the far side or bend it the wrong way.
        s << "<path d=\"M" + Polar(r, 200) + " A" + N(r) + "," + N(r) + " 0 0 1 " + Polar(r, 250) +
                 "\" fill=\"none\" stroke=\"#FFFFFF\" stroke-opacity=\"0.7\" stroke-width=\"4\" "
                 "stroke-linecap=\"round\"/>";
    };
    switch (style) {
    case FrameStyle::Gold: {
        ring({0xFFF1A6, 0xFFC928, 0xD98A00, 0xA35F00}, 107, 24);
        // Eight rivets at steps of 45 degrees, starting at the top, lie on the middle of the band
        // at the same radius of 107 that was passed to ring.
        for (int i = 0; i < 8; ++i) {
            const double a = i * 45 - 90;
            s << "<circle cx=\"" + N(120 + 107 * std::cos(a * kPi / 180)) + "\" cy=\"" +
                     N(120 + 107 * std::sin(a * kPi / 180)) +
                     "\" r=\"5\" fill=\"#FFF6C4\" stroke=\"#A35F00\" stroke-width=\"2\"/>";
        }
        break;
    }
    case FrameStyle::Silver: {
        ring({0xFFFFFF, 0xD6DCE8, 0x8E98AE, 0x5B6478}, 107, 24);
        s.Vertical("gem", {{0, "#E6F7FF"}, {1, "#6FB6FF"}});
        // Each gem is a diamond from radius 100 to 114, with side corners 4 degrees either way at
        // radius 107. That is about 7.5 units to each side, so the diamond is nearly as wide as it
        // is long.
        for (int i = 0; i < 12; ++i) {
            const double a = i * 30 - 90;
            s << "<polygon points=\"" + Polar(114, a) + " " + Polar(107, a + 4) + " " + Polar(100, a) + " " +
                     Polar(107, a - 4) +
                     "\" fill=\"url(#gem)\" stroke=\"#5B6478\" stroke-width=\"2\" "
                     "stroke-linejoin=\"round\"/>";
        }
        break;
    }
    case FrameStyle::Leaf: {
        ring({0x9BE36C, 0x43BF2F, 0x23861B, 0x1B5E14}, 106, 20);
        s.Vertical("leafA", {{0, "#B8F08A"}, {1, "#43BF2F"}});
        s.Vertical("leafB", {{0, "#6FD150"}, {1, "#23861B"}});
        for (int i = 0; i < 18; ++i) {
            // A leaf is drawn lying flat. Turning it by a + 90 sets it along the ring, and the
            // extra 30 degrees tilts it outwards. The topmost leaf has a = -90 and is therefore
            // turned by just 30 degrees.
            const double a = i * 20 - 90;
            const double rad = a * kPi / 180;
            const double cx = 120 + 108 * std::cos(rad), cy = 120 + 108 * std::sin(rad);
            s << "<ellipse cx=\"" + N(cx) + "\" cy=\"" + N(cy) + "\" rx=\"12\" ry=\"6\" transform=\"rotate(" +
                     N(a + 90 + 30) + " " + N(cx) + " " + N(cy) + ")\" fill=\"url(#" +
                     (i % 2 ? "leafA" : "leafB") + ")\" stroke=\"#1B5E14\" stroke-width=\"2\"/>";
        }
        for (int i = 0; i < 6; ++i) {
            // Leaves stand 20 degrees apart from -90 on. Starting the berries at -80 and stepping
            // by 60 puts each one halfway between two leaves. Their radius is 116 * 0.97, about
            // 112.5.
            const double a = i * 60 - 80;
            s << "<circle cx=\"" + N(120 + 116 * std::cos(a * kPi / 180) * 0.97) + "\" cy=\"" +
                     N(120 + 116 * std::sin(a * kPi / 180) * 0.97) +
                     "\" r=\"4.5\" fill=\"#F0483A\" stroke=\"#7E1512\" stroke-width=\"1.5\"/>";
        }
        break;
    }
    case FrameStyle::Flame: {
        s.Vertical("fire", {{0, "#FFF1A6"}, {0.5, "#FFA426"}, {1, "#F0483A"}});
        for (int i = 0; i < 16; ++i) {
            // Sixteen tongues stand 22.5 degrees apart, and each is 22 degrees wide at its root,
            // so they nearly touch. Even ones reach 119.5, just inside the picture's edge at 120,
            // and odd ones stop at 115. The tip is shifted by 4 degrees, so the flames seem to
            // lean clockwise.
            const double a = i * 22.5 - 90;
            const double len = i % 2 ? 115 : 119.5;
            s << "<path d=\"M" + Polar(96, a - 11) + " Q" + Polar(110, a - 9) + " " + Polar(len, a + 4) +
                     " Q" + Polar(106, a + 3) + " " + Polar(96, a + 11) +
                     " Z\" fill=\"url(#fire)\" stroke=\"#B5231E\" stroke-width=\"2\" "
                     "stroke-linejoin=\"round\"/>";
        }
        // The ring spans radii 90 to 108 and must follow the flames, whose roots at radius 96
        // would otherwise show as a jagged inner edge.
        ring({0xFFD35C, 0xFFA426, 0xE4720E, 0x9C430A}, 99, 18);
        break;
    }
    case FrameStyle::Ice: {
        s.Vertical("crystal", {{0, "#FFFFFF"}, {1, "#8FD3FF"}});
        for (int i = 0; i < 8; ++i) {
            // Each turn of the loop adds a tall crystal at angle a and a shorter one centred on a
            // + 22.5, so sixteen crystals alternate around the ring. The tall ones end at 119.5 to
            // stay inside the picture.
            const double a = i * 45 - 90;
            s << "<polygon points=\"" + Polar(98, a - 8) + " " + Polar(119.5, a) + " " + Polar(98, a + 8) +
                     "\" fill=\"url(#crystal)\" stroke=\"#1F5E9E\" stroke-width=\"2.5\" "
                     "stroke-linejoin=\"round\"/>";
            s << "<polygon points=\"" + Polar(100, a + 15) + " " + Polar(114, a + 22.5) + " " +
                     Polar(100, a + 30) +
                     "\" fill=\"url(#crystal)\" stroke=\"#1F5E9E\" stroke-width=\"2\" "
                     "stroke-linejoin=\"round\"/>";
        }
        ring({0xE6F7FF, 0x8FD3FF, 0x3C8FD6, 0x1F5E9E}, 99, 18);
        for (int i = 0; i < 8; ++i) {
            // The offset of -67.5 places the sparkles at the angles of the shorter crystals. Their
            // radius of 99 is the middle of the ring's band, so this loop has to come after the
            // ring.
            const double a = i * 45 - 67.5;
            s << "<polygon points=\"" +
                     StarPoints(120 + 99 * std::cos(a * kPi / 180), 120 + 99 * std::sin(a * kPi / 180), 5,
                                1.6, 4) +
                     "\" fill=\"#FFFFFF\"/>";
        }
        break;
    }
    case FrameStyle::Royal: {
        ring({0xC290FF, 0x8A4FE0, 0x55269E, 0x2F1270}, 105, 22);
        // The two gold lines sit on the edges of the band, at 105 - 11 = 94 and 105 + 11 = 116.
        // They need to change together with the radius and width given to ring above.
        s << "<circle cx=\"120\" cy=\"120\" r=\"94\" fill=\"none\" stroke=\"#FFC928\" stroke-width=\"3\"/>";
        s << "<circle cx=\"120\" cy=\"120\" r=\"116\" fill=\"none\" stroke=\"#FFC928\" stroke-width=\"3\"/>";
        const char* gems[] = {"#F0483A", "#2E8EF2", "#43BF2F", "#FFFFFF"};
        for (int i = 0; i < 8; ++i) {
            const double a = i * 45 - 45;
            const double rad = a * kPi / 180;
            if (i == 6) continue; // the crown sits on top
            s << "<circle cx=\"" + N(120 + 105 * std::cos(rad)) + "\" cy=\"" + N(120 + 105 * std::sin(rad)) +
                     "\" r=\"7\" fill=\"#FFC928\" stroke=\"#A35F00\" stroke-width=\"2\"/>";
            s << "<circle cx=\"" + N(120 + 105 * std::cos(rad)) + "\" cy=\"" + N(120 + 105 * std::sin(rad)) +
                     "\" r=\"4\" fill=\"" + gems[i % 4] + "\"/>";
        }
        s.Vertical("gold", {{0, "#FFF1A6"}, {0.5, "#FFC928"}, {1, "#D98A00"}});
        s << "<path d=\"M96,26 L92,2 L106,14 L120,0 L134,14 L148,2 L144,26 Z\" fill=\"url(#gold)\" "
             "stroke=\"#A35F00\" stroke-width=\"3\" stroke-linejoin=\"round\"/>";
        s << "<circle cx=\"120\" cy=\"18\" r=\"4\" fill=\"#F0483A\" stroke=\"#7E1512\" "
             "stroke-width=\"1.5\"/>";
        break;
    }
    }
    return s.Text();
}

// ---------------------------------------------------------------------------------------------
// Avatars (200 x 200): head and shoulders on a round background

struct SkinTone {
    uint32_t light, base, dark, line;
};
// Faces refer to skins, hair colours, backdrops and outfits by position in these tables, and
// robots and mascots do so for backdrops and outfits. New rows belong at the end; inserting or
// reordering rows would recolour existing avatars.
const SkinTone kSkins[] = {
    {0xFFE2C4, 0xFFC99A, 0xEEA673, 0xB8703F}, // fair
    {0xF6D2AE, 0xE6AF7C, 0xCC8B55, 0x94592F}, // tan
    {0xDDA274, 0xC0804F, 0x9C6036, 0x6B3B1E}, // brown
    {0xB27A50, 0x8E5A36, 0x6E4022, 0x472511}, // dark
    {0xF3DAB4, 0xDDB787, 0xC2955F, 0x8C6338}, // olive
    {0xFFEEE2, 0xFFD6C2, 0xF2B79C, 0xB77A5E}, // rosy
};

struct HairTone {
    uint32_t light, dark, line;
};
const HairTone kHairs[] = {
    {0x4A4A5E, 0x1C1C28, 0x0E0E16}, // black
    {0x8A5534, 0x5A321C, 0x3E2212}, // brown
    {0xFFE38F, 0xD9A640, 0x9C6A1E}, // blonde
    {0xF08A4B, 0xB5461C, 0x7A2A0C}, // ginger
    {0xE4E4EC, 0xA4A4B6, 0x6E6E84}, // grey
    {0x7FB4FF, 0x2E5FB8, 0x1A3A7A}, // dyed blue
    {0xFFA8D2, 0xD9508E, 0x8E2A5A}, // dyed pink
};

struct Backdrop {
    uint32_t light, mid, dark, line;
};
const Backdrop kBackdrops[] = {
    {0xBFE3FF, 0x74B8F7, 0x4A86E0, 0x2E5FB8}, // sky
    {0xC9F7D8, 0x7FDCA0, 0x3FB36C, 0x237A45}, // mint
    {0xFFE1C9, 0xFFB98A, 0xF08A52, 0xB55A26}, // peach
    {0xE6D6FF, 0xB99AF5, 0x8A66E0, 0x55269E}, // lavender
    {0xFFF4B8, 0xFFDD66, 0xF2B72A, 0xB57D0A}, // lemon
    {0xFFD0D6, 0xFF93A6, 0xE8566F, 0xA32A40}, // rose
    {0xC4F3F5, 0x6FD6DE, 0x2FA9B5, 0x1A6F78}, // teal
};

// A style can have two parts: one painted behind the shoulders and one on top of the head.
// AvatarSvg has a switch for each, and a new style needs a case in the second and, if hair hangs
// down, in the first too.
enum class Hair { Short, Spiky, Quiff, Curly, Buzz, Cap, Long, Bob, Bun, Ponytail, Pigtails, CurlyLong };
enum class Mouth { Smile, Grin, Small };

struct Face {
    // The id becomes part of the file name, so it has to be unique among people, robots and
    // mascots, which share the avatar_ prefix.
    std::string id;
    // Selects the neckline, the lashes, the shape and weight of the brows, and the lip colour.
    bool female;
    // Positions in kSkins, kHairs and kBackdrops. They are used without a range check, so they
    // must be 0 to 5 for the skin and 0 to 6 for the other two.
    int skin, hair, backdrop;
    Hair style;
    // These are copied from an outfit by MakeFace, so a face holds its shirt colours and not the
    // outfit's number.
    uint32_t shirtLight, shirtBase, shirtDark, shirtLine;
    Mouth mouth;
    bool glasses = false, beard = false, earrings = false, freckles = false;
};

// Layers go from back to front: backdrop, hanging hair, shirt, neck, ears, head, beard, top hair,
// facial features, glasses. Many shapes rely on a later one to hide their ends, so moving a step
// changes more than its own layer. Most paired shapes are mirrored about x = 100, so a left x has
// its partner at 200 - x.
std::string AvatarSvg(const Face& f) {
    const SkinTone& k = kSkins[f.skin];
    const HairTone& h = kHairs[f.hair];
    const Backdrop& b = kBackdrops[f.backdrop];
    Svg s(200, 200, std::string(f.female ? "female" : "male") + " avatar " + f.id);
    s.Radial("bg", "50%", "38%", "65%", {{0, Hex(b.light)}, {0.7, Hex(b.mid)}, {1, Hex(b.dark)}});
    s.Radial("skin", "42%", "35%", "70%", {{0, Hex(k.light)}, {0.7, Hex(k.base)}, {1, Hex(k.dark)}});
    s.Vertical("shirt", {{0, Hex(f.shirtLight)}, {0.5, Hex(f.shirtBase)}, {1, Hex(f.shirtDark)}});
    s.Vertical("hair", {{0, Hex(h.light)}, {1, Hex(h.dark)}});
    // Shared by both hair passes and the beard, so they all take the same tone and outline.
    const std::string hairFill =
        " fill=\"url(#hair)\" stroke=\"" + Hex(h.line) + "\" stroke-width=\"4\" stroke-linejoin=\"round\"";
    const std::string skinLine = Hex(k.line);

    s << "<circle cx=\"100\" cy=\"100\" r=\"96\" fill=\"url(#bg)\" stroke=\"" + Hex(b.line) +
             "\" stroke-width=\"4\"/>";
    s << "<circle cx=\"38\" cy=\"56\" r=\"10\" fill=\"#FFFFFF\" fill-opacity=\"0.3\"/>";
    s << "<circle cx=\"160\" cy=\"48\" r=\"6\" fill=\"#FFFFFF\" fill-opacity=\"0.3\"/>";
    s << "<circle cx=\"166\" cy=\"78\" r=\"4\" fill=\"#FFFFFF\" fill-opacity=\"0.3\"/>";

    // Hair that falls behind the head and shoulders.
    switch (f.style) {
    // Styles whose hair stays on top of the head have nothing to draw in this pass and take the
    // default. The shirt, neck and head painted afterwards cover the middle of these shapes,
    // leaving only the parts at the sides and above.
    case Hair::Long:
        s << "<path d=\"M58,92 C50,50 76,34 100,36 C124,34 150,50 142,92 L148,144 C134,152 122,150 116,140 "
             "L84,140 C78,150 66,152 52,144 Z\"" +
                 hairFill + "/>";
        break;
    case Hair::Bob:
        s << "<path d=\"M56,94 C50,52 76,36 100,36 C124,36 150,52 144,94 C146,112 140,124 130,126 L70,126 "
             "C60,124 54,112 56,94 Z\"" +
                 hairFill + "/>";
        break;
    case Hair::Bun:
        s << "<circle cx=\"100\" cy=\"36\" r=\"19\"" + hairFill + "/>";
        break;
    case Hair::Ponytail:
        s << "<path d=\"M132,62 C160,62 164,96 156,126 C152,140 140,144 136,136 C146,114 146,88 128,76 Z\"" +
                 hairFill + "/>";
        break;
    case Hair::Pigtails:
        s << "<circle cx=\"52\" cy=\"102\" r=\"16\"" + hairFill + "/>";
        s << "<circle cx=\"148\" cy=\"102\" r=\"16\"" + hairFill + "/>";
        break;
    case Hair::CurlyLong:
        // Eleven curls run from 150 to 390 degrees in steps of 24. That goes from the lower left
        // over the top at 270 to the lower right, leaving the gap under the chin.
        for (int i = 0; i <= 10; ++i) {
            const double a = (150 + i * 24) * kPi / 180;
            s << "<circle cx=\"" + N(100 + 44 * std::cos(a)) + "\" cy=\"" + N(88 + 46 * std::sin(a)) +
                     "\" r=\"15\"" + hairFill + "/>";
        }
        break;
    default:
        break;
    }

    // The arc closes the shirt along the lower rim of the round background, so the shoulders end
    // with the circle instead of sticking out of it.
    s << "<path d=\"M21.1,154 C34,134 62,126 100,126 C138,126 166,134 178.9,154 A94,94 0 0 1 21.1,154 Z\" "
         "fill=\"url(#shirt)\" stroke=\"" +
             Hex(f.shirtLine) + "\" stroke-width=\"4\" stroke-linejoin=\"round\"/>";
    // The neckline goes on the shirt before the neck, which then covers its middle. One form is a
    // round opening in skin colour, the other a white pointed collar.
    if (f.female)
        s << "<path d=\"M82,127 C88,142 112,142 118,127 Z\" fill=\"url(#skin)\" stroke=\"" +
                 Hex(f.shirtLine) + "\" stroke-width=\"3\" stroke-linejoin=\"round\"/>";
    else
        s << "<path d=\"M84,126 L100,146 L116,126 Z\" fill=\"#FFFFFF\" stroke=\"" + Hex(f.shirtLine) +
                 "\" stroke-width=\"3\" stroke-linejoin=\"round\"/>";
    // The neck starts at y = 108, but the head reaches down to 126 and is painted later, so the
    // join is hidden. The dark skin tone makes the neck look shaded by the chin.
    s << "<rect x=\"88\" y=\"108\" width=\"24\" height=\"26\" rx=\"10\" fill=\"" + Hex(k.dark) +
             "\" stroke=\"" + skinLine + "\" stroke-width=\"4\"/>";
    // The ears are centred on x = 63 and 137, the left and right ends of the head's ellipse. The
    // head covers their inner halves.
    s << "<circle cx=\"63\" cy=\"92\" r=\"10\" fill=\"url(#skin)\" stroke=\"" + skinLine +
             "\" stroke-width=\"4\"/>";
    s << "<circle cx=\"137\" cy=\"92\" r=\"10\" fill=\"url(#skin)\" stroke=\"" + skinLine +
             "\" stroke-width=\"4\"/>";
    if (f.earrings) {
        s << "<circle cx=\"61\" cy=\"106\" r=\"4.5\" fill=\"#FFC928\" stroke=\"#A35F00\" "
             "stroke-width=\"2\"/>";
        s << "<circle cx=\"139\" cy=\"106\" r=\"4.5\" fill=\"#FFC928\" stroke=\"#A35F00\" "
             "stroke-width=\"2\"/>";
    }
    s << "<ellipse cx=\"100\" cy=\"86\" rx=\"37\" ry=\"40\" fill=\"url(#skin)\" stroke=\"" + skinLine +
             "\" stroke-width=\"4\"/>";
    // The beard follows the head but precedes the mouth, so the mouth stays visible on it. It
    // takes its colour from the hair.
    if (f.beard)
        s << "<path d=\"M64,88 C64,122 82,128 100,128 C118,128 136,122 136,88 C132,104 122,110 112,108 "
             "C106,104 94,104 88,108 C78,110 68,104 64,88 Z\"" +
                 hairFill + "/>";

    // Hair on top of the head.
    switch (f.style) {
    // The second pass covers every style, so no head is left bare. Long, Ponytail and Pigtails
    // share one fringe, and Bob and Bun share another; they differ only in what the first pass
    // drew.
    case Hair::Short:
        s << "<path d=\"M62,86 C56,52 78,38 102,40 C128,40 146,56 138,86 C134,72 126,64 112,62 C104,70 88,74 "
             "74,70 C68,74 64,80 62,86 Z\"" +
                 hairFill + "/>";
        break;
    case Hair::Spiky:
        s << "<path d=\"M62,84 L58,58 L70,64 L70,44 L84,54 L90,34 L100,50 L112,34 L116,54 L130,44 L130,64 "
             "L142,58 L138,84 C132,70 120,62 100,62 C80,62 68,70 62,84 Z\"" +
                 hairFill + "/>";
        break;
    case Hair::Quiff:
        s << "<path d=\"M62,88 C54,56 74,32 106,34 C136,36 150,56 140,88 C138,74 132,66 124,62 C112,60 94,60 "
             "80,54 C76,64 68,74 62,88 Z\"" +
                 hairFill + "/>";
        break;
    case Hair::Curly:
        for (int i = 0; i <= 8; ++i) {
            // Nine curls run from 195 to 345 degrees, an arc centred on the top of the head at
            // 270. The step follows from the span: 150 / 8 = 18.75.
            const double a = (195 + i * 18.75) * kPi / 180;
            s << "<circle cx=\"" + N(100 + 36 * std::cos(a)) + "\" cy=\"" + N(80 + 36 * std::sin(a)) +
                     "\" r=\"12\"" + hairFill + "/>";
        }
        break;
    case Hair::Buzz:
        // The extra fill-opacity lets a little of the skin show through, which makes the hair look
        // cropped.
        s << "<path d=\"M64,80 C62,54 80,44 100,44 C120,44 138,54 136,80 C128,66 116,60 100,60 C84,60 72,66 "
             "64,80 Z\"" +
                 hairFill + " fill-opacity=\"0.9\"/>";
        break;
    case Hair::Cap:
        // The cap uses the shirt's gradient and tones, so it matches the outfit. The hair colour
        // still shows in the brows and in a beard.
        s << "<path d=\"M60,80 C58,50 78,38 100,38 C122,38 142,50 140,80 Z\" fill=\"url(#shirt)\" stroke=\"" +
                 Hex(f.shirtLine) + "\" stroke-width=\"4\" stroke-linejoin=\"round\"/>";
        s << "<path d=\"M96,78 C110,72 140,72 158,80 C150,88 120,88 96,84 Z\" fill=\"" + Hex(f.shirtDark) +
                 "\" stroke=\"" + Hex(f.shirtLine) + "\" stroke-width=\"4\" stroke-linejoin=\"round\"/>";
        s << "<circle cx=\"100\" cy=\"38\" r=\"5\" fill=\"" + Hex(f.shirtLight) + "\" stroke=\"" +
                 Hex(f.shirtLine) + "\" stroke-width=\"3\"/>";
        break;
    case Hair::Long:
    case Hair::Ponytail:
    case Hair::Pigtails:
        s << "<path d=\"M62,84 C60,54 80,42 100,42 C122,42 140,54 138,84 C128,68 112,60 96,58 C86,66 74,74 "
             "62,84 Z\"" +
                 hairFill + "/>";
        break;
    case Hair::Bob:
    case Hair::Bun:
        s << "<path d=\"M63,80 C63,54 82,44 100,44 C118,44 137,54 137,80 C124,72 112,68 100,68 C88,68 76,72 "
             "63,80 Z\"" +
                 hairFill + "/>";
        break;
    case Hair::CurlyLong:
        for (int i = 0; i <= 6; ++i) {
            const double a = (200 + i * 23.3) * kPi / 180;
            s << "<circle cx=\"" + N(100 + 34 * std::cos(a)) + "\" cy=\"" + N(80 + 34 * std::sin(a)) +
                     "\" r=\"12\"" + hairFill + "/>";
        }
        break;
    }
    // The shine is one fixed stroke that follows a smooth head of hair. It is left out on the cap
    // and on the curly styles, where it would cut across the shapes.
    if (f.style != Hair::Cap && f.style != Hair::Curly && f.style != Hair::CurlyLong)
        s << "<path d=\"M80,54 C88,48 100,46 110,48\" fill=\"none\" stroke=\"#FFFFFF\" "
             "stroke-opacity=\"0.35\" stroke-width=\"4\" stroke-linecap=\"round\"/>";

    // Face.
    s << "<ellipse cx=\"86\" cy=\"92\" rx=\"5.5\" ry=\"6.5\" fill=\"#2B2D5B\"/>";
    s << "<ellipse cx=\"114\" cy=\"92\" rx=\"5.5\" ry=\"6.5\" fill=\"#2B2D5B\"/>";
    s << "<circle cx=\"88\" cy=\"89.5\" r=\"2\" fill=\"#FFFFFF\"/>";
    s << "<circle cx=\"116\" cy=\"89.5\" r=\"2\" fill=\"#FFFFFF\"/>";
    if (f.female) {
        s << "<path d=\"M79,88 L75,84 M121,88 L125,84\" stroke=\"#2B2D5B\" stroke-width=\"2.5\" "
             "stroke-linecap=\"round\"/>";
        s << "<path d=\"M78,80 C82,77 88,77 92,79 M108,79 C112,77 118,77 122,80\" fill=\"none\" stroke=\"" +
                 Hex(h.dark) + "\" stroke-width=\"2.5\" stroke-linecap=\"round\"/>";
    } else {
        s << "<path d=\"M78,80 C82,76 88,76 93,78 M107,78 C112,76 118,76 122,80\" fill=\"none\" stroke=\"" +
                 Hex(h.dark) + "\" stroke-width=\"3.5\" stroke-linecap=\"round\"/>";
    }
    s << "<ellipse cx=\"76\" cy=\"104\" rx=\"7\" ry=\"4.5\" fill=\"#FF7A8A\" fill-opacity=\"0.45\"/>";
    s << "<ellipse cx=\"124\" cy=\"104\" rx=\"7\" ry=\"4.5\" fill=\"#FF7A8A\" fill-opacity=\"0.45\"/>";
    if (f.freckles)
        for (auto [x, y] : std::array<std::pair<int, int>, 6>{
                 {{72, 100}, {77, 97}, {80, 102}, {120, 102}, {123, 97}, {128, 100}}})
            s << "<circle cx=\"" + N(x) + "\" cy=\"" + N(y) + "\" r=\"1.3\" fill=\"" + skinLine +
                     "\" fill-opacity=\"0.6\"/>";
    s << "<path d=\"M97,96 C99,100 101,100 103,96\" fill=\"none\" stroke=\"" + skinLine +
             "\" stroke-width=\"2.5\" stroke-linecap=\"round\"/>";
    const std::string lips = f.female ? "#C2455E" : "#2B2D5B";
    switch (f.mouth) {
    case Mouth::Smile:
        s << "<path d=\"M88,108 C94,115 106,115 112,108\" fill=\"none\" stroke=\"" + lips +
                 "\" stroke-width=\"3.5\" stroke-linecap=\"round\"/>";
        break;
    // An open mouth is a closed dark shape with a white stroke near its upper edge for the teeth,
    // so the stroke has to come second.
    case Mouth::Grin:
        s << "<path d=\"M87,106 C91,118 109,118 113,106 Z\" fill=\"#7E1F33\" stroke=\"" + lips +
                 "\" stroke-width=\"3\" stroke-linejoin=\"round\"/>";
        s << "<path d=\"M90,107 L110,107\" stroke=\"#FFFFFF\" stroke-width=\"3\" stroke-linecap=\"round\"/>";
        break;
    case Mouth::Small:
        s << "<path d=\"M93,109 C97,112 103,112 107,109\" fill=\"none\" stroke=\"" + lips +
                 "\" stroke-width=\"3.5\" stroke-linecap=\"round\"/>";
        break;
    }
    // The lenses share their centres with the eyes, (86, 92) and (114, 92), and have radius 11.
    // They end at x = 97 and 103, which is exactly where the bridge starts and ends; the arms
    // start at the outer edges, 75 and 125. They are nearly clear so that the eyes painted before
    // them remain visible.
    if (f.glasses) {
        s << "<circle cx=\"86\" cy=\"92\" r=\"11\" fill=\"#FFFFFF\" fill-opacity=\"0.18\" stroke=\"#2B2D5B\" "
             "stroke-width=\"3\"/>";
        s << "<circle cx=\"114\" cy=\"92\" r=\"11\" fill=\"#FFFFFF\" fill-opacity=\"0.18\" "
             "stroke=\"#2B2D5B\" stroke-width=\"3\"/>";
        s << "<path d=\"M97,91 C99,89 101,89 103,91 M75,90 L66,88 M125,90 L134,88\" fill=\"none\" "
             "stroke=\"#2B2D5B\" stroke-width=\"3\" stroke-linecap=\"round\"/>";
    }
    return s.Text();
}

struct Outfit {
    // The same four tones serve for shirts, for the metal of the robots and for the fur of the
    // mascots.
    uint32_t light, base, dark, line;
};
const Outfit kOutfits[] = {
    {0xFF9277, 0xF0483A, 0xB5231E, 0x7E1512}, // red
    {0x74CBFF, 0x2E8EF2, 0x1659B8, 0x123F8A}, // blue
    {0x8EE860, 0x43BF2F, 0x23861B, 0x1B5E14}, // green
    {0xFFD35C, 0xFFA426, 0xE4720E, 0x9C430A}, // orange
    {0xC290FF, 0x8A4FE0, 0x55269E, 0x2F1270}, // purple
    {0xFFA3D0, 0xF25A9E, 0xAE2E6A, 0x6E1A42}, // pink
    {0x8FE8E0, 0x2FB5A8, 0x1A7A70, 0x0F4D46}, // teal
    {0x6B6F9A, 0x3E4270, 0x262850, 0x141632}, // navy
};

// Lets the table below name an outfit by number; the number must be 0 to 7, as it is not checked.
// The arguments skin, hair, backdrop and outfit are all plain integers, so swapping two of them
// compiles and only shows in the picture.
Face MakeFace(std::string id, bool female, int skin, int hair, int backdrop, Hair style, int outfit,
              Mouth mouth, bool glasses = false, bool beard = false, bool earrings = false,
              bool freckles = false) {
    const Outfit& o = kOutfits[outfit];
    // Members are filled by position, so this list must follow the order in which Face declares
    // them.
    return Face{std::move(id), female, skin,  hair,    backdrop, style,    o.light, o.base,
                o.dark,        o.line, mouth, glasses, beard,    earrings, freckles};
}

std::vector<Face> Faces() {
    using H = Hair;
    using M = Mouth;
    // Reading a row: male_08 has skin 0 (fair), hair 4 (grey), backdrop 1 (mint), a quiff and
    // outfit 7 (navy). The two trailing values give him glasses and a beard. Flags left out are
    // false.
    return {
        MakeFace("male_01", false, 0, 1, 0, H::Short, 0, M::Smile),
        MakeFace("male_02", false, 2, 0, 1, H::Spiky, 1, M::Grin),
        MakeFace("male_03", false, 1, 2, 2, H::Quiff, 2, M::Smile, true),
        MakeFace("male_04", false, 3, 0, 3, H::Buzz, 3, M::Grin, false, true),
        MakeFace("male_05", false, 4, 1, 4, H::Curly, 4, M::Small),
        MakeFace("male_06", false, 5, 3, 6, H::Short, 6, M::Grin, false, false, false, true),
        MakeFace("male_07", false, 2, 0, 5, H::Cap, 1, M::Smile),
        MakeFace("male_08", false, 0, 4, 1, H::Quiff, 7, M::Smile, true, true),
        MakeFace("male_09", false, 3, 0, 2, H::Curly, 0, M::Grin),
        MakeFace("male_10", false, 1, 5, 3, H::Spiky, 2, M::Small),
        MakeFace("male_11", false, 4, 1, 0, H::Cap, 3, M::Grin, false, true),
        MakeFace("male_12", false, 5, 2, 4, H::Buzz, 5, M::Smile, true),
        MakeFace("female_01", true, 0, 2, 5, H::Long, 5, M::Smile, false, false, true),
        MakeFace("female_02", true, 2, 0, 0, H::Bun, 1, M::Grin),
        MakeFace("female_03", true, 1, 3, 1, H::Ponytail, 2, M::Smile, false, false, false, true),
        MakeFace("female_04", true, 3, 0, 2, H::CurlyLong, 3, M::Grin, false, false, true),
        MakeFace("female_05", true, 4, 1, 3, H::Bob, 4, M::Small, true),
        MakeFace("female_06", true, 5, 6, 6, H::Pigtails, 0, M::Grin),
        MakeFace("female_07", true, 1, 1, 4, H::Long, 6, M::Small, false, false, true),
        MakeFace("female_08", true, 3, 0, 5, H::Bun, 7, M::Smile, true),
        MakeFace("female_09", true, 0, 3, 6, H::Bob, 1, M::Grin, false, false, false, true),
        MakeFace("female_10", true, 2, 5, 0, H::Ponytail, 5, M::Smile, false, false, true),
        MakeFace("female_11", true, 4, 4, 2, H::CurlyLong, 4, M::Small, true),
        MakeFace("female_12", true, 5, 2, 3, H::Pigtails, 2, M::Grin),
    };
}

// ---------------------------------------------------------------------------------------------
// Computer players: robot heads

enum class BotEyes { Round, Visor, Cyclops };
enum class BotTop { Ball, Twin, Dome };
enum class BotMouth { Grille, Smile, Dots };
enum class BotHead { Square, Round, Wide };

struct Bot {
    // The id becomes part of the file name and must not repeat one used by a face or a mascot.
    std::string id;
    int backdrop;
    Outfit body;
    // The one accent colour of a robot, used for the lamp, the antennae, the eyes and the lit
    // parts of the mouth.
    uint32_t glow;
    BotEyes eyes;
    BotTop top;
    BotMouth mouth;
    BotHead head;
};

std::vector<Bot> Bots() {
    // Three metals that have no row in kOutfits. A body is held by value, so the rows can mix
    // these local ones with entries of the table.
    const Outfit steel{0xF1F4FA, 0xC9D1E4, 0x8E98B4, 0x4B5474};
    const Outfit gold{0xFFF1A6, 0xFFC928, 0xD98A00, 0xA35F00};
    const Outfit mint{0xC9F7D8, 0x7FDCA0, 0x3FB36C, 0x1B5E14};
    return {
        {"bot_01", 0, steel, 0x5AD8F0, BotEyes::Round, BotTop::Ball, BotMouth::Grille, BotHead::Square},
        {"bot_02", 5, kOutfits[0], 0xFFE46E, BotEyes::Visor, BotTop::Twin, BotMouth::Smile, BotHead::Round},
        {"bot_03", 1, kOutfits[1], 0x8EE860, BotEyes::Cyclops, BotTop::Dome, BotMouth::Dots, BotHead::Wide},
        {"bot_04", 4, gold, 0xF0483A, BotEyes::Round, BotTop::Twin, BotMouth::Smile, BotHead::Square},
        {"bot_05", 3, kOutfits[2], 0xFFFFFF, BotEyes::Visor, BotTop::Ball, BotMouth::Grille, BotHead::Wide},
        {"bot_06", 6, kOutfits[4], 0x7FFFD4, BotEyes::Round, BotTop::Dome, BotMouth::Dots, BotHead::Round},
        {"bot_07", 2, steel, 0xFF7AD9, BotEyes::Cyclops, BotTop::Ball, BotMouth::Smile, BotHead::Square},
        {"bot_08", 0, kOutfits[3], 0x5AD8F0, BotEyes::Visor, BotTop::Dome, BotMouth::Grille, BotHead::Round},
        {"bot_09", 5, kOutfits[6], 0xFFE46E, BotEyes::Round, BotTop::Ball, BotMouth::Dots, BotHead::Wide},
        {"bot_10", 1, kOutfits[5], 0xFFFFFF, BotEyes::Cyclops, BotTop::Twin, BotMouth::Grille,
         BotHead::Round},
        {"bot_11", 4, mint, 0xF0483A, BotEyes::Visor, BotTop::Ball, BotMouth::Smile, BotHead::Square},
        {"bot_12", 3, kOutfits[7], 0x8EE860, BotEyes::Round, BotTop::Twin, BotMouth::Grille, BotHead::Wide},
    };
}

// Backdrop, shoulders, neck and antennae come before the head, and the eyes and mouth come after
// it. The head's size depends on its kind, so everything placed on it is derived from x, y, w and
// h instead of fixed numbers.
std::string BotSvg(const Bot& r) {
    const Backdrop& b = kBackdrops[r.backdrop];
    Svg s(200, 200, "computer player avatar " + r.id + ": a friendly robot");
    s.Radial("bg", "50%", "38%", "65%", {{0, Hex(b.light)}, {0.7, Hex(b.mid)}, {1, Hex(b.dark)}});
    s.Vertical("metal", {{0, Hex(r.body.light)}, {0.55, Hex(r.body.base)}, {1, Hex(r.body.dark)}});
    // White in the middle, the full colour at 45% and a darkened rim make a flat shape look like a
    // lit lamp. The rim is the glow colour moved 45% towards 0x1E2150.
    s.Radial("glow", "40%", "35%", "65%",
             {{0, "#FFFFFF"}, {0.45, Hex(r.glow)}, {1, Hex(Mix(r.glow, 0x1E2150, 0.45))}});
    s.Vertical("screen", {{0, "#3A3F72"}, {1, "#15173A"}});
    const std::string line = Hex(r.body.line);
    const std::string stroke = " stroke=\"" + line + "\" stroke-width=\"4\" stroke-linejoin=\"round\"";
    s << "<circle cx=\"100\" cy=\"100\" r=\"96\" fill=\"url(#bg)\" stroke=\"" + Hex(b.line) +
             "\" stroke-width=\"4\"/>";
    s << "<circle cx=\"40\" cy=\"58\" r=\"9\" fill=\"#FFFFFF\" fill-opacity=\"0.3\"/>";
    s << "<circle cx=\"162\" cy=\"52\" r=\"5\" fill=\"#FFFFFF\" fill-opacity=\"0.3\"/>";
    // Shoulders and neck.
    s << "<path d=\"M21.1,154 C34,136 62,130 100,130 C138,130 166,136 178.9,154 A94,94 0 0 1 21.1,154 Z\" "
         "fill=\"url(#metal)\"" +
             stroke + "/>";
    s << "<circle cx=\"100\" cy=\"160\" r=\"9\" fill=\"url(#glow)\"" + stroke + "/>";
    s << "<rect x=\"86\" y=\"116\" width=\"28\" height=\"20\" rx=\"4\" fill=\"" + Hex(r.body.dark) + "\"" +
             stroke + "/>";
    s << "<path d=\"M88,124 L112,124 M88,130 L112,130\" stroke=\"" + line + "\" stroke-width=\"2.5\"/>";
    // Antennae.
    switch (r.top) {
    // The antennae are painted before the head, which then hides or meets their lower ends at y =
    // 48 to 50.
    case BotTop::Ball:
        s << "<path d=\"M100,48 L100,28\" stroke=\"" + line +
                 "\" stroke-width=\"5\" stroke-linecap=\"round\"/>";
        s << "<circle cx=\"100\" cy=\"24\" r=\"8\" fill=\"url(#glow)\"" + stroke + "/>";
        break;
    case BotTop::Twin:
        s << "<path d=\"M80,50 L70,28 M120,50 L130,28\" stroke=\"" + line +
                 "\" stroke-width=\"5\" stroke-linecap=\"round\"/>";
        s << "<circle cx=\"69\" cy=\"26\" r=\"7\" fill=\"url(#glow)\"" + stroke + "/>";
        s << "<circle cx=\"131\" cy=\"26\" r=\"7\" fill=\"url(#glow)\"" + stroke + "/>";
        break;
    case BotTop::Dome:
        s << "<path d=\"M82,50 C82,30 118,30 118,50 Z\" fill=\"url(#glow)\"" + stroke + "/>";
        s << "<path d=\"M90,42 C92,36 98,34 102,34\" fill=\"none\" stroke=\"#FFFFFF\" stroke-opacity=\"0.8\" "
             "stroke-width=\"3\" stroke-linecap=\"round\"/>";
        break;
    }
    // Head with ear bolts.
    double x = 54, w = 92, y = 46, h = 74, rx = 22;
    // The default head is a box from x = 54 to 146 and y = 46 to 120. The round one keeps that box
    // and raises the corner radius to 37, half of its height, which turns the sides into half
    // circles. The wide one has its own box, 44 to 156. Both boxes are centred on x = 100, which
    // the fixed eye and mouth positions rely on.
    if (r.head == BotHead::Round) rx = 37;
    if (r.head == BotHead::Wide) {
        x = 44;
        w = 112;
        y = 52;
        h = 66;
        rx = 18;
    }
    // The two ear bolts are one bar behind the head, 10 units longer on each side and centred on
    // its height. For the default head it starts at y = 46 + 37 - 12 = 71. The head covers the
    // middle, so only the ends show.
    s << "<rect x=\"" + N(x - 10) + "\" y=\"" + N(y + h / 2 - 12) + "\" width=\"" + N(w + 20) +
             "\" height=\"24\" rx=\"8\" fill=\"" + Hex(r.body.dark) + "\"" + stroke + "/>";
    s << "<rect x=\"" + N(x) + "\" y=\"" + N(y) + "\" width=\"" + N(w) + "\" height=\"" + N(h) + "\" rx=\"" +
             N(rx) + "\" fill=\"url(#metal)\"" + stroke + "/>";
    s << "<path d=\"M" + N(x + 14) + "," + N(y + 10) + " C" + N(x + 30) + "," + N(y + 5) + " " + N(x + 50) +
             "," + N(y + 5) + " " + N(x + 60) + "," + N(y + 7) +
             "\" fill=\"none\" stroke=\"#FFFFFF\" stroke-opacity=\"0.7\" stroke-width=\"4\" "
             "stroke-linecap=\"round\"/>";
    // The eye line lies at 42% of the head's height: about 77.1 for the default box and 79.7 for
    // the wide one.
    const double cy = y + h * 0.42;
    switch (r.eyes) {
    case BotEyes::Round:
        // The dark screen widens with the head, while the two eyes stay 17 units either side of
        // the middle on each kind of head.
        s << "<rect x=\"" + N(x + 12) + "\" y=\"" + N(cy - 17) + "\" width=\"" + N(w - 24) +
                 "\" height=\"34\" rx=\"17\" fill=\"url(#screen)\"" + stroke + "/>";
        s << "<circle cx=\"" + N(100 - 17) + "\" cy=\"" + N(cy) + "\" r=\"10\" fill=\"url(#glow)\"/>";
        s << "<circle cx=\"" + N(100 + 17) + "\" cy=\"" + N(cy) + "\" r=\"10\" fill=\"url(#glow)\"/>";
        break;
    case BotEyes::Visor:
        s << "<rect x=\"" + N(x + 10) + "\" y=\"" + N(cy - 12) + "\" width=\"" + N(w - 20) +
                 "\" height=\"24\" rx=\"12\" fill=\"url(#screen)\"" + stroke + "/>";
        s << "<rect x=\"" + N(x + 20) + "\" y=\"" + N(cy - 5) + "\" width=\"" + N(w - 40) +
                 "\" height=\"10\" rx=\"5\" fill=\"url(#glow)\"/>";
        break;
    case BotEyes::Cyclops:
        s << "<circle cx=\"100\" cy=\"" + N(cy) + "\" r=\"20\" fill=\"url(#screen)\"" + stroke + "/>";
        s << "<circle cx=\"100\" cy=\"" + N(cy) + "\" r=\"12\" fill=\"url(#glow)\"/>";
        s << "<circle cx=\"95\" cy=\"" + N(cy - 5) + "\" r=\"3.5\" fill=\"#FFFFFF\"/>";
        break;
    }
    // The mouth line lies at 80% of the head's height, about 105 for both boxes, which leaves room
    // below the eyes.
    const double my = y + h * 0.8;
    switch (r.mouth) {
    case BotMouth::Grille:
        s << "<rect x=\"82\" y=\"" + N(my - 7) +
                 "\" width=\"36\" height=\"14\" rx=\"5\" fill=\"url(#screen)\"" + stroke + "/>";
        s << "<path d=\"M91," + N(my - 5) + " L91," + N(my + 5) + " M100," + N(my - 5) + " L100," +
                 N(my + 5) + " M109," + N(my - 5) + " L109," + N(my + 5) + "\" stroke=\"" + Hex(r.glow) +
                 "\" stroke-width=\"3\" stroke-linecap=\"round\"/>";
        break;
    case BotMouth::Smile:
        // The same curve is drawn twice, first 7 units wide in the outline colour and then 3 wide
        // in the glow colour. This gives a bright smile with a border of 2 units; the two paths
        // must stay identical.
        s << "<path d=\"M84," + N(my - 5) + " C92," + N(my + 6) + " 108," + N(my + 6) + " 116," + N(my - 5) +
                 "\" fill=\"none\" stroke=\"" + line + "\" stroke-width=\"7\" stroke-linecap=\"round\"/>";
        s << "<path d=\"M84," + N(my - 5) + " C92," + N(my + 6) + " 108," + N(my + 6) + " 116," + N(my - 5) +
                 "\" fill=\"none\" stroke=\"" + Hex(r.glow) +
                 "\" stroke-width=\"3\" stroke-linecap=\"round\"/>";
        break;
    case BotMouth::Dots:
        // Four dots at x = 85, 95, 105 and 115, centred on 100.
        for (int i = 0; i < 4; ++i)
            s << "<circle cx=\"" + N(85 + i * 10) + "\" cy=\"" + N(my) +
                     "\" r=\"3.5\" fill=\"url(#glow)\" stroke=\"" + line + "\" stroke-width=\"1.5\"/>";
        break;
    }
    return s.Text();
}

// ---------------------------------------------------------------------------------------------
// Mascots: friendly animal heads in a shirt (avatars of the Other kind)

enum class Ears { Pointy, Round, Long };

struct Mascot {
    // The id goes into the file name and the picture's comment, the kind into the comment only.
    std::string id, kind;
    // Positions in kBackdrops and kOutfits, used without a range check.
    int backdrop, outfit;
    Outfit fur;
    uint32_t inner;  // ear insides
    uint32_t muzzle; // the snout, or the white lower face of a fox
    uint32_t nose;
    Ears ears;
    // This also makes round ears solid dark and gives the eyes a white outline.
    bool patches; // dark patches round the eyes (panda)
    bool whiskers;
    bool mask;            // a white lower face from cheek to cheek instead of a snout (fox)
    // The default lets a row leave this last value out, as those without stripes do.
    bool stripes = false; // tabby marks on the forehead
};

// Rows are filled by position, and the flags at the end are bare true and false. The cat's false,
// true, false, true means no patches, whiskers, no mask, stripes. A new flag should go after the
// existing ones so that these rows keep their meaning.
std::vector<Mascot> Mascots() {
    return {
        {"other_01",
         "cat",
         6,
         5,
         {0xF1F3FA, 0xC4C9DA, 0x9399B2, 0x4B5474},
         0xFFC2D6,
         0xFFFFFF,
         0xF25A9E,
         Ears::Pointy,
         false,
         true,
         false,
         true},
        {"other_02",
         "panda",
         1,
         2,
         {0xFFFFFF, 0xF1F3FA, 0xC9CFE6, 0x3A3D5C},
         0xFFFFFF,
         0xFFFFFF,
         0x2B2D5B,
         Ears::Round,
         true,
         false,
         false},
        {"other_03",
         "fox",
         0,
         6,
         {0xFFB27A, 0xF07A3A, 0xC4531C, 0x7A2E0C},
         0xFFF6EE,
         0xFFF6EE,
         0x2B2D5B,
         Ears::Pointy,
         false,
         false,
         true},
        {"other_04",
         "bear",
         4,
         1,
         {0xC99872, 0x9C6B45, 0x7A4E2E, 0x4A2C14},
         0xE8C9A6,
         0xF0DCC4,
         0x2B2D5B,
         Ears::Round,
         false,
         false,
         false},
        {"other_05",
         "bunny",
         3,
         0,
         {0xFFFFFF, 0xEDE8F5, 0xC8BEDD, 0x6E6488},
         0xFFC2D6,
         0xFFFFFF,
         0xF25A9E,
         Ears::Long,
         false,
         true,
         false},
    };
}

// Follows the layering of AvatarSvg, with fur in place of skin: the ears go behind the head, the
// markings on it, and the eyes and nose over the markings. Paired shapes are mirrored about x =
// 100 here as well.
std::string MascotSvg(const Mascot& m) {
    const Backdrop& b = kBackdrops[m.backdrop];
    const Outfit& o = kOutfits[m.outfit];
    Svg s(200, 200, "avatar " + m.id + ": a friendly " + m.kind);
    s.Radial("bg", "50%", "38%", "65%", {{0, Hex(b.light)}, {0.7, Hex(b.mid)}, {1, Hex(b.dark)}});
    s.Radial("fur", "42%", "35%", "70%",
             {{0, Hex(m.fur.light)}, {0.7, Hex(m.fur.base)}, {1, Hex(m.fur.dark)}});
    s.Vertical("shirt", {{0, Hex(o.light)}, {0.5, Hex(o.base)}, {1, Hex(o.dark)}});
    const std::string line = Hex(m.fur.line);
    const std::string stroke = " stroke=\"" + line + "\" stroke-width=\"4\" stroke-linejoin=\"round\"";
    const std::string inner = Hex(m.inner);
    const std::string dark = Hex(m.patches ? 0x3A3D5C : m.fur.dark);

    s << "<circle cx=\"100\" cy=\"100\" r=\"96\" fill=\"url(#bg)\" stroke=\"" + Hex(b.line) +
             "\" stroke-width=\"4\"/>";
    s << "<circle cx=\"38\" cy=\"56\" r=\"10\" fill=\"#FFFFFF\" fill-opacity=\"0.3\"/>";
    s << "<circle cx=\"160\" cy=\"48\" r=\"6\" fill=\"#FFFFFF\" fill-opacity=\"0.3\"/>";

    // Shoulders in a shirt, and the neck.
    s << "<path d=\"M21.1,154 C34,134 62,126 100,126 C138,126 166,134 178.9,154 A94,94 0 0 1 21.1,154 Z\" "
         "fill=\"url(#shirt)\" stroke=\"" +
             Hex(o.line) + "\" stroke-width=\"4\" stroke-linejoin=\"round\"/>";
    s << "<path d=\"M84,126 L100,146 L116,126 Z\" fill=\"#FFFFFF\" stroke=\"" + Hex(o.line) +
             "\" stroke-width=\"3\" stroke-linejoin=\"round\"/>";
    s << "<rect x=\"86\" y=\"108\" width=\"28\" height=\"26\" rx=\"10\" fill=\"" + Hex(m.fur.dark) + "\"" +
             stroke + "/>";

    // Ears behind the head.
    switch (m.ears) {
    // Each ear is a fur shape with a smaller coloured one inside. Their lower ends reach into the
    // head's ellipse, which is painted next and hides them.
    case Ears::Pointy:
        s << "<path d=\"M58,74 L54,28 L92,52 Z\" fill=\"url(#fur)\"" + stroke + "/>";
        s << "<path d=\"M142,74 L146,28 L108,52 Z\" fill=\"url(#fur)\"" + stroke + "/>";
        s << "<path d=\"M63,62 L61,40 L80,52 Z\" fill=\"" + inner + "\"/>";
        s << "<path d=\"M137,62 L139,40 L120,52 Z\" fill=\"" + inner + "\"/>";
        break;
    case Ears::Round:
        // With patches the ear is one solid dark disc and the inner disc is skipped; otherwise the
        // ear takes the fur gradient.
        s << "<circle cx=\"62\" cy=\"52\" r=\"17\" fill=\"" + (m.patches ? dark : "url(#fur)") + "\"" +
                 stroke + "/>";
        s << "<circle cx=\"138\" cy=\"52\" r=\"17\" fill=\"" + (m.patches ? dark : "url(#fur)") + "\"" +
                 stroke + "/>";
        if (!m.patches) {
            s << "<circle cx=\"62\" cy=\"53\" r=\"8\" fill=\"" + inner + "\"/>";
            s << "<circle cx=\"138\" cy=\"53\" r=\"8\" fill=\"" + inner + "\"/>";
        }
        break;
    case Ears::Long:
        s << "<path d=\"M70,62 C56,40 58,8 74,8 C90,8 92,40 86,58 Z\" fill=\"url(#fur)\"" + stroke + "/>";
        s << "<path d=\"M130,62 C144,40 142,8 126,8 C110,8 108,40 114,58 Z\" fill=\"url(#fur)\"" + stroke +
                 "/>";
        s << "<path d=\"M74,52 C66,38 68,18 74,18 C80,18 82,38 80,50 Z\" fill=\"" + inner + "\"/>";
        s << "<path d=\"M126,52 C134,38 132,18 126,18 C120,18 118,38 120,50 Z\" fill=\"" + inner + "\"/>";
        break;
    }

    // Head.
    s << "<ellipse cx=\"100\" cy=\"86\" rx=\"44\" ry=\"40\" fill=\"url(#fur)\"" + stroke + "/>";
    s << "<path d=\"M76,56 C86,50 100,48 112,50\" fill=\"none\" stroke=\"#FFFFFF\" stroke-opacity=\"0.45\" "
         "stroke-width=\"4\" stroke-linecap=\"round\"/>";
    if (m.stripes)
        s << "<path d=\"M100,50 L100,64 M88,52 L91,63 M112,52 L109,63\" fill=\"none\" stroke=\"" +
                 Hex(m.fur.dark) + "\" stroke-width=\"4.5\" stroke-linecap=\"round\"/>";
    // The mask stands in for the snout, which is skipped further down. Its upper corners at x = 57
    // and 143 lie just inside the edge of the head at that height. Nose and mouth keep the same
    // position in both cases.
    if (m.mask)
        s << "<path d=\"M57,92 C62,112 82,125 100,125 C118,125 138,112 143,92 C132,101 114,102 100,94 "
             "C86,102 68,101 57,92 Z\" fill=\"" +
                 Hex(m.muzzle) + "\" stroke=\"" + line + "\" stroke-width=\"3\" stroke-linejoin=\"round\"/>";
    if (m.patches) {
        // The patches have the same centres as the eyes, (84, 88) and (116, 88), and are turned by
        // equal angles in opposite directions. They must precede the eyes or they would cover
        // them.
        s << "<ellipse cx=\"84\" cy=\"88\" rx=\"12\" ry=\"15\" transform=\"rotate(25 84 88)\" fill=\"" +
                 dark + "\"/>";
        s << "<ellipse cx=\"116\" cy=\"88\" rx=\"12\" ry=\"15\" transform=\"rotate(-25 116 88)\" fill=\"" +
                 dark + "\"/>";
    }
    // Snout.
    if (!m.mask)
        s << "<ellipse cx=\"100\" cy=\"106\" rx=\"21\" ry=\"15\" fill=\"" + Hex(m.muzzle) + "\" stroke=\"" +
                 line + "\" stroke-width=\"3\"/>";

    // Eyes, nose and mouth.
    s << "<ellipse cx=\"84\" cy=\"88\" rx=\"5.5\" ry=\"6.5\" fill=\"#2B2D5B\"" +
             std::string(m.patches ? " stroke=\"#FFFFFF\" stroke-width=\"2\"" : "") + "/>";
    // The dark pupil would hardly stand out on a dark patch, so eyes on patches get a white
    // outline.
    s << "<ellipse cx=\"116\" cy=\"88\" rx=\"5.5\" ry=\"6.5\" fill=\"#2B2D5B\"" +
             std::string(m.patches ? " stroke=\"#FFFFFF\" stroke-width=\"2\"" : "") + "/>";
    s << "<circle cx=\"86\" cy=\"85.5\" r=\"2\" fill=\"#FFFFFF\"/>";
    s << "<circle cx=\"118\" cy=\"85.5\" r=\"2\" fill=\"#FFFFFF\"/>";
    s << "<ellipse cx=\"72\" cy=\"102\" rx=\"7\" ry=\"4.5\" fill=\"#FF7A8A\" fill-opacity=\"0.45\"/>";
    s << "<ellipse cx=\"128\" cy=\"102\" rx=\"7\" ry=\"4.5\" fill=\"#FF7A8A\" fill-opacity=\"0.45\"/>";
    s << "<path d=\"M93,99 C93,95 107,95 107,99 C107,103 102,105 100,105 C98,105 93,103 93,99 Z\" fill=\"" +
             Hex(m.nose) + "\"/>";
    s << "<circle cx=\"97\" cy=\"98\" r=\"1.6\" fill=\"#FFFFFF\" fill-opacity=\"0.8\"/>";
    s << "<path d=\"M100,105 L100,110 M90,110 C94,115 98,114 100,110 C102,114 106,115 110,110\" "
         "fill=\"none\" "
         "stroke=\"#2B2D5B\" stroke-width=\"2.5\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>";
    // The whiskers start on the snout and end just inside the sides of the head. They come last so
    // that they cross the snout's outline.
    if (m.whiskers)
        s << "<path d=\"M78,104 L58,100 M78,110 L58,112 M122,104 L142,100 M122,110 L142,112\" fill=\"none\" "
             "stroke=\"" +
                 line + "\" stroke-width=\"2\" stroke-linecap=\"round\" stroke-opacity=\"0.7\"/>";
    return s.Text();
}

// ---------------------------------------------------------------------------------------------
// Pawn holders, battle badges and battle icons per colour

std::string HolderSvg(PawnColor c) {
    // The plate gets its thickness from three discs of equal size at y = 66, 62 and 58: a faint
    // shadow, a dark edge and the coloured top. Each covers all but a thin crescent of the one
    // before it.
    const Shade k = PawnShade(c);
    Svg s(120, 120, std::string("pawn holder, ") + ColorName(c));
    s.Vertical("plate", {{0, Hex(k.light)}, {0.55, Hex(k.base)}, {1, Hex(k.dark)}});
    // The hollow is the pawn's light tone mixed with white, 60% at its centre and 15% at its rim,
    // so it keeps a hint of the colour.
    s.Radial("hollow", "50%", "35%", "70%",
             {{0, Hex(Mix(k.light, 0xFFFFFF, 0.6))}, {1, Hex(Mix(k.light, 0xFFFFFF, 0.15))}});
    s << "<circle cx=\"60\" cy=\"66\" r=\"52\" fill=\"#000000\" fill-opacity=\"0.2\"/>";
    s << "<circle cx=\"60\" cy=\"62\" r=\"52\" fill=\"" + Hex(k.dark) + "\"/>";
    s << "<circle cx=\"60\" cy=\"58\" r=\"52\" fill=\"url(#plate)\" stroke=\"" + Hex(k.line) +
             "\" stroke-width=\"4\"/>";
    s << "<circle cx=\"60\" cy=\"58\" r=\"34\" fill=\"url(#hollow)\" stroke=\"" + Hex(k.dark) +
             "\" stroke-width=\"4\"/>";
    s << "<path d=\"M22,44 C28,26 44,14 60,12\" fill=\"none\" stroke=\"#FFFFFF\" stroke-opacity=\"0.6\" "
         "stroke-width=\"5\" stroke-linecap=\"round\"/>";
    return s.Text();
}

std::string BadgeSvg(PawnColor c) {
    const Shade k = PawnShade(c);
    Svg s(96, 96, std::string("battle badge, ") + ColorName(c));
    s.Vertical("shield", {{0, Hex(k.light)}, {0.55, Hex(k.base)}, {1, Hex(k.dark)}});
    const std::string shield = "M48,6 L84,18 C84,52 72,76 48,90 C24,76 12,52 12,18 Z";
    // The outer shield is filled and outlined first. The pale inner line repeats its form a few
    // units further in, and the colour mark is added on top of both.
    s << "<path d=\"" + shield + "\" fill=\"url(#shield)\" stroke=\"" + Hex(k.line) +
             "\" stroke-width=\"4\" stroke-linejoin=\"round\"/>";
    s << "<path d=\"M48,14 L76,23 C76,50 66,70 48,82 C30,70 20,50 20,23 Z\" fill=\"none\" stroke=\"#FFFFFF\" "
         "stroke-opacity=\"0.5\" stroke-width=\"3\" stroke-linejoin=\"round\"/>";
    s << Mark(c, 48, 46, 26, k.line);
    return s.Text();
}

std::string BattleIconSvg(PawnColor c) {
    const Shade k = PawnShade(c);
    Svg s(96, 96, std::string("battle icon, crossed swords on ") + ColorName(c));
    s.Radial("disc", "38%", "32%", "72%", {{0, Hex(k.light)}, {0.5, Hex(k.base)}, {1, Hex(k.dark)}});
    s.Vertical("blade", {{0, "#FFFFFF"}, {1, "#C9CFE6"}});
    s << "<circle cx=\"48\" cy=\"48\" r=\"42\" fill=\"url(#disc)\" stroke=\"" + Hex(k.line) +
             "\" stroke-width=\"4\"/>";
    // The same sword is drawn twice. The second time it is mirrored by x -> 96 - x, which moves
    // the point at (24, 20) to (72, 20), so the two cross in the middle. The mirrored one lies on
    // top.
    for (int side = 0; side < 2; ++side) {
        const std::string t = side ? " transform=\"translate(96 0) scale(-1 1)\"" : "";
        s << "<g" + t +
                 ">\n    <path d=\"M24,20 L30,18 L68,62 L62,68 Z\" fill=\"url(#blade)\" stroke=\"#2B2D5B\" "
                 "stroke-width=\"3\" stroke-linejoin=\"round\"/>\n"
                 "    <path d=\"M56,66 L66,56 M60,70 L70,60\" stroke=\"#2B2D5B\" stroke-width=\"5\" "
                 "stroke-linecap=\"round\"/>\n"
                 "    <path d=\"M57,65 L67,55\" stroke=\"#FFC928\" stroke-width=\"3\" "
                 "stroke-linecap=\"round\"/>\n"
                 "    <circle cx=\"71\" cy=\"71\" r=\"5\" fill=\"#FFC928\" stroke=\"#A35F00\" "
                 "stroke-width=\"2\"/>\n  </g>";
    }
    return s.Text();
}

// ---------------------------------------------------------------------------------------------
// Board skins

engine::Color C(uint32_t rgb) {
    return engine::Color::Hex(rgb);
}

// The palette arrives by value, so the caller's normal palette stays as it was. Only the frame and
// the face change; yards, cells and the players' colours are the same in both versions.
BoardPalette Battle(BoardPalette p, uint32_t frameLight, uint32_t frameDark, uint32_t face) {
    p.frameLight = C(frameLight);
    p.frameDark = C(frameDark);
    p.face = C(face);
    return p;
}

// These words are part of the board file names, so they must stay distinct for the types that
// AllFiles draws.
std::string BoardKindName(BoardType t) {
    switch (t) {
    case BoardType::FOUR_PLAYER:
        return "four";
    case BoardType::FIVE_PLAYER:
        return "five";
    case BoardType::SIX_PLAYER:
        return "six";
    case BoardType::MINI:
        return "mini";
    default:
        return "none";
    }
}

} // namespace

// Each skin starts from the default palette and overrides only what it needs, so a colour not set
// here follows the default. The ocean skin, for example, keeps the default cell colour.
std::vector<BoardSkin> BoardSkins() {
    std::vector<BoardSkin> skins;
    BoardPalette classic = BoardPalette::Default();
    skins.push_back({"classic", classic, Battle(classic, 0xC0392B, 0x5E1410, 0xF6E6DE)});

    BoardPalette ocean = BoardPalette::Default();
    ocean.face = C(0xDDF3F7);
    ocean.yardInner = C(0xF4FDFF);
    ocean.cellLine = C(0x5E9DB0);
    ocean.star = C(0x9CCFDD);
    ocean.frameLight = C(0x2FB5C8);
    ocean.frameDark = C(0x0E5A78);
    // The battle version copies the palette as it stands at this point, so all the overrides have
    // to be made before it.
    skins.push_back({"ocean", ocean, Battle(ocean, 0x1E6FA0, 0x0B2A4A, 0xCFE6F0)});

    BoardPalette night = BoardPalette::Default();
    night.face = C(0x2A2F5E);
    night.yardInner = C(0x3C4278);
    night.cell = C(0xECEEFF);
    night.cellLine = C(0x4B5288);
    night.star = C(0xA9B0E8);
    night.frameLight = C(0x6F63F0);
    night.frameDark = C(0x1E2150);
    skins.push_back({"night", night, Battle(night, 0xB5231E, 0x2A0A10, 0x3A2446)});
    return skins;
}

// AllFiles names its boards with this function, so a caller that uses it gets the same path. The
// ocean skin on the mini board in battle is art/items/board_ocean_mini_battle.svg. The skin id is
// not checked against the list of skins.
std::string BoardFile(const std::string& skin, BoardType boardType, bool battle) {
    return "art/items/board_" + skin + "_" + BoardKindName(boardType) + (battle ? "_battle" : "") + ".svg";
}

// Builds everything anew on each call and returns it by value. The fixed part is 24 boards, 8 dice
// pictures, 6 frames and 41 avatars, 79 in all. Each pawn colour adds 6 more: three pawns, a
// holder, a badge and a battle icon.
std::vector<File> AllFiles() {
    std::vector<File> files;
    for (const BoardSkin& skin : BoardSkins())
        for (BoardType t :
             {BoardType::FOUR_PLAYER, BoardType::FIVE_PLAYER, BoardType::SIX_PLAYER, BoardType::MINI}) {
            files.push_back({BoardFile(skin.id, t, false), BoardGeometry::ToSvg(t, skin.normal)});
            files.push_back({BoardFile(skin.id, t, true), BoardGeometry::ToSvg(t, skin.battle)});
        }
    for (PawnStyle style : {PawnStyle::Gem, PawnStyle::Crown, PawnStyle::Orb})
        for (PawnColor c : kAllPawnColors)
            files.push_back({fmt::format("art/items/pawn_{}_{}.svg", PawnStyleName(style), ColorName(c)),
                             PawnSvg(style, c)});
    for (const DiceSkin& skin : DiceSkins()) {
        files.push_back({"art/items/dice_" + skin.id + ".svg", DiceIdle(skin)});
        files.push_back({"art/items/dice_" + skin.id + "_map.svg", DiceMap(skin)});
    }
    // The name given here is used for both the file name and the title inside the picture. A new
    // frame style needs a pair here besides its case in FrameSvg, or it is never drawn.
    const std::pair<FrameStyle, const char*> frames[] = {
        {FrameStyle::Gold, "gold"},   {FrameStyle::Silver, "silver"}, {FrameStyle::Leaf, "leaf"},
        {FrameStyle::Flame, "flame"}, {FrameStyle::Ice, "ice"},       {FrameStyle::Royal, "royal"}};
    for (const auto& [style, name] : frames)
        files.push_back({std::string("art/items/frame_") + name + ".svg", FrameSvg(style, name)});
    for (const Face& f : Faces())
        files.push_back({"art/items/avatar_" + f.id + ".svg", AvatarSvg(f)});
    for (const Bot& b : Bots())
        files.push_back({"art/items/avatar_" + b.id + ".svg", BotSvg(b)});
    for (const Mascot& m : Mascots())
        files.push_back({"art/items/avatar_" + m.id + ".svg", MascotSvg(m)});
    // ColorName has to give every colour in this list its own word. Two colours that both fell
    // back to "none" would produce the same paths twice.
    for (PawnColor c : kAllPawnColors) {
        files.push_back({std::string("art/items/holder_") + ColorName(c) + ".svg", HolderSvg(c)});
        files.push_back({std::string("art/items/badge_") + ColorName(c) + ".svg", BadgeSvg(c)});
        files.push_back({std::string("art/items/battle_") + ColorName(c) + ".svg", BattleIconSvg(c)});
    }
    return files;
}

} // namespace Kelvane::ItemArt
