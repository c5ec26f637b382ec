/*
 * Turns the pure numbers of a board's geometry into engine objects and keeps pointers to them in a
 * BuiltBoard. Build makes the track first, because each colour's start point is one of the track's
 * points, then adds home columns and house slots per colour. SetupBoard must follow before a
 * match, as it fills the paths and empties the house lists; GetPointData then completes one colour
 * at a time. Object names come from a cache built from the same geometry, so names and points
 * share their indices.
 */
#include "board/BoardBuilder.h"

#include "board/BoardGeometry.h"
#include "board/BoardPath.h"
#include "match/Point.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <fmt/format.h>

namespace Kelvane::GamePlay {

namespace {

// The object names of one board kind, made once: a board is built again for every match.
struct BoardNames {
    std::vector<std::string> track;
    struct Colour {
        std::string home, house;
        std::vector<std::string> homePoints, houseSlots;
    };
    // Build reads this list with the index it uses for the geometry's slots, so the two must keep
    // the same order and length.
    std::vector<Colour> colours; // in the geometry's slot order

    explicit BoardNames(const BoardGeometry& geo) {
        for (size_t i = 0; i < geo.track.size(); ++i)
            track.push_back(fmt::format("Point ({})", i));
        for (const BoardGeometry::ColorSlot& slot : geo.slots) {
            const std::string colorName = ToString(slot.color);
            Colour& c = colours.emplace_back();
            c.home = fmt::format("Home ({})", colorName);
            c.house = fmt::format("PawnHouse ({})", colorName);
            for (size_t h = 0; h < slot.homePoints.size(); ++h)
                c.homePoints.push_back(fmt::format("HomePoint ({}_{})", colorName, h));
            for (size_t k = 0; k < slot.houseSlots.size(); ++k)
                c.houseSlots.push_back(fmt::format("DeathPoint ( {}_{})", colorName, k));
        }
    }

