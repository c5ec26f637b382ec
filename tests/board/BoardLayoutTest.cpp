/*
 * Checks the board's seat layouts, pawn paths, geometry and pictures against tables and rules
 * written out here. The layout tests compare whole seat lists, and the path tests compare step
 * lists. The geometry tests run over kBoards and measure distances and overlaps with small vector
 * helpers. One test ties the two halves together by turning the yards through the layout's angle,
 * and the last compares the generated SVG with the files on disk.
 */
#include "board/BoardDataHelper.h"
#include "board/BoardGeometry.h"
#include "board/BoardPath.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace Kelvane;
using namespace Kelvane::GamePlay;
using engine::Vec2;

namespace {

using PP = PlayerPosition;
using PC = PawnColor;
using PG = PlayerGroup;

// ---------------------------------------------------------------------------------------------
// Layout tables, written out as the seat tables of the game: chosen colour, the colours at the
// seat places in seat order, and the picture's angle.

struct LayoutRow {
    // seats[i] is the colour at entry i of the matching places list, so both lists must keep the
    // same order and length. The angle is in degrees.
    PC chosen;
    std::vector<PC> seats;
    float angle;
};

const std::vector<PP> kFourPlaces = {PP::BOTTOM_LEFT, PP::TOP_LEFT, PP::TOP_RIGHT, PP::BOTTOM_RIGHT};
// Each row is the RED row rotated to begin with the chosen colour, and the angle is 90 degrees for
// each place moved. YELLOW stands third in the RED row, two places on, which gives 180.
const std::vector<LayoutRow> kFourRows = {
    {PC::RED, {PC::RED, PC::BLUE, PC::YELLOW, PC::GREEN}, 0},
    {PC::BLUE, {PC::BLUE, PC::YELLOW, PC::GREEN, PC::RED}, 90},
    {PC::YELLOW, {PC::YELLOW, PC::GREEN, PC::RED, PC::BLUE}, 180},
    {PC::GREEN, {PC::GREEN, PC::RED, PC::BLUE, PC::YELLOW}, 270},
};
const std::vector<PP> kFivePlaces = {PP::BOTTOM_CENTER, PP::BOTTOM_LEFT, PP::TOP_LEFT, PP::TOP_RIGHT,
                                     PP::BOTTOM_RIGHT};
// The step is 72 degrees here, a fifth of a turn. BLUE is fifth in the RED row, so it has 4 x 72 =
// 288.
const std::vector<LayoutRow> kFiveRows = {
    {PC::RED, {PC::RED, PC::GREEN, PC::YELLOW, PC::PURPLE, PC::BLUE}, 0},
    {PC::BLUE, {PC::BLUE, PC::RED, PC::GREEN, PC::YELLOW, PC::PURPLE}, 288},
    {PC::YELLOW, {PC::YELLOW, PC::PURPLE, PC::BLUE, PC::RED, PC::GREEN}, 144},
    {PC::GREEN, {PC::GREEN, PC::YELLOW, PC::PURPLE, PC::BLUE, PC::RED}, 72},
    {PC::PURPLE, {PC::PURPLE, PC::BLUE, PC::RED, PC::GREEN, PC::YELLOW}, 216},
};
const std::vector<PP> kSixPlaces = {PP::BOTTOM_CENTER, PP::BOTTOM_LEFT, PP::TOP_LEFT,
                                    PP::TOP_CENTER,    PP::TOP_RIGHT,   PP::BOTTOM_RIGHT};
// Six seats turn by 60 degrees each: BLUE is four places after RED, hence 240.
const std::vector<LayoutRow> kSixRows = {
    {PC::RED, {PC::RED, PC::GREEN, PC::PINK, PC::YELLOW, PC::BLUE, PC::PURPLE}, 0},
    {PC::BLUE, {PC::BLUE, PC::PURPLE, PC::RED, PC::GREEN, PC::PINK, PC::YELLOW}, 240},
    {PC::YELLOW, {PC::YELLOW, PC::BLUE, PC::PURPLE, PC::RED, PC::GREEN, PC::PINK}, 180},
    {PC::GREEN, {PC::GREEN, PC::PINK, PC::YELLOW, PC::BLUE, PC::PURPLE, PC::RED}, 60},
    {PC::PURPLE, {PC::PURPLE, PC::RED, PC::GREEN, PC::PINK, PC::YELLOW, PC::BLUE}, 300},
    {PC::PINK, {PC::PINK, PC::YELLOW, PC::BLUE, PC::PURPLE, PC::RED, PC::GREEN}, 120},
};

// Team mates sit opposite each other, half the list apart. With six seats, entries 0 and 3 are
// TEAM_A, 1 and 4 are TEAM_B, and 2 and 5 are TEAM_C. Other seat counts have no teams.
PG TeamOf(PP place, size_t seats) {
    if (seats == 4) {
        if (place == PP::BOTTOM_LEFT || place == PP::TOP_RIGHT) return PG::TEAM_A;
        return PG::TEAM_B;
    }
    if (seats == 6) {
        if (place == PP::BOTTOM_CENTER || place == PP::TOP_CENTER) return PG::TEAM_A;
        if (place == PP::TOP_RIGHT || place == PP::BOTTOM_LEFT) return PG::TEAM_B;
        return PG::TEAM_C;
    }
    return PG::NONE;
}

// The expected seats for a layout row: which entries of the full list a seat count keeps.
std::vector<BoardData> Expected(const std::vector<PP>& places, const LayoutRow& row, int seats, bool isTeam) {
    // Two players take entries 0 and 2 so that they face each other, bottom left and top right.
    // Other counts keep the first seats in order, so three players leave the bottom right place
    // empty.
    std::vector<size_t> keep;
    if (places.size() == 4 && seats == 2)
        keep = {0, 2};
    else
        for (size_t i = 0; i < size_t(std::min<int>(seats, int(places.size()))); ++i)
            keep.push_back(i);
    std::vector<BoardData> out;
    for (size_t i : keep)
        out.emplace_back(places[i], row.seats[i], PG::NONE);
    // The groups are filled in a second pass because TeamOf needs the final number of seats. Two
    // or three players on the four-seat table therefore get NONE even when teams are asked for.
    for (auto& d : out)
        d.playerGroup = isTeam ? TeamOf(d.playerPosition, out.size()) : PG::NONE;
    return out;
}

std::string Describe(const std::vector<BoardData>& list) {
    std::string s;
    for (const auto& d : list)
        s += ToString(d.playerPosition) + ":" + ToString(d.pawnColor) + ":" + ToString(d.playerGroup) + " ";
    return s;
}

} // namespace

