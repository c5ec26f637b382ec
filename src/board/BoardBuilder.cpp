#include "board/BoardBuilder.h"

#include "board/BoardGeometry.h"
#include "board/BoardPath.h"
#include "match/Point.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <fmt/format.h>

namespace Kelvane::GamePlay {

namespace {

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
    if (geo.empty()) {
        engine::Log::Error("BoardBuilder: no board of kind {}", ToString(boardType));
        return board;
    }
    board.root = engine::GameObject::Create("Board", parent);
    board.pointHolder = engine::GameObject::Create("Points", board.root);
    for (size_t i = 0; i < geo.track.size(); ++i)
        board.CommonPoints.push_back(
            MakePoint(board.pointHolder, fmt::format("Point ({})", i), geo.track[i], geo.trackTypes[i]));
    board.lastPointIndex = int(board.CommonPoints.size()) - 1;

    for (const BoardGeometry::ColorSlot& slot : geo.slots) {
        const std::string colorName = ToString(slot.color);
        PointData data;
        data.PawnColor = slot.color;
        data.StartPoint = board.CommonPoints[size_t(slot.startIndex)];
        engine::GameObject* home =
            engine::GameObject::Create(fmt::format("Home ({})", colorName), board.root);
        for (size_t h = 0; h < slot.homePoints.size(); ++h)
            data.HomePoints.push_back(MakePoint(home, fmt::format("HomePoint ({}_{})", colorName, h),
                                                slot.homePoints[h], PointType::HOME));
        board.PointDatas.push_back(std::move(data));

        BuiltBoard::PawnHouse house;
        house.pawnColor = slot.color;
        engine::GameObject* yard =
            engine::GameObject::Create(fmt::format("PawnHouse ({})", colorName), board.root);
        for (size_t k = 0; k < slot.houseSlots.size(); ++k)
            house.DeathPoints.push_back(MakePoint(yard, fmt::format("DeathPoint ( {}_{})", colorName, k),
                                                  slot.houseSlots[k], PointType::DEATH));
        board.PawnHouses.push_back(std::move(house));
    }
    board.pawnHolder = engine::GameObject::Create("Pawns", board.root);
    return board;
}

void BuiltBoard::SetupBoard(bool isBattleMode) {
    for (PointData& data : PointDatas) {
        data.MovePoints.clear();
        data.DeathPoints.clear();
        if (!data.StartPoint) continue;
        const int s = data.StartPoint->Index();
        const std::vector<PathStep> path = BoardPath::Build(int(CommonPoints.size()), lastPointIndex, s,
                                                            int(data.HomePoints.size()), isBattleMode);
        for (const PathStep& step : path)
            data.MovePoints.push_back(step.home ? data.HomePoints[size_t(step.index)]
                                                : CommonPoints[size_t(step.index)]);
        data.StartPoint->gameObject().SetName(
            fmt::format("StartPoint  + (  {} )   {}", s, ToString(data.PawnColor)));
    }
}

PointData* BuiltBoard::GetPointData(PawnColor pawnColor) {
    for (PointData& data : PointDatas) {
        if (data.PawnColor != pawnColor) continue;
        if (const PawnHouse* house = GetPawnHouse(pawnColor)) data.DeathPoints = house->DeathPoints;
        data.SetRadius(activePawnRadius, defaultPawnRadius);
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