    static const BoardNames& Of(BoardType boardType) {
        // Filled on the first call and kept for the whole run. The array is indexed by the numeric
        // value of BoardType, so its entries must follow the order of the enumerators; a new kind
        // needs its entry at the matching place.
        static const BoardNames kinds[] = {
            BoardNames(BoardGeometry::Get(BoardType::NONE)),
            BoardNames(BoardGeometry::Get(BoardType::FOUR_PLAYER)),
            BoardNames(BoardGeometry::Get(BoardType::FIVE_PLAYER)),
            BoardNames(BoardGeometry::Get(BoardType::SIX_PLAYER)),
            BoardNames(BoardGeometry::Get(BoardType::MINI)),
        };
        const auto k = size_t(boardType);
        // A value outside the array gets the names of NONE, which hold no entries. A negative
        // value also ends here, since the cast to size_t makes it huge.
        return k < std::size(kinds) ? kinds[k] : kinds[0];
    }
};

// The position is local to the parent, so the whole board can be moved or turned through its root.
// Creation order matters for track points: it decides their sibling index.
Point* MakePoint(engine::GameObject* parent, std::string name, engine::Vec2 position, PointType type) {
    engine::GameObject* g = engine::GameObject::Create(std::move(name), parent);
    g->transform().SetLocalPosition(engine::Vec3{position});
    Point* p = g->AddComponent<Point>();
    p->m_PointType = type;
    p->hasImage = true;
    // Until it starts, a point looks as it will after its first frame.
    p->imageColor = engine::Color::White().WithAlpha(type == PointType::DEATH ? 1.0f : 0.0f);
    return p;
}

} // namespace

BuiltBoard BoardBuilder::Build(BoardType boardType, engine::GameObject* parent) {
    BuiltBoard board;
    board.boardType = boardType;
    const BoardGeometry& geo = BoardGeometry::Get(boardType);
    // Leaving here keeps root and the other pointers null and lastPointIndex at -1, so callers
    // should test empty() before using the board.
    if (geo.empty()) {
        engine::Log::Error("BoardBuilder: no board of kind {}", ToString(boardType));
        return board;
    }
    const BoardNames& names = BoardNames::Of(boardType);
    board.root = engine::GameObject::Create("Board", parent);
    board.pointHolder = engine::GameObject::Create("Points", board.root);
    board.CommonPoints.reserve(geo.track.size());
    for (size_t i = 0; i < geo.track.size(); ++i)
        board.CommonPoints.push_back(
            MakePoint(board.pointHolder, names.track[i], geo.track[i], geo.trackTypes[i]));
    // The four-player track has 4 arms of 13 points, 52 in all, which gives 51 here.
    board.lastPointIndex = int(board.CommonPoints.size()) - 1;

    board.PointDatas.reserve(geo.slots.size());
    board.PawnHouses.reserve(geo.slots.size());
    for (size_t c = 0; c < geo.slots.size(); ++c) {
        const BoardGeometry::ColorSlot& slot = geo.slots[c];
        const BoardNames::Colour& named = names.colours[c];
        PointData data;
        data.PawnColor = slot.color;
        // Shares the track's own point instead of making a second one. With 13 points per arm, the
        // four colours start at track indices 0, 13, 26 and 39.
        data.StartPoint = board.CommonPoints[size_t(slot.startIndex)];
        engine::GameObject* home = engine::GameObject::Create(named.home, board.root);
        data.HomePoints.reserve(slot.homePoints.size());
        for (size_t h = 0; h < slot.homePoints.size(); ++h)
            data.HomePoints.push_back(
                MakePoint(home, named.homePoints[h], slot.homePoints[h], PointType::HOME));
        board.PointDatas.push_back(std::move(data));

        BuiltBoard::PawnHouse house;
        house.pawnColor = slot.color;
        engine::GameObject* yard = engine::GameObject::Create(named.house, board.root);
        house.DeathPoints.reserve(slot.houseSlots.size());
        for (size_t k = 0; k < slot.houseSlots.size(); ++k)
            house.DeathPoints.push_back(
                MakePoint(yard, named.houseSlots[k], slot.houseSlots[k], PointType::DEATH));
        board.PawnHouses.push_back(std::move(house));
    }
    board.pawnHolder = engine::GameObject::Create("Pawns", board.root);
    return board;
}

// Can be called again for another mode, because the old paths are cleared first. That also drops
// the house slots from each PointData, so GetPointData has to be called afterwards.
void BuiltBoard::SetupBoard(bool isBattleMode) {
    for (PointData& data : PointDatas) {
        data.MovePoints.clear();
        data.DeathPoints.clear();
        if (!data.StartPoint) continue;
        const int s = data.StartPoint->Index();
        // On the 52-point board a normal path has 51 track points plus 6 home points, 57 in all;
        // in battle mode it has 52 track points and no home points.
        const std::vector<PathStep> path = BoardPath::Build(int(CommonPoints.size()), lastPointIndex, s,
                                                            int(data.HomePoints.size()), isBattleMode);
        data.MovePoints.reserve(path.size());
        for (const PathStep& step : path)
            data.MovePoints.push_back(step.home ? data.HomePoints[size_t(step.index)]
                                                : CommonPoints[size_t(step.index)]);
        // Replaces the "Point (i)" name given by Build, so a start point can't be found under that
        // name from here on.
        data.StartPoint->gameObject().SetName(
            fmt::format("StartPoint  + (  {} )   {}", s, ToString(data.PawnColor)));
    }
}

PointData* BuiltBoard::GetPointData(PawnColor pawnColor) {
    for (PointData& data : PointDatas) {
        if (data.PawnColor != pawnColor) continue;
        // The slots are copied in before SetRadius so that they are among the points that receive
        // the radii. Repeated calls replace the list and don't lengthen it.
        if (const PawnHouse* house = GetPawnHouse(pawnColor)) data.DeathPoints = house->DeathPoints;
        data.SetRadius(activePawnRadius, defaultPawnRadius);
        // Points into the PointDatas vector, so adding or removing entries there would invalidate
        // it.
        return &data;
    }
    return nullptr;
}

const BuiltBoard::PawnHouse* BuiltBoard::GetPawnHouse(PawnColor pawnColor) const {
    for (const PawnHouse& house : PawnHouses)
        if (house.pawnColor == pawnColor) return &house;
    return nullptr;
}

} // namespace Kelvane::GamePlay