TEST(BoardLayoutTest, EverySeatCountColourAndTeamFlagFollowsTheTables) {
    struct Layout {
        const std::vector<PP>& places;
        const std::vector<LayoutRow>& rows;
        std::vector<int> seatCounts;
    };
    // The loops below cover 46 cases: 4 colours x 3 seat counts x 2 team flags make 24, and the
    // five and six seat tables add 10 and 12.
    const Layout layouts[] = {
        {kFourPlaces, kFourRows, {2, 3, 4}}, {kFivePlaces, kFiveRows, {5}}, {kSixPlaces, kSixRows, {6}}};
    for (const auto& layout : layouts)
        for (const auto& row : layout.rows)
            for (int seats : layout.seatCounts)
                for (bool isTeam : {false, true}) {
                    SCOPED_TRACE(::testing::Message()
                                 << seats << " seats, " << ToString(row.chosen) << (isTeam ? ", teams" : ""));
                    const auto result = BoardDataHelper::GetPlayerBoardData(seats, row.chosen, isTeam);
                    // ASSERT leaves the test at once on failure, which is needed because the next
                    // lines dereference the result.
                    ASSERT_TRUE(result.has_value());
                    EXPECT_EQ(result->BoardRotationZ, row.angle);
                    const auto expected = Expected(layout.places, row, seats, isTeam);
                    EXPECT_EQ(result->BoardDatas, expected)
                        << "got " << Describe(result->BoardDatas) << "\nwant " << Describe(expected);
                    EXPECT_EQ(result->BoardDatas.front().pawnColor,
                              row.chosen); // entry 0 is the local player
                }
}

