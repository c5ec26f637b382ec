#include "match/Pawn.h"

#include "match/Point.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "shell/SettingManager.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <fmt/compile.h>
#include <fmt/format.h>
#include <utility>

namespace Kelvane::GamePlay {

namespace tw = engine::tween;
using Common::AudioType;
using Common::SettingManager;

void Pawn::Awake() {
    EnsureParts();
}

void Pawn::EnsureParts() {
    if (m_Holder) return;
    engine::GameObject* holder = engine::GameObject::Create("Holder", &gameObject());
    m_Holder = &holder->transform();
    engine::GameObject* view = engine::GameObject::Create("View", holder);
    view->transform().SetLocalScale(1.0f / kViewUnitsPerCell);
    m_PawnImage = engine::GameObject::Create("PawnImage", view);
    m_PawnHint = engine::GameObject::Create("PawnHint", view);
    m_AtiveImage = engine::GameObject::Create("ActiveImage", view);
    m_AtiveImage->transform().SetLocalScale(0.0f);
    m_AtiveImage->SetActive(false);
}

void Pawn::OnDestroy() {
    if (Point* p = currentPoint.Get()) p->RemovePawn(this, 0);
    if (Point* p = DeathPoint.Get()) p->RemovePawn(this, 0);
}

void Pawn::Init(int index, Kelvane::PawnColor pawnColor, const engine::Sprite& sprite, Point* deathPoint,
                const std::vector<Point*>& movePoints) {
    EnsureParts();
    m_Index = index;
    pawnSprite = sprite;
    m_PawnColor = pawnColor;
    MovePoints.insert(MovePoints.end(), movePoints.begin(), movePoints.end());
    pathNumbersOf_ = nullptr;
    DeathPoint = deathPoint;
    SetInputActive(false, 0);
    TotalMoveCount = int(movePoints.size()) - 1;
    gameObject().SetName(fmt::format(FMT_COMPILE("Pawn ({}_{})"), ToString(pawnColor), index));
    gameObject().SetActive(true);
}

void Pawn::Setup(engine::Transform* parent, float scale) {
    EnsureParts();
    m_Holder->SetLocalScale(scale);
    transform().SetParent(parent, false);
    atRest_ = false;
}

void Pawn::SetPosition(engine::Vec2 position) {
    transform().SetPosition(engine::Vec3{position});
}

void Pawn::KillOwnTweens() {
    if (!ownTweens_ && !timedCall_) return;
    ownTweens_ = timedCall_ = false;
    tw::Kill(transform());
    if (m_PawnImage) tw::Kill(m_PawnImage->transform());
}

void Pawn::KillRingTweens() {
    if (!ringTweens_) return;
    ringTweens_ = false;
    rotateTween.Kill();
    scaleTween.Kill();
    if (m_AtiveImage) tw::Kill(m_AtiveImage->transform());
}

void Pawn::SetActive() {
    KillOwnTweens();
    IsDeath = true;
    PointIndex = -1;
    Point* slot = DeathPoint.Get();
    // Leaving whatever point it stood on keeps the pawn on one point at a time.
    if (Point* p = currentPoint.Get(); p && p != slot) p->RemovePawn(this, 0);
    if (slot) slot->AddPawn(this, 0);
    OnPawnMoveUpdate.Invoke();
    if (slot) {
        SetPosition(slot->Position());
        if (slot->Pawns().size() != 1) atRest_ = false;
    }
}

void Pawn::Move(int moveCount, MoveCompleteAction onMoveComplete) {
    if (busy_) {
        engine::Log::Error("{}: a move was asked for while the last one is still running; ignored",
                           gameObject().name());
        return;
    }
    if (MovePoints.empty()) {
        engine::Log::Error("{}: no path to move on", gameObject().name());
        return;
    }
    busy_ = true;
    atRest_ = false;
    moveCompleteAction = std::move(onMoveComplete);
    if (IsDeath) {
        // Entering the track takes the whole roll: the pawn stops on the start point.
        IsDeath = false;
        PointIndex = 0;
        MoveCount = 1;
        if (Point* slot = currentPoint.Get()) slot->RemovePawn(this, 0);
        if (engine::World::NothingDrawn()) {
            KillOwnTweens();
            Land(double(kJumpDuration * moveSpeed), [this] {
                // MoveEnd joins the start point, which lays the pawn out at once while nothing is drawn.
                if (!engine::World::NothingDrawn()) SetPosition(MovePoints[0]->Position());
                SettingManager::Play(AudioType::START_PAWN, 1.0f);
                MoveEnd(false);
                // On its start point the pawn counts no more than in its house: with nothing drawn
                // the seat hears nothing new, unless the completion has moved it on already.
                if (PointIndex != 0 || !engine::World::NothingDrawn()) OnPawnMoveUpdate.Invoke();
            });
            return;
        }
        Jump(MovePoints[0], [this] {
            SettingManager::Play(AudioType::START_PAWN, 1.0f);
            MoveEnd(false);
        });
        return;
    }
    MoveCount = moveCount;
    if (Point* p = currentPoint.Get()) p->RemovePawn(this, kJoinDuration);
    if (FoldsMoves()) {
        WalkAtOnce();
        return;
    }
    Step();
}

void Pawn::After(double seconds, std::function<void()> fn) {
    // The call waits on the pawn (one at a time), so that the timed call carries only the pawn and
    // its due time and needs no room of its own.
    afterCall_ = std::move(fn);
    AfterDue(engine::Time::timeAsDouble() + seconds, seconds);
}

void Pawn::AfterDue(double due, double seconds) {
    timedCall_ = true;
    tw::DelayedCall(float(seconds), [this, due] {
        timedCall_ = false; // one at a time: each is made after KillOwnTweens
        // Completed early, it still waits for its time, so that the match keeps its timeline.
        if (const double left = due - engine::Time::timeAsDouble(); left > 1e-4) {
            AfterDue(engine::Time::timeAsDouble() + left, left);
            return;
        }
        // Taken off the pawn first: the call may well ask for the next one.
        std::function<void()> fn = std::move(afterCall_);
        afterCall_ = nullptr;
        if (fn) fn();
    }).SetTarget(&gameObject());
}

Pawn::Walk Pawn::PlanWalk(int moveCount) const {
    // Where the steps would take the pawn, and how many of them are drawn as steps (the home arc
    // replaces the last one).
    Walk w{PointIndex, moveCount, 0, false, 0.0};
    if (moveCount > 0) {
        // Step by step: each step takes one from the count, and the step that reaches the final
        // point (or would pass it) is the home arc.
        const int toHome = std::max(TotalMoveCount - PointIndex, 1);
        if (moveCount >= toHome) {
            w.index = TotalMoveCount;
            w.left = moveCount - toHome;
            w.steps = toHome - 1;
            w.win = true;
        } else {
            w.index = PointIndex + moveCount;
            w.left = 0;
            w.steps = moveCount;
        }
    }
    const float d = kStepDuration;
    const double step = double(d / 2 * moveSpeed) + double(d * moveSpeed) + double(d / 2);
    w.seconds = w.steps * step + (w.win ? double(kHomeJumpDuration) : 0.0);
    return w;
}

bool Pawn::FoldsMoves() const {
    return engine::World::NothingDrawn() && !isBattleMode;
}

double Pawn::MoveSeconds(int moveCount) const {
    if (MovePoints.empty()) return 0.0;
    if (IsDeath) return double(kJumpDuration * moveSpeed);
    return PlanWalk(moveCount).seconds;
}

void Pawn::MoveNow(int moveCount, MoveCompleteAction onMoveComplete) {
    landNow_ = true;
    Move(moveCount, std::move(onMoveComplete));
    landNow_ = false;
}

void Pawn::Land(double seconds, std::function<void()> fn) {
    if (landNow_) {
        landNow_ = false;
        fn();
        return;
    }
    After(seconds, std::move(fn));
}

void Pawn::WalkAtOnce() {
    const Walk w = PlanWalk(MoveCount);
    if (w.steps == 0 && !w.win) {
        landNow_ = false;
        Step(); // nothing to walk: the move ends now
        return;
    }
    KillOwnTweens();
    // Kept on the pawn (one move at a time), so that the call carries no more than the pawn.
    walk_ = w;
    Land(w.seconds, [this] {
        const int index = walk_.index, left = walk_.left, steps = walk_.steps;
        const bool win = walk_.win;
        PointIndex = index;
        MoveCount = left;
        Point* point = MovePoints[size_t(index)];
        // Joining the point below lays the pawn out at once while nothing is drawn.
        const bool placed = engine::World::NothingDrawn();
        if (!placed) SetPosition(point->Position());
        if (steps > 0) {
            if (!placed) transform().SetLocalScale(1.0f);
            // The picture comes down from a step's lift (with nothing drawn it was never lifted).
            if (m_PawnImage) {
                engine::Vec3 lp = m_PawnImage->transform().localPosition();
                if (lp.y != 0.0f) {
                    lp.y = 0.0f;
                    m_PawnImage->transform().SetLocalPosition(lp);
                }
            }
            // The pitch is a cosmetic draw, not one of the match's; nobody to play to, none drawn.
            if (SettingManager::HasPlayBackend())
                SettingManager::Play(AudioType::MOVE_PAWN,
                                     engine::Random::CosmeticRange(kMovePitchMin, kMovePitchMax));
        }
        // Step by step, the seat's progress is refreshed after every step but the last, one point
        // ahead (the counters move when a step begins): it already counts the final point when the
        // move ends, unless the walk was a single step (or the home arc alone).
        const bool reported = win ? steps >= 1 : steps >= 2;
        if (reported) OnPawnMoveUpdate.Invoke();
        if (win) {
            point->AddPawn(this, kJoinDuration);
            FinishMove(point, true);
        } else {
            MoveEnd(false);
        }
        // The last report of a drawn move. With nothing drawn it would only repeat the figure
        // given above, unless the completion has moved the pawn on already.
        if (!reported || PointIndex != index || !engine::World::NothingDrawn()) OnPawnMoveUpdate.Invoke();
    });
}

void Pawn::Step() {
    if (MoveCount <= 0) {
        MoveEnd(false);
        return;
    }
    --MoveCount;
    ++PointIndex;
    if (isBattleMode) {
        if (PointIndex >= int(MovePoints.size())) PointIndex = 0;
    } else if (PointIndex >= TotalMoveCount) {
        PointIndex = TotalMoveCount;
        MoveEnd(true);
        return;
    }
    StepTo(MovePoints[size_t(PointIndex)]);
}

void Pawn::StepTo(Point* target) {
    const float d = kStepDuration;
    KillOwnTweens();
    // When nothing is drawn, a step is one call at the time it would settle: the same place and the
    // same next step, without the lift and squash nobody sees. Completed early (before its hop would
    // land), it still settles for the time a drawn step takes, so the timeline stays the same.
    ownTweens_ = true;
    if (engine::World::NothingDrawn()) {
        const float hop = d / 2 * moveSpeed + d * moveSpeed;
        const double hopEnd = engine::Time::timeAsDouble() + double(hop);
        tw::DelayedCall(hop + d / 2, [this, d, hopEnd, to = engine::Vec3{target->Position()}] {
            SettingManager::Play(AudioType::MOVE_PAWN,
                                 engine::Random::CosmeticRange(kMovePitchMin, kMovePitchMax));
            transform().SetPosition(to);
            transform().SetLocalScale(1.0f);
            if (m_PawnImage) {
                engine::Vec3 lp = m_PawnImage->transform().localPosition();
                lp.y = 0.0f;
                m_PawnImage->transform().SetLocalPosition(lp);
            }
            auto next = [this] {
                Step();
                OnPawnMoveUpdate.Invoke();
            };
            if (engine::Time::timeAsDouble() + 1e-6 < hopEnd) {
                ownTweens_ = true;
                tw::DelayedCall(d / 2, next).SetTarget(&gameObject());
                return;
            }
            next();
        }).SetTarget(&gameObject());
        return;
    }
    tw::Scale(transform(), kStepScale, d / 2).SetDelay(d / 2).SetEase(tw::Ease::Linear);
    tw::LocalMoveY(m_PawnImage->transform(), kStepLift, d).SetDelay(d / 2).SetEase(tw::Ease::Linear);
    tw::Move(transform(), engine::Vec3{target->Position()}, d * moveSpeed)
        .SetDelay(d / 2 * moveSpeed)
        .SetEase(tw::Ease::Linear)
        .OnComplete([this, d] {
            SettingManager::Play(AudioType::MOVE_PAWN,
                                 engine::Random::CosmeticRange(kMovePitchMin, kMovePitchMax));
            ownTweens_ = true;
            tw::LocalMoveY(m_PawnImage->transform(), 0.0f, d / 2).SetEase(tw::Ease::Linear);
            tw::Scale(transform(), 1.0f, d / 2).SetEase(tw::Ease::Linear).OnComplete([this] {
                Step();
                OnPawnMoveUpdate.Invoke();
            });
        });
}

void Pawn::Jump(Point* target, std::function<void()> onComplete) {
    KillOwnTweens();
    ownTweens_ = true;
    tw::Jump(transform(), engine::Vec3{target->Position()}, kJumpPower, 1, kJumpDuration * moveSpeed)
        .OnComplete([this, onComplete = std::move(onComplete)] {
            if (onComplete) onComplete();
            OnPawnMoveUpdate.Invoke();
        });
}

void Pawn::MoveEnd(bool isWin) {
    Point* point = MovePoints[size_t(std::clamp(PointIndex, 0, int(MovePoints.size()) - 1))];
    if (isWin) {
        KillOwnTweens();
        ownTweens_ = true;
        tw::Jump(transform(), engine::Vec3{point->Position()}, kHomeJumpPower, 1, kHomeJumpDuration)
            .OnComplete([this, point] {
                point->AddPawn(this, kJoinDuration);
                FinishMove(point, true);
                // The arc is a jump like the others: the seat's progress counts the arrival.
                OnPawnMoveUpdate.Invoke();
            });
        return;
    }
    point->AddPawn(this, kJoinDuration);
    FinishMove(point, false);
}

void Pawn::FinishMove(Point* point, bool isWin) {
    busy_ = false;
    if (MoveCompleteAction done = moveCompleteAction) done(point, isWin);
}

void Pawn::ForceMove(int index) {
    if (index < 0) {
        SetActive();
        return;
    }
    IsDeath = false;
    PointIndex = index;
    MoveCount = 0;
    if (index >= int(MovePoints.size())) return;
    KillOwnTweens();
    Point* target = MovePoints[size_t(index)];
    if (Point* p = currentPoint.Get(); p && p != target) p->RemovePawn(this, 0);
    target->AddPawn(this, 0);
    OnPawnMoveUpdate.Invoke();
}

void Pawn::PawnDeath(std::function<void()> onMoveComplete) {
    if (busy_) {
        engine::Log::Error("{}: captured while still moving; the walk back is ignored", gameObject().name());
        return;
    }
    if (PointIndex < 0 || PointIndex >= int(MovePoints.size())) {
        engine::Log::Error("{}: captured off its path (index {})", gameObject().name(), PointIndex);
        return;
    }
    busy_ = true;
    atRest_ = false;
    deathMoveCompleteAction = std::move(onMoveComplete);
    MovePoints[size_t(PointIndex)]->RemovePawn(this, kJoinDuration);
    // A pawn that had come far walks back faster per point.
    if (PointIndex < TotalMoveCount / 3)
        backMoveDuration = kBackMoveSlow;
    else if (PointIndex < TotalMoveCount / 2)
        backMoveDuration = kBackMoveMedium;
    else
        backMoveDuration = kBackMoveFast;
    if (engine::World::NothingDrawn() && !isBattleMode && DeathPoint.Get()) {
        WalkBackAtOnce();
        return;
    }
    BackMove();
}

void Pawn::WalkBackAtOnce() {
    // One back step per point from the capture point down to the start point, then the jump home.
    const double seconds =
        double(PointIndex + 1) * double(backMoveDuration * moveSpeed) + double(kJumpDuration * moveSpeed);
    KillOwnTweens();
    After(seconds, [this] {
        // The last back step refreshes the seat's progress on the start point before the pawn
        // counts as in its house.
        PointIndex = 0;
        OnPawnMoveUpdate.Invoke();
        PointIndex = -1;
        Point* slot = DeathPoint.Get();
        if (!slot) {
            engine::Log::Error("{}: no house slot to walk back to", gameObject().name());
            busy_ = false;
            if (auto done = deathMoveCompleteAction) done();
            return;
        }
        // Joining the slot lays the pawn out at once while nothing is drawn.
        if (!engine::World::NothingDrawn()) SetPosition(slot->Position());
        slot->AddPawn(this, kJoinDuration);
        busy_ = false;
        if (auto done = deathMoveCompleteAction) done();
        OnPawnMoveUpdate.Invoke();
    });
}

void Pawn::BackMove() {
    Point* target = MovePoints[size_t(std::clamp(PointIndex, 0, int(MovePoints.size()) - 1))];
    ownTweens_ = true;
    tw::Move(transform(), engine::Vec3{target->Position()}, backMoveDuration * moveSpeed).OnComplete([this] {
        if (PointIndex != 0) {
            BackMove();
        } else if (isBattleMode) {
            // A captured pawn restarts on its start point and stays on the track.
            MovePoints[0]->AddPawn(this, kJoinDuration);
            busy_ = false;
            if (auto done = deathMoveCompleteAction) done();
            IsDeath = false;
            PointIndex = 0;
            MoveCount = 0;
        } else if (Point* slot = DeathPoint.Get()) {
            Jump(slot, [this, slot] {
                slot->AddPawn(this, kJoinDuration);
                busy_ = false;
                if (auto done = deathMoveCompleteAction) done();
            });
        } else {
            engine::Log::Error("{}: no house slot to walk back to", gameObject().name());
            busy_ = false;
            if (auto done = deathMoveCompleteAction) done();
        }
        OnPawnMoveUpdate.Invoke();
        PointIndex = isBattleMode ? std::max(0, PointIndex - 1) : PointIndex - 1;
    });
}

bool Pawn::StillLetGo(const Point* point) const {
    return engine::World::NothingDrawn() && RestsLetGo(point);
}

bool Pawn::RestsLetGo(const Point* point) const {
    // Only SetInputActive raises the ring or the sorting order again, and it clears released_ first;
    // a hint shown late (its delayed call outlived the release) is caught by hintPoint. The flags
    // are taken together, without a branch each.
    const bool moved = !released_ | !atRest_ | busy_ | ownTweens_ | timedCall_ | m_InputActive;
    if (moved || hintPoint || !point) return false;
    for (const Pawn* p : point->m_Pawns)
        if (!p->atRest_) return false;
    return true;
}

void Pawn::LetGo(const std::vector<Pawn*>& pawns) {
    const bool nothingDrawn = engine::World::NothingDrawn();
    for (Pawn* pawn : pawns) {
        if (nothingDrawn && pawn->released_) {
            if (Point* point = pawn->currentPoint.Get(); pawn->RestsLetGo(point)) {
                // Nothing is drawn: a point already dark need not be told again.
                if (point->hasImage && point->imageColor.a != point->ActiveAlpha(false))
                    point->ColorSetActive(false);
                continue;
            }
        }
        pawn->SetInputActive(false, 0);
    }
}

void Pawn::SetInputActive(bool isActive, int diceNumber) {
    if (!isActive && released_) {
        // Let go again with nothing drawn and nothing changed since the last time: all that the
        // full release would do is to darken the point once more.
        if (Point* point = currentPoint.Get(); StillLetGo(point)) {
            point->ColorSetActive(false);
            return;
        }
    }
    released_ = false;
    EnsureParts();
    m_InputActive = isActive;
    engine::Transform& ring = m_AtiveImage->transform();
    Point* point = currentPoint.Get();
    if (engine::World::NothingDrawn()) {
        SetInputActiveAtOnce(isActive, diceNumber);
        return;
    }
    if (isActive) {
        if (point) point->UpdatePosition(true, kSelectDuration);
        sortingOrder = 2;
        m_AtiveImage->SetActive(true);
        atRest_ = false;
        ownTweens_ = true;
        tw::Scale(transform(), kSelectedScale, kSelectDuration);
        KillRingTweens();
        ringTweens_ = true;
        ring.SetLocalScale(0.0f);
        tw::LocalRotate(ring, engine::Vec3{0, 0, 0}, kRingDuration);
        tw::Scale(ring, 1.0f, kRingDuration).OnComplete([this, diceNumber] {
            engine::Transform& r = m_AtiveImage->transform();
            rotateTween =
                tw::LocalRotate(r, engine::Vec3{0, 0, 360}, kRingSpinSeconds, tw::RotateMode::FastBeyond360)
                    .SetEase(tw::Ease::Linear)
                    .SetLoops(-1, tw::LoopType::Incremental);
            scaleTween = tw::Scale(r, kRingPulseScale, kRingPulseDuration).SetLoops(-1, tw::LoopType::Yoyo);
            hintMoveCount = diceNumber;
            ShowHint(diceNumber);
        });
        return;
    }

    hintMoveCount = 0;
    ShowHint(0);
    if (!point) {
        KillRingTweens();
        transform().SetLocalScale(1.0f);
        m_AtiveImage->SetActive(false);
        return;
    }
    // A scale-up still running from the selection would otherwise outlast the settle below.
    if (!busy_) KillOwnTweens();
    if (point->Pawns().size() > 1) {
        point->UpdatePosition(false, kJoinDuration);
    } else if (!busy_) {
        atRest_ = false;
        ownTweens_ = true;
        tw::Move(transform(), engine::Vec3{point->Position()}, kRingDuration);
        tw::Scale(transform(), 1.0f, kRingDuration);
    }
    KillRingTweens();
    ringTweens_ = true;
    tw::Scale(ring, 0.0f, kRingDuration).OnComplete([this] {
        m_AtiveImage->SetActive(false);
        sortingOrder = 1;
    });
}

void Pawn::SetInputActiveAtOnce(bool isActive, int diceNumber) {
    engine::Transform& ring = m_AtiveImage->transform();
    Point* point = currentPoint.Get();
    if (isActive) {
        if (point) point->UpdatePosition(true, 0);
        sortingOrder = 2;
        m_AtiveImage->SetActive(true);
        transform().SetLocalScale(kSelectedScale);
        atRest_ = false;
        KillRingTweens();
        ring.SetLocalScale(1.0f);
        ring.SetLocalEulerAngles(engine::Vec3{0, 0, 0});
        // The hint appears once the ring has grown, as on screen; the ring's spin and pulse would
        // stand still anyway.
        ringTweens_ = true;
        tw::DelayedCall(kRingDuration, [this, diceNumber] {
            hintMoveCount = diceNumber;
            ShowHint(diceNumber);
        }).SetTarget(m_AtiveImage);
        return;
    }
    hintMoveCount = 0;
    ShowHint(0);
    KillRingTweens();
    if (!point) {
        transform().SetLocalScale(1.0f);
        m_AtiveImage->SetActive(false);
        return;
    }
    // A computer seat lets go of all its pawns before each choice; most of them were never
    // selectable and stand where their point put them, with nothing left to settle.
    const auto atRest = [](const Pawn* p) { return p->atRest_; };
    if (!busy_ && !ownTweens_ && !timedCall_ && !m_AtiveImage->activeSelf() && atRest_ &&
        std::all_of(point->Pawns().begin(), point->Pawns().end(), atRest)) {
        ring.SetLocalScale(0.0f);
        sortingOrder = 1;
        released_ = true;
        return;
    }
    if (!busy_) KillOwnTweens();
    if (point->Pawns().size() > 1) {
        point->UpdatePosition(false, 0);
    } else if (!busy_) {
        SetPosition(point->Position());
        transform().SetLocalScale(1.0f);
        atRest_ = point->Pawns().size() == 1;
    }
    ring.SetLocalScale(0.0f);
    m_AtiveImage->SetActive(false);
    sortingOrder = 1;
    released_ = true;
}

void Pawn::ShowHint(int moveCount) {
    if (moveCount > 0 && PointIndex + moveCount < int(MovePoints.size()) && hintActive) {
        Point* target = PointIndex < 0 ? MovePoints[0] : MovePoints[size_t(PointIndex + moveCount)];
        hintPoint = target;
        target->ColorSetActive(hintColor);
        return;
    }
    if (Point* p = currentPoint.Get()) p->ColorSetActive(false);
    if (hintPoint) hintPoint->ColorSetActive(false);
    hintPoint = nullptr;
}

void Pawn::OnHintActive(bool isActive) {
    hintActive = isActive;
    ShowHint(isActive ? hintMoveCount : -1);
}

void Pawn::OnPointerDown(engine::input::PointerEventData& /*eventData*/) {
    Tap();
}

void Pawn::Tap() {
    if (!m_InputActive) return;
    OnPointClick.Invoke(this);
    SetInputActive(false, 0);
}

void Pawn::NearbyPawnsUpdate() {
    ForwardNearbyPawnsUpdate();
    if (PointIndex < 0) return;
    const int count = int(MovePoints.size());
    Point* const* points = MovePoints.data();
    const int first = std::max(PointIndex - kNearbyRange, 0);
    const uint32_t* numbers = PathNumbers();
    const uint8_t* occupied = Point::Occupied();
    for (int j = std::min(PointIndex, count) - 1; j >= first; --j) {
        if (numbers && !occupied[numbers[j]]) continue;
        for (Pawn* other : points[j]->m_Pawns)
            if (other->m_PawnColor != m_PawnColor) BackwardNearbyPawns.emplace_back(other, PointIndex - j);
    }
}

namespace {

// Bit k set when the point numbered numbers[k] has a pawn (the occupancy bytes are 0 or 1).
template <size_t... K> uint32_t OccupiedAhead(const uint32_t* numbers, std::index_sequence<K...>) {
    const uint8_t* occupied = Point::Occupied();
    return ((uint32_t(occupied[numbers[K]]) << K) | ...);
}

// The bytes of the ten numbers from first on as a mask (bit k for first + k), read side by side:
// one multiply gathers the low bits of eight bytes into one byte (byte k to bit k).
uint32_t OccupiedRun(uint32_t first) {
    const uint8_t* bytes = Point::Occupied() + first;
    if constexpr (std::endian::native == std::endian::little) {
        uint64_t low;
        std::memcpy(&low, bytes, sizeof low);
        static_assert(Pawn::kNearbyRange == 10);
        return uint32_t((low * 0x0102040810204080ull) >> 56) | uint32_t(bytes[8]) << 8 |
               uint32_t(bytes[9]) << 9;
    } else {
        uint32_t mask = 0;
        for (int k = 0; k < Pawn::kNearbyRange; ++k)
            mask |= uint32_t(bytes[k]) << k;
        return mask;
    }
}

uint32_t OccupiedAhead(const uint32_t* numbers, int count) {
    const uint8_t* occupied = Point::Occupied();
    uint32_t mask = 0;
    for (int k = 0; k < count; ++k)
        mask |= uint32_t(occupied[numbers[k]]) << k;
    return mask;
}

} // namespace

[[gnu::always_inline]] inline void Pawn::ScanAhead() {
    ForwardNearbyPawns.clear();
    BackwardNearbyPawns.clear();
    if (PointIndex < 0) return;
    const int count = int(MovePoints.size());
    Point* const* points = MovePoints.data();
    // In order of distance, and on one point in order of arrival.
    const int last = std::min(PointIndex + kNearbyRange, count - 1);
    // Most points are empty, which the occupancy bytes tell without touching them: the range's
    // bytes are gathered into one mask (a full range without a branch), then only the points with
    // pawns are visited.
    if (const uint32_t* numbers = PathNumbers()) {
        const int span = last - PointIndex;
        if (span <= 0) return;
        const uint32_t* ahead = numbers + PointIndex + 1;
        // The range is at most two runs of numbers one after another (the track's wrap, the turn
        // into the home column), read in one go each; bytes past a run are masked off.
        const uint32_t* runs = numbers + MovePoints.size() + PointIndex + 1;
        const int first = std::min<int>(int(runs[0]), span);
        uint32_t mask0;
        if (first == span) {
            mask0 = OccupiedRun(ahead[0]) & ((1u << span) - 1);
        } else if (int(runs[first]) >= span - first) {
            mask0 = (OccupiedRun(ahead[0]) & ((1u << first) - 1)) |
                    ((OccupiedRun(ahead[first]) & ((1u << (span - first)) - 1)) << first);
        } else {
            mask0 = span == kNearbyRange ? OccupiedAhead(ahead, std::make_index_sequence<kNearbyRange>{})
                                         : OccupiedAhead(ahead, span);
        }
        for (uint32_t mask = mask0; mask != 0; mask &= mask - 1) {
            const int j = PointIndex + 1 + std::countr_zero(mask);
            for (Pawn* other : points[j]->m_Pawns)
                if (other->m_PawnColor != m_PawnColor) ForwardNearbyPawns.emplace_back(other, j - PointIndex);
        }
        return;
    }
    for (int j = PointIndex + 1; j <= last; ++j)
        for (Pawn* other : points[j]->m_Pawns)
            if (other->m_PawnColor != m_PawnColor) ForwardNearbyPawns.emplace_back(other, j - PointIndex);
}

void Pawn::ForwardNearbyPawnsUpdate() {
    ScanAhead();
}

void Pawn::ForwardNearbyTargets(const std::vector<Pawn*>& pawns, int nearbyLimit,
                                std::vector<NearbyPawnData>& out) {
    out.clear();
    for (Pawn* pawn : pawns) {
        // A pawn in its house sees nothing; its lists were emptied by the last scan.
        if (pawn->PointIndex < 0 && pawn->ForwardNearbyPawns.empty() && pawn->BackwardNearbyPawns.empty())
            continue;
        pawn->ScanAhead();
        // Each list is in order of distance, so it ends at the first entry past the limit.
        for (const NearbyPawnData& d : pawn->ForwardNearbyPawns) {
            if (d.Distance > nearbyLimit) break;
            out.push_back(d);
        }
    }
}

void Pawn::TakePathNumbers() {
    // Taken again whenever the path is not the one they came from; a path with a missing point is
    // scanned point by point.
    const size_t n = MovePoints.size();
    pathNumbersOf_ = MovePoints.data();
    pathNumbers_.assign(2 * n, 1);
    pathNumbersUsable_ = n > 0;
    for (size_t i = 0; i < n && pathNumbersUsable_; ++i) {
        if (const Point* p = MovePoints[i])
            pathNumbers_[i] = p->Number();
        else
            pathNumbersUsable_ = false;
    }
    if (!pathNumbersUsable_) return;
    uint32_t* runs = pathNumbers_.data() + n;
    for (size_t i = n - 1; i-- > 0;)
        if (pathNumbers_[i + 1] == pathNumbers_[i] + 1)
            runs[i] = std::min<uint32_t>(runs[i + 1] + 1, kNearbyRange);
}

void Pawn::ScalePawn(bool active, bool isRemove) {
    transform().SetLocalScale(active ? 1.0f : 0.0f);
    atRest_ = false;
    if (isRemove)
        if (Point* p = currentPoint.Get()) p->RemovePawn(this, kJoinDuration);
}

void Pawn::GameOver() {
    EmojiPin.Hide();
}

void Pawn::ResetPawn() {
    StopAllCoroutines();
    KillOwnTweens();
    KillRingTweens();
    busy_ = false;
}

void Pawn::Reset() {
    if (Point* slot = DeathPoint.Get()) slot->RemovePawn(this, 0);
    m_Index = -1;
    pawnSprite = {};
    m_PawnColor = Kelvane::PawnColor::RED;
    MovePoints.clear();
    pathNumbersOf_ = nullptr;
    DeathPoint = nullptr;
    m_InputActive = false;
    TotalMoveCount = -1;
    gameObject().SetName("Pawn");
}

} // namespace Kelvane::GamePlay
