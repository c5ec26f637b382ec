#pragma once
// Where everything on a board is: the shared track in board order, each colour's start point,
// home column and house slots, the stars, and the outlines a board picture is drawn from.
// One function lays out every board (four, five and six arms, and the small four-arm board), so
// the pictures and the points always agree.
//
// Units: one track cell is 1 x 1; the board's centre is at (0, 0); y points up.
//
// Shape: N arms (N = 4, 5, 6), each a strip 3 cells wide and armLength cells long (6; 4 on the
// mini board), stand on the sides of a regular N-gon centre whose sides are 3 cells long. The
// yards sit in the wedges between arms; the board's outline is the regular N-gon through the
// yards' outer corners (a 15 x 15 square on the four board, 11 x 11 on the mini board).
//
// Slots: slot k is the k-th colour of the layout's colour cycle (BoardDataHelper::ColorCycle).
// Slot k owns arm k (its home column runs up that arm's middle lane) and yard k (the wedge after
// arm k, clockwise). Arms and yards are numbered clockwise, and yard 0 lies at the layout's first
// seat place (bottom left on four-arm boards, bottom centre on five and six), so turning the
// picture by BoardDataHelper's angle brings the chosen colour's yard to the first seat place.
//
// Track: on every arm the pawns run out along the arm's outer lane on its counter-clockwise side,
// across the tip (the middle cell), and back along the outer lane on its clockwise side, then on
// to the next arm clockwise: 2 * armLength + 1 points per arm (13, or 9 on the mini board).
// Index 0 is slot 0's start point; slot k starts at k * pointsPerArm. A start point is the second
// cell of the inward lane (the first one a pawn reaches from its yard), so a path of
// lastPointIndex points from it ends on its own arm's tip and then turns into the home column.
//
// Home column: the middle lane below the tip (armLength - 1 cells, outermost first) plus the
// final point in the colour's triangle of the centre: armLength points (6, mini 4).
// Stars (safe points): every start point and the point starStep after it (8, mini 5).
#include "board/BoardPath.h"
#include "match/MatchTypes.h"
#include "platform/core/Math.h"

#include <array>
#include <string>
#include <vector>

namespace Kelvane::GamePlay {

// The colours of a board picture.
struct BoardPalette {
    struct ColorSet {
        engine::Color base, light, dark;
    };
    std::array<ColorSet, 6> colors; // by PawnColor value
    engine::Color cell;             // ordinary track cells
    engine::Color cellLine;         // lines between cells
    engine::Color star;             // star marks on ordinary cells
    engine::Color face;             // the board behind the cells
    engine::Color yardInner;        // the light area inside a yard that holds the slots
    engine::Color frameLight, frameDark;

    static BoardPalette Default();
    const ColorSet& Of(PawnColor color) const;
};

class BoardGeometry {
public:
    using Vec2 = engine::Vec2;
    using Quad = std::array<Vec2, 4>; // corners counter-clockwise

    struct ColorSlot {
        PawnColor color = PawnColor::NONE;
        int startIndex = 0;                   // the start point's index on the track
        float armAngle = 0;                   // degrees: direction from the centre to the tip of arm k
        std::vector<Vec2> homePoints;         // home column, outermost first; the last is the final point
        std::vector<Quad> homeCells;          // the cells of the home column (all but the final point)
        std::vector<Vec2> houseSlots;         // one per pawn; pawn k waits on slot k
        Quad arm{};                           // the arm's strip
        Quad yard{};                          // the yard (a square on four-arm boards, a kite otherwise)
        Vec2 yardCenter;                      // centre of the largest circle inside the yard
        float yardRadius = 0;                 // its radius
        std::array<Vec2, 3> centerTriangle{}; // this colour's piece of the centre (centre, two corners)
    };

    BoardType boardType = BoardType::NONE;
    int armCount = 0;     // N
    int armLength = 0;    // cells along an arm
    int pointsPerArm = 0; // track points per arm
    int homeLength = 0;   // home column points per colour, final point included
    int starStep = 0;     // the second star of a colour is this many points after its start
    int pawnSlots = 0;    // house slots per colour

    std::vector<Vec2> track;           // the shared track in board order (CommonPoints)
    std::vector<Quad> trackCells;      // the cell around each track point
    std::vector<PointType> trackTypes; // STAR or NONE per track point
    std::vector<int> starIndices;      // ascending
    std::vector<ColorSlot> slots;      // by slot (colour-cycle index)
    std::vector<Vec2> centerPolygon;   // the N-gon in the middle, counter-clockwise
    std::vector<Vec2> outline;         // the board's edge, counter-clockwise
    // Half the side of the square centred on (0, 0) that holds the outline; the board's turns
    // (multiples of 360 / N) map the outline onto itself, so the square holds it at every turn.
    float halfSize = 0;
    // The same for the whole picture written by ToSvg, frame included: the SVG is a square of
    // side 2 * pictureHalfSize board units centred on (0, 0).
    float pictureHalfSize = 0;

    bool empty() const { return track.empty(); }
    int lastPointIndex() const { return int(track.size()) - 1; }
    // Slot of a colour on this board, -1 when the board has no such colour.
    int SlotOf(PawnColor color) const;
    const ColorSlot* Slot(PawnColor color) const;

    // The colour's path as track and home-column indices (see BoardPath); empty for a colour the
    // board does not have. Its positions, in the same order.
    std::vector<PathStep> PathFor(PawnColor color, bool isBattleMode) const;
    std::vector<Vec2> PathPositions(PawnColor color, bool isBattleMode) const;

    // The geometry of a board kind, built once. NONE (or an unknown value) gives an empty geometry.
    static const BoardGeometry& Get(BoardType boardType);
    static BoardGeometry Build(BoardType boardType);

    // A finished board picture as SVG text: frame, yards with their slots, white track cells,
    // coloured start cells and home columns, stars, tip arrows and the centre triangles.
    // Empty text for an empty geometry.
    static std::string ToSvg(BoardType boardType, const BoardPalette& palette = BoardPalette::Default());
    // "board_four.svg", "board_five.svg", "board_six.svg", "board_mini.svg"; empty for NONE.
    static std::string SvgFileName(BoardType boardType);
};

} // namespace Kelvane::GamePlay