TEST(BoardLayoutTest, NamedLayoutCases) {
    // In the GREEN row the entries are GREEN, RED, BLUE, YELLOW. Two seats keep entries 0 and 2,
    // so BLUE is the opponent at the top right.
    auto two = BoardDataHelper::GetPlayerBoardData(2, PC::GREEN, false);
    ASSERT_TRUE(two);
    EXPECT_EQ(two->BoardDatas,
              (std::vector<BoardData>{{PP::BOTTOM_LEFT, PC::GREEN}, {PP::TOP_RIGHT, PC::BLUE}}));
    EXPECT_EQ(two->BoardRotationZ, 270);

    auto four = BoardDataHelper::GetPlayerBoardData(4, PC::YELLOW, true);
    ASSERT_TRUE(four);
    for (const auto& d : four->BoardDatas) {
        // YELLOW sits at the bottom left and RED at the top right, so these two form TEAM_A. The
        // colours of a team follow from the seats and change with the chosen colour.
        const bool teamA = d.pawnColor == PC::YELLOW || d.pawnColor == PC::RED;
        EXPECT_EQ(d.playerGroup, teamA ? PG::TEAM_A : PG::TEAM_B) << ToString(d.pawnColor);
    }

    auto five = BoardDataHelper::GetPlayerBoardData(5, PC::BLUE, true);
    ASSERT_TRUE(five);
    // Five seats cannot be split into facing pairs, so the team flag changes nothing.
    EXPECT_EQ(five->BoardRotationZ, 288);
    for (const auto& d : five->BoardDatas)
        EXPECT_EQ(d.playerGroup, PG::NONE);

    // Teams asked for two or three seats give no teams.
    for (int seats : {2, 3}) {
        const auto layout = BoardDataHelper::GetPlayerBoardData(seats, PC::RED, true);
        ASSERT_TRUE(layout);
        for (const auto& d : layout->BoardDatas)
            EXPECT_EQ(d.playerGroup, PG::NONE);
    }
}

TEST(BoardLayoutTest, LayoutsRefuseWhatTheyCannotSeat) {
    EXPECT_FALSE(BoardDataHelper::GetPlayerBoardData(7, PC::RED, false));
    EXPECT_FALSE(BoardDataHelper::GetPlayerBoardData(-1, PC::RED, false));
    // A colour the layout does not have would leave the local player without a seat.
    EXPECT_FALSE(BoardDataHelper::GetPlayerBoardData(4, PC::PURPLE, false));
    // The colour is checked against the table of the seat count: PINK has a seat only with six
    // players, PURPLE with five or six.
    EXPECT_FALSE(BoardDataHelper::GetPlayerBoardData(2, PC::PINK, false));
    EXPECT_FALSE(BoardDataHelper::GetPlayerBoardData(5, PC::PINK, false));
    EXPECT_FALSE(BoardDataHelper::GetPlayerBoardData(6, PC::NONE, false));
    // The functions for a single table report a refusal with an empty list, where
    // GetPlayerBoardData returns no value.
    EXPECT_TRUE(BoardDataHelper::GetFourPlayerBoardData(4, PC::PINK).empty());
    EXPECT_TRUE(BoardDataHelper::GetFivePlayerBoardData(PC::PINK).empty());

    // Angles: 0 for RED and for a colour outside the table.
    for (PC c : {PC::RED, PC::PINK, PC::NONE})
        EXPECT_EQ(BoardDataHelper::GetFivePlayerBoardRotationZ(c), 0) << ToString(c);
    for (PC c : {PC::RED, PC::PURPLE, PC::PINK})
        EXPECT_EQ(BoardDataHelper::GetFourPlayerBoardRotationZ(c), 0);
    EXPECT_EQ(BoardDataHelper::GetSixPlayerBoardRotationZ(PC::NONE), 0);
}

// ---------------------------------------------------------------------------------------------
// Paths

