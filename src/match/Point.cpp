#include "match/Point.h"

#include "match/Pawn.h"
#include "match/PointData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/tween/Tween.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace Kelvane::GamePlay {

namespace tw = engine::tween;

engine::Vec2 Point::Position() const {
    return transform().position().xy();
}

int Point::Index() const {
    return transform().GetSiblingIndex();
}

Point::Point() {
    // Free numbers are handed out lowest first (sorted once after points went away), so that a
    // board built in order numbers the points along its paths one after another.
    if (!freeSorted_) {
        std::sort(freeNumbers_.begin(), freeNumbers_.end(), std::greater<>{});
        freeSorted_ = true;
    }
    if (freeNumbers_.empty()) {
        number_ = numbers_++;
        occupied_.resize(numbers_ + kOccupiedSlack, 0);
        occupied_[number_] = 0;
    } else {
        number_ = freeNumbers_.back();
        freeNumbers_.pop_back();
        occupied_[number_] = 0;
    }
}

Point::~Point() {
    occupied_[number_] = 0;
    freeNumbers_.push_back(number_);
    freeSorted_ = false;
}

void Point::Start() {
    ColorSetActive(false);
}

void Point::AddPawn(Pawn* pawn, float duration) {
    if (!pawn) return;
    if (std::find(m_Pawns.begin(), m_Pawns.end(), pawn) == m_Pawns.end()) {
        pawn->currentPoint = this;
        if (m_Pawns.capacity() == 0) m_Pawns.reserve(4); // a seat's pawns at once, not one by one
        m_Pawns.push_back(pawn);
        NoteOccupied();
    }
    UpdatePosition(false, duration);
}

void Point::RemovePawn(Pawn* pawn, float duration) {
    if (std::erase(m_Pawns, pawn) > 0) NoteOccupied();
    UpdatePosition(false, duration);
}

namespace {

// Where the pawns of a stack of n stand around the point, on the unit circle, for the stacks a
// board sees; larger ones work it out each time.
constexpr size_t kLaidOutStacks = 16;

struct StackOffsets {
    std::array<std::array<engine::Vec2, kLaidOutStacks>, kLaidOutStacks + 1> at{};
};

engine::Vec2 StackOffset(size_t i, size_t n) {
    const float a = 2.0f * engine::kPi * float(i) / float(n);
    return {std::cos(a), std::sin(a)};
}

const StackOffsets& LaidOutStacks() {
    static const StackOffsets offsets = [] {
        StackOffsets o;
        for (size_t n = 2; n <= kLaidOutStacks; ++n)
            for (size_t i = 0; i < n; ++i)
                o.at[n][i] = StackOffset(i, n);
        return o;
    }();
    return offsets;
}

} // namespace

void Point::UpdatePosition(bool isActive, float duration) {
    const size_t n = m_Pawns.size();
    if (n == 0) return;
    // The usual case, a lone pawn set at once: on the point at full size.
    if (n == 1 && (duration <= 0 || engine::World::NothingDrawn())) {
        Pawn* pawn = m_Pawns[0];
        pawn->atRest_ = !isActive && engine::World::NothingDrawn() && !pawn->ownTweens_ && !pawn->timedCall_;
        engine::Transform& t = pawn->transform();
        t.SetPosition(engine::Vec3{Position()});
        t.SetLocalScale(1.0f);
        return;
    }
    LayOutStack(isActive, duration);
}

void Point::LayOutStack(bool isActive, float duration) {
    const size_t n = m_Pawns.size();
    const float r = isActive ? activePawnRadius : defaultPawnRadius;
    const engine::Vec2 center = Position();
    // Nothing drawn: the stack takes its layout at once.
    const bool nothingDrawn = engine::World::NothingDrawn();
    const engine::Vec2* offsets = n > 1 && n <= kLaidOutStacks ? LaidOutStacks().at[n].data() : nullptr;
    for (size_t i = 0; i < n; ++i) {
        Pawn* pawn = m_Pawns[i];
        engine::Vec3 target{center};
        float scale = 1.0f;
        if (n > 1) {
            const engine::Vec2 u = offsets ? offsets[i] : StackOffset(i, n);
            target = engine::Vec3{center.x + r * u.x, center.y + r * u.y, 0.0f};
            scale = kStackedPawnScale;
        }
        engine::Transform& t = pawn->transform();
        if (duration > 0 && !nothingDrawn) {
            pawn->atRest_ = false;
            pawn->ownTweens_ = true;
            tw::Move(t, target, duration);
            tw::Scale(t, scale, duration);
        } else {
            // Set at once with nothing drawn and no tween of its own left to overwrite it later.
            pawn->atRest_ = !isActive && nothingDrawn && !pawn->ownTweens_ && !pawn->timedCall_;
            t.SetPosition(target);
            t.SetLocalScale(scale);
        }
    }
}

Pawn* Point::GetKillablePawn(PawnColor pawnColor) const {
    if (m_PointType != PointType::NONE) return nullptr;
    for (Pawn* pawn : m_Pawns)
        if (pawn->PawnColor() != pawnColor) return pawn;
    return nullptr;
}

void Point::SetRadius(float _activePawnRadius, float _defaultPawnRadius) {
    activePawnRadius = _activePawnRadius;
    defaultPawnRadius = _defaultPawnRadius;
}

void Point::ColorSetActive(engine::Color color) {
    if (!hasImage) return;
    SetImageColor(m_PointType == PointType::HOME ? engine::Color::White() : color);
    ColorSetActive(true);
}

void Point::ColorSetActive(bool active) {
    if (!hasImage) return;
    SetImageColor(imageColor.WithAlpha(ActiveAlpha(active)));
}

void Point::SetImageColor(engine::Color color) {
    imageColor = color;
    if (onImageColor) onImageColor(color);
}

void PointData::SetRadius(float _activePawnRadius, float _defaultPawnRadius) {
    if (StartPoint) StartPoint->SetRadius(_activePawnRadius, _defaultPawnRadius);
    for (const std::vector<Point*>* list : {&DeathPoints, &HomePoints, &MovePoints})
        for (Point* p : *list)
            if (p) p->SetRadius(_activePawnRadius, _defaultPawnRadius);
}

} // namespace Kelvane::GamePlay