namespace {
// Keeps the order of the steps, so a wrong wrap shows up as well as a wrong set of points.
std::vector<int> TrackPart(const std::vector<PathStep>& path) {
    std::vector<int> out;
    for (const auto& s : path)
        if (!s.home) out.push_back(s.index);
    return out;
}
int HomeCount(const std::vector<PathStep>& path) {
    int n = 0;
    for (const auto& s : path)
        n += s.home ? 1 : 0;
    return n;
}
// Range(0, 11) gives 12 numbers. A start above the end gives an empty list.
std::vector<int> Range(int from, int to) { // inclusive
    std::vector<int> r;
    for (int i = from; i <= to; ++i)
        r.push_back(i);
    return r;
}
} // namespace

TEST(BoardLayoutTest, PathsWrapAroundTheTrackAndEndHomeOrCloseTheLap) {
    // The track has 52 points, 0 to 51. A normal path uses n = 51 of them and leaves out the point
    // just before its start; a battle path uses all 52.
    const int n = 51; // lastPointIndex of the four board
    struct Case {
        int start;
        bool battle;
        std::vector<int> track;
        int home;
    };
    // Starting on the last point wraps at once: 51, then 0 to 49. Point 50 lies just before the
    // start, so only the battle version below adds it.
    std::vector<int> fromN = {n};
    for (int i : Range(0, n - 2))
        fromN.push_back(i);
    std::vector<int> fromNBattle = fromN;
    fromNBattle.push_back(n - 1);
    // 13 to 51 are 39 points and 0 to 11 are 12 more, 51 together. Point 12 is left out and the
    // pawn turns for home instead.
    std::vector<int> from13 = Range(13, n);
    for (int i : Range(0, 11))
        from13.push_back(i);
    std::vector<int> from1Battle = Range(1, n);
    from1Battle.push_back(0); // the point just before the start closes the lap

    const Case cases[] = {
        {n, false, fromN, 6},      {n, true, fromNBattle, 0}, {0, false, Range(0, n - 1), 6},
        {0, true, Range(0, n), 0}, {13, false, from13, 6},    {1, true, from1Battle, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "start " << c.start << (c.battle ? " battle" : ""));
        // The arguments are the number of track points, the last index, the start, the number of
        // home points and the battle flag. With six home points the lengths are 51 + 6 = 57
        // normally and 52 in battle.
        const auto path = BoardPath::Build(n + 1, n, c.start, 6, c.battle);
        EXPECT_EQ(TrackPart(path), c.track);
        EXPECT_EQ(HomeCount(path), c.home);
        EXPECT_EQ(int(path.size()), BoardPath::Length(n, 6, c.battle));
        // The home steps follow the n track steps, so home point 0 is at path[51] and home point 5
        // at path[56]. Battle cases have a home count of 0 and skip this loop.
        for (int h = 0; h < c.home; ++h)
            EXPECT_EQ(path[size_t(n + h)], (PathStep{true, h}));
    }
}

TEST(BoardLayoutTest, PathsNeverReadOutsideTheTrack) {
    // lastPointIndex past the track is cut back to it.
    const auto cut = BoardPath::Build(10, 20, 3, 2, true);
    // The last index 20 becomes 9, so the battle lap from 3 runs 3 to 9 and then 0 to 2, ten steps
    // in all.
    ASSERT_EQ(cut.size(), 10u);
    EXPECT_EQ(cut.back(), (PathStep{false, 2}));
    for (const auto& s : cut)
        EXPECT_LT(s.index, 10);
    // Start not on the track, no track, negative last index: no path.
    EXPECT_TRUE(BoardPath::Build(52, 51, 52, 6, false).empty());
    EXPECT_TRUE(BoardPath::Build(52, 51, -1, 6, false).empty());
    EXPECT_TRUE(BoardPath::Build(0, 0, 0, 6, false).empty());
    EXPECT_TRUE(BoardPath::Build(52, -1, 0, 6, false).empty());
    // A track of one point: the path is that point, then home (or the same point again).
    EXPECT_EQ(BoardPath::Build(1, 0, 0, 2, false), (std::vector<PathStep>{{true, 0}, {true, 1}}));
    // The same length rule holds with a last index of 0: a normal path has 0 track steps and just
    // its two home steps, while a battle path has 0 + 1 = 1 track step.
    EXPECT_EQ(BoardPath::Build(1, 0, 0, 2, true), (std::vector<PathStep>{{false, 0}}));
}

// ---------------------------------------------------------------------------------------------
// Geometry

namespace {

// The numbers a board must have. starStep is the distance along the track from a colour's start
// point to its second star.
struct BoardCase {
    BoardType type;
    int arms;
    int trackPoints;
    int homePoints;
    int starStep;
    int seatCount; // the layout whose colours and angles the board follows
};
// The larger boards have 13 track points per arm (52 / 4, 65 / 5, 78 / 6), the MINI board 9 (36 /
// 4). MINI has its own geometry but shares the colours and angles of the four-seat layout.
const BoardCase kBoards[] = {
    {BoardType::FOUR_PLAYER, 4, 52, 6, 8, 4},
    {BoardType::FIVE_PLAYER, 5, 65, 6, 8, 5},
    {BoardType::SIX_PLAYER, 6, 78, 6, 8, 6},
    {BoardType::MINI, 4, 36, 4, 5, 4},
};

float Dist(Vec2 a, Vec2 b) {
    return (a - b).Length();
}

// Positive degrees turn counter-clockwise with y pointing up: (1, 0) turned by 90 becomes (0, 1).
// The layout angles are checked with this same direction.
Vec2 Rotate(Vec2 v, float degrees) {
    const double a = degrees * 3.14159265358979323846 / 180.0;
    return {float(v.x * std::cos(a) - v.y * std::sin(a)), float(v.x * std::sin(a) + v.y * std::cos(a))};
}

// Positive when b lies to the left of the line from o to a. Divided by the length of that line, it
// is b's signed distance from it.
double Cross(Vec2 o, Vec2 a, Vec2 b) {
    return double(a.x - o.x) * (b.y - o.y) - double(a.y - o.y) * (b.x - o.x);
}

// Distance from p to the inside of a convex counter-clockwise polygon's edges (negative: outside).
double InsideBy(const std::vector<Vec2>& poly, Vec2 p) {
    // The smallest signed distance over the edges is the answer. In a square of side 2 the centre
    // gives 1, and a point 0.5 beyond the middle of an edge gives -0.5. The corners must run
    // counter-clockwise, or the signs flip.
    double best = 1e9;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        best = std::min(best, Cross(a, b, p) / Dist(a, b));
    }
    return best;
}

// Whether two convex polygons share more than a boundary (separating axis test).
bool Overlap(const std::vector<Vec2>& p, const std::vector<Vec2>& q) {
    // For convex shapes it is enough to try the directions at right angles to the edges of both
    // polygons. If the shadows are apart in one of them, the shapes are apart.
    for (const auto* poly : {&p, &q})
        for (size_t i = 0; i < poly->size(); ++i) {
            const Vec2 a = (*poly)[i], b = (*poly)[(i + 1) % poly->size()];
            const double nx = -(b.y - a.y), ny = b.x - a.x;
            double pMin = 1e18, pMax = -1e18, qMin = 1e18, qMax = -1e18;
            for (Vec2 v : p)
                pMin = std::min(pMin, nx * v.x + ny * v.y), pMax = std::max(pMax, nx * v.x + ny * v.y);
            for (Vec2 v : q)
                qMin = std::min(qMin, nx * v.x + ny * v.y), qMax = std::max(qMax, nx * v.x + ny * v.y);
            // The normal is not scaled to length 1, so the projections grow with the edge's length
            // and the tolerance must grow with it. It amounts to 0.0001 of a board unit.
            const double eps = 1e-4 * std::sqrt(nx * nx + ny * ny);
            // Touching counts as apart: squares spanning 0 to 1 and 1 to 2 share an edge, and pMax
            // = 1 is not above qMin = 1. Neighbouring cells rely on this.
            if (pMax <= qMin + eps || qMax <= pMin + eps) return false;
        }
    return true;
}

std::vector<Vec2> Poly(const BoardGeometry::Quad& q) {
    return {q.begin(), q.end()};
}

} // namespace

TEST(BoardLayoutTest, BoardsHaveTheirSizesAndAContinuousTrack) {
    // The four-arm boards are the classic 15 x 15 and 11 x 11 squares.
    EXPECT_EQ(BoardGeometry::Get(BoardType::FOUR_PLAYER).halfSize, 7.5f);
    EXPECT_EQ(BoardGeometry::Get(BoardType::MINI).halfSize, 5.5f);
    for (const auto& b : kBoards) {
        SCOPED_TRACE(ToString(b.type));
        const BoardGeometry& g = BoardGeometry::Get(b.type);
        ASSERT_EQ(int(g.track.size()), b.trackPoints);
        ASSERT_EQ(int(g.slots.size()), b.arms);
        EXPECT_EQ(g.lastPointIndex(), b.trackPoints - 1);
        EXPECT_EQ(g.trackCells.size(), g.track.size());

        // Along lanes and across tips one cell per step; where the track passes from one arm to
        // the next it cuts across the corner between them (a diagonal step on the four boards).
        int cornerSteps = 0;
        for (int i = 0; i < b.trackPoints; ++i) {
            const float d = Dist(g.track[size_t(i)], g.track[size_t((i + 1) % b.trackPoints)]);
            if (std::fabs(d - 1.0f) < 1e-4f) continue;
            ++cornerSteps;
            // A diagonal step is the square root of 2, about 1.41421, just under the upper limit.
            // The lower limit leaves room for the shorter cut on boards with other angles.
            EXPECT_GT(d, 1.3f) << "step " << i;
            EXPECT_LT(d, 1.4143f) << "step " << i;
        }
        EXPECT_EQ(cornerSteps, b.arms);

        // Each colour: home column of the right length in unit steps towards the centre, four
        // house slots well inside its yard, its path per the path rule.
        for (size_t k = 0; k < g.slots.size(); ++k) {
            const auto& s = g.slots[k];
            SCOPED_TRACE(ToString(s.color));
            // Slot k must hold colour k of the cycle, because the turning test below uses the slot
            // number as a seat number.
            EXPECT_EQ(s.color, BoardDataHelper::ColorCycle(b.seatCount)[k]);
            ASSERT_EQ(int(s.homePoints.size()), b.homePoints);
            // The last home point has no cell of its own; it lies in the colour's centre triangle,
            // which is checked below. Six home points thus need five cells.
            EXPECT_EQ(int(s.homeCells.size()), b.homePoints - 1);
            for (size_t h = 0; h + 1 < s.homePoints.size(); ++h) {
                EXPECT_NEAR(Dist(s.homePoints[h], s.homePoints[h + 1]), 1.0f, 1e-4f);
                // The board's centre is the origin, so a shorter vector means closer to the
                // centre.
                EXPECT_GT(s.homePoints[h].Length(), s.homePoints[h + 1].Length());
            }
            EXPECT_GT(InsideBy({s.centerTriangle.begin(), s.centerTriangle.end()}, s.homePoints.back()), 0.3);
            ASSERT_EQ(s.houseSlots.size(), 4u);
            for (Vec2 slot : s.houseSlots)
                EXPECT_GT(InsideBy(Poly(s.yard), slot), 0.6) << slot.x << "," << slot.y;

            const auto path = g.PathPositions(s.color, false);
            // A normal path leaves out one track point and adds the home points: 52 - 1 + 6 = 57
            // on the four-player board and 36 - 1 + 4 = 39 on MINI.
            ASSERT_EQ(int(path.size()), b.trackPoints - 1 + b.homePoints);
            EXPECT_EQ(path.front(), g.track[size_t(s.startIndex)]);
            // The last track point is the arm's tip, one step from the first home point; the
            // start point is the cell right next to the colour's own yard.
            EXPECT_NEAR(Dist(path[size_t(b.trackPoints - 2)], s.homePoints.front()), 1.0f, 1e-4f);
            // The start point is half a cell outside the yard's edge, with a tolerance of 0.05
            // either way. As the centre of a cell of size 1, it makes that cell touch the yard.
            EXPECT_GT(InsideBy(Poly(s.yard), path.front()), -0.55);
            EXPECT_LT(InsideBy(Poly(s.yard), path.front()), -0.45);
            const auto battle = g.PathPositions(s.color, true);
            ASSERT_EQ(int(battle.size()), b.trackPoints);
            // Measuring from the last step to the first shows that the battle path is a full ring
            // without a gap.
            EXPECT_NEAR(Dist(battle.back(), battle.front()), 1.0f, 1e-4f); // closes the lap
        }
    }
}

TEST(BoardLayoutTest, StarsSitOnStartPointsAndAFixedStepAfterThem) {
    for (const auto& b : kBoards) {
        SCOPED_TRACE(ToString(b.type));
        const BoardGeometry& g = BoardGeometry::Get(b.type);
        std::vector<int> expected;
        // On the four-player board a start index of 13 would give stars at 13 and 21. The sum is
        // not wrapped, so this list assumes that the second star comes before the end of the
        // track.
        for (const auto& s : g.slots)
            expected.push_back(s.startIndex), expected.push_back(s.startIndex + b.starStep);
        // The lists are compared entry by entry, and binary_search below also needs sorted input.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(g.starIndices, expected);
        // Every track point is checked, so a star too many fails just like a missing one.
        for (int i = 0; i < b.trackPoints; ++i) {
            const bool star = std::binary_search(expected.begin(), expected.end(), i);
            EXPECT_EQ(g.trackTypes[size_t(i)], star ? PointType::STAR : PointType::NONE) << i;
        }
    }
}

TEST(BoardLayoutTest, NothingOnABoardOverlaps) {
    for (const auto& b : kBoards) {
        SCOPED_TRACE(ToString(b.type));
        const BoardGeometry& g = BoardGeometry::Get(b.type);
        std::vector<std::vector<Vec2>> cells, yards;
        // The list starts as a copy of the track and then takes in each colour's home points and
        // house slots. The four-player board ends up with 52 + 4 x (6 + 4) = 92 points.
        std::vector<Vec2> points = g.track;
        for (const auto& q : g.trackCells)
            cells.push_back(Poly(q));
        for (const auto& s : g.slots) {
            for (const auto& q : s.homeCells)
                cells.push_back(Poly(q));
            yards.push_back(Poly(s.yard));
            points.insert(points.end(), s.homePoints.begin(), s.homePoints.end());
            points.insert(points.end(), s.houseSlots.begin(), s.houseSlots.end());
        }
        // Each pair is compared once. The limit is a little below 1, the distance between
        // neighbouring points, to allow for rounding.
        for (size_t i = 0; i < points.size(); ++i)
            for (size_t j = i + 1; j < points.size(); ++j)
                EXPECT_GT(Dist(points[i], points[j]), 0.99f) << "points " << i << " and " << j;
        // Cells are compared with each other and with the yards, then each corner is tested
        // against the outline. The four-player board has 52 + 4 x 5 = 72 cells. The small negative
        // limit lets a corner lie on the outline itself.
        for (size_t i = 0; i < cells.size(); ++i) {
            for (size_t j = i + 1; j < cells.size(); ++j)
                EXPECT_FALSE(Overlap(cells[i], cells[j])) << i << "/" << j;
            for (size_t y = 0; y < yards.size(); ++y)
                EXPECT_FALSE(Overlap(cells[i], yards[y])) << i << "/yard " << y;
            for (Vec2 v : cells[i])
                EXPECT_GE(InsideBy(g.outline, v), -1e-4);
        }
        for (size_t y = 0; y < yards.size(); ++y)
            for (size_t z = y + 1; z < yards.size(); ++z)
                EXPECT_FALSE(Overlap(yards[y], yards[z]));
        // Every corner of the outline is a yard's outer corner, all at the same distance.
        for (Vec2 v : g.outline)
            EXPECT_NEAR(v.Length(), g.outline.front().Length(), 1e-4f);
    }
}

TEST(BoardLayoutTest, TurningThePictureBringsTheChosenColourToTheFirstSeat) {
    // For every layout and colour: turned by the layout's angle, the yard of the colour at seat
    // place j lies where yard j lies on the unturned picture, for every seat.
    for (const auto& b : kBoards) {
        // The seat tables and the geometry are independent descriptions of the board, and this
        // test fails when they disagree on the colour order or the direction of the turn.
        const BoardGeometry& g = BoardGeometry::Get(b.type);
        for (PC chosen : BoardDataHelper::ColorCycle(b.seatCount)) {
            SCOPED_TRACE(::testing::Message() << ToString(b.type) << " " << ToString(chosen));
            const auto layout = BoardDataHelper::GetPlayerBoardData(b.seatCount, chosen, false);
            ASSERT_TRUE(layout);
            for (size_t j = 0; j < layout->BoardDatas.size(); ++j) {
                const auto* slot = g.Slot(layout->BoardDatas[j].pawnColor);
                ASSERT_NE(slot, nullptr);
                // On the four-arm board GREEN's yard is at the bottom right, in the direction (1,
                // -1). Turned by GREEN's angle of 270 it points to (-1, -1), the bottom left,
                // which is the first seat.
                const Vec2 turned = Rotate(slot->yardCenter, layout->BoardRotationZ);
                EXPECT_NEAR(Dist(turned, g.slots[j].yardCenter), 0.0f, 1e-3f) << "seat " << j;
            }
        }
        // Yard 0 sits at the first seat place: bottom left on four arms, bottom centre otherwise.
        const Vec2 first = g.slots[0].yardCenter;
        // A negative y puts the yard in the lower half. On four arms an equal x then places it on
        // the diagonal at the bottom left; on the others x must be 0.
        EXPECT_LT(first.y, 0);
        if (b.arms == 4)
            EXPECT_NEAR(first.x, first.y, 1e-4f);
        else
            EXPECT_NEAR(first.x, 0.0f, 1e-4f);
    }
    // Unknown boards and colours are answered with an empty geometry, -1 or an empty path, so
    // callers have to test for these before indexing.
    EXPECT_TRUE(BoardGeometry::Get(BoardType::NONE).empty());
    EXPECT_EQ(BoardGeometry::Get(BoardType::FOUR_PLAYER).SlotOf(PC::PINK), -1);
    EXPECT_TRUE(BoardGeometry::Get(BoardType::FOUR_PLAYER).PathFor(PC::PINK, false).empty());
}

TEST(BoardLayoutTest, BoardPicturesMatchTheGeometry) {
    // The shipped pictures are written by ToSvg through the art generator (ludo_art write <assets>).
    std::string folder = LUDO_SOURCE_ASSETS;
    folder += "/art/boards/";
    for (const auto& b : kBoards) {
        SCOPED_TRACE(ToString(b.type));
        const std::string svg = BoardGeometry::ToSvg(b.type);
        ASSERT_FALSE(svg.empty());
        // SDL_image's SVG reader is built for plain shapes and paths, so elements such as text,
        // filters or masks could be missing from the drawn board.
        for (const char* banned : {"<filter", "<mask", "<text", "<image", "<use"})
            EXPECT_EQ(svg.find(banned), std::string::npos);
        const std::string path = folder + BoardGeometry::SvgFileName(b.type);
        // Binary mode keeps line endings as they are, since the comparison is byte for byte. A
        // file that cannot be opened leaves the text empty, and the comparison fails because svg
        // is not.
        std::ifstream in(path, std::ios::binary);
        std::stringstream onDisk;
        onDisk << in.rdbuf();
        EXPECT_EQ(onDisk.str(), svg) << path << " is out of date: run ludo_art write on the asset folder";

        // SDL_RWFromConstMem reads straight from the string without copying it, so svg must
        // outlive the load. The final 1 makes IMG_Load_RW close the stream, also on failure.
        SDL_Surface* surface = IMG_Load_RW(SDL_RWFromConstMem(svg.data(), int(svg.size())), 1);
        ASSERT_NE(surface, nullptr) << IMG_GetError();
        // The picture has to be square, because a quarter turn of an oblong one would not cover
        // the same area.
        EXPECT_EQ(surface->w, surface->h);
        EXPECT_GT(surface->w, 500);
        // The loaded surface belongs to the caller and is released on each pass of the loop.
        SDL_FreeSurface(surface);
    }
    EXPECT_EQ(BoardGeometry::ToSvg(BoardType::NONE), "");
}
