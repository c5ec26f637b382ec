#pragma once
// One pawn: where it stands on its colour's path, how it walks (tween chains with completion
// callbacks), how it is sent back when captured, its selectable state with ring and move hint, and
// the scan for opponents near it.
//
// Object layout (made when the component wakes up):
//   Pawn                the board position; stacks spread and scale this object
//     Holder            m_Holder, scaled by the board's pawn scale
//       View            the picture in its own units (kViewUnitsPerCell per board cell)
//         PawnImage     m_PawnImage; lifted while stepping
//         PawnHint      m_PawnHint
//         ActiveImage   m_AtiveImage, the ring of a selectable pawn (spins and pulses)
// The drawing layer hangs its pictures on these objects; the sprites, the sorting order, the
// skull effect and the emoji bubble are seams below, so the rules never depend on drawing.
//
// A pawn must not be given a new move before moveCompleteAction (or deathMoveCompleteAction) has
// been called for the previous one; a move asked for while one runs is refused and logged.
#include "match/EmojiType.h"
#include "match/MatchTypes.h"
#include "match/NearbyPawnData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Sprite.h"
#include "platform/input/EventHandlers.h"
#include "platform/tween/Tween.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Kelvane::GamePlay {

class Point;

// The pawn's emoji bubble; the emoji system fills the hooks in. Without them nothing is shown.
struct EmojiPin {
    std::function<void(const std::vector<EmojiSystem::EmojiType>&)> onShow;
    std::function<void()> onHide;
    void Show(const std::vector<EmojiSystem::EmojiType>& emojiTypes) const {
        if (onShow) onShow(emojiTypes);
    }
    void Hide() const {
        if (onHide) onHide();
    }
};

class Pawn : public engine::Component, public engine::input::IPointerDownHandler {
    // What the rules read for every pawn on every roll (the scan for opponents ahead, the movable
    // pawns, the computer's choice, releasing the pawns) comes first and together, so that it takes
    // two or three cache lines of the pawn instead of most of them.
public:
    int PointIndex = -1;     // index in MovePoints; -1 in the house
    int TotalMoveCount = -1; // index of the final point
    Kelvane::PawnColor m_PawnColor = Kelvane::PawnColor::RED;
    bool IsDeath = true;        // in the house or on the way back there
    bool m_InputActive = false; // selectable

private:
    bool busy_ = false;
    // Kept so that the common cases need no search through the running tweens, and a computer's
    // choice need not lay out again what already stands at rest when nothing is drawn.
    bool ownTweens_ = false;  // a tween on the pawn or its picture may be running
    bool timedCall_ = false;  // a call made by After is waiting
    bool ringTweens_ = false; // a tween on the ring may be running
    bool atRest_ = false;     // stands at its point's resting layout, set at once, not selected
    bool released_ = false;   // the last SetInputActive was a release at once (see StillLetGo)
    bool pathNumbersUsable_ = false;

public:
    engine::Ref<Point> currentPoint; // the point the pawn last joined
    Point* hintPoint = nullptr;
    std::vector<Point*> MovePoints; // its path
    std::vector<NearbyPawnData> ForwardNearbyPawns, BackwardNearbyPawns;

private:
    Point* const* pathNumbersOf_ = nullptr; // the path pathNumbers_ were taken from (null: take them again)
    // The numbers of the path's points, then per index how many points from there on carry
    // numbers that go up one by one (at most kNearbyRange): their occupancy bytes lie side by side.
    std::vector<uint32_t> pathNumbers_;

public:
    using MoveCompleteAction = std::function<void(Point* point, bool isWin)>;

    // Durations and sizes of the animations (seconds, board cells, view units).
    static constexpr float kStepDuration = 0.06f;
    static constexpr float kStepLift = 20.0f; // view units the picture rises while stepping
    static constexpr float kStepScale = 1.2f;
    static constexpr float kJumpPower = 0.5f;
    static constexpr float kJumpDuration = 0.2f; // times moveSpeed
    static constexpr float kHomeJumpPower = 0.1f;
    static constexpr float kHomeJumpDuration = 0.1f;
    static constexpr float kJoinDuration = 0.3f; // stacks regroup over this
    static constexpr float kSelectedScale = 1.2f;
    static constexpr float kSelectDuration = 0.3f;
    static constexpr float kRingDuration = 0.1f;
    static constexpr float kRingSpinSeconds = 1.0f; // per turn
    static constexpr float kRingPulseScale = 1.2f;
    static constexpr float kRingPulseDuration = 0.3f;
    static constexpr float kViewUnitsPerCell = 100.0f;
    static constexpr float kBackMoveSlow = 0.03f, kBackMoveMedium = 0.02f, kBackMoveFast = 0.01f;
    static constexpr int kNearbyRange = 10;
    static constexpr float kMovePitchMin = 0.5f, kMovePitchMax = 0.8f;

    // Scene parts (see the layout above).
    engine::Transform* m_Holder = nullptr;
    engine::GameObject* m_PawnImage = nullptr;
    engine::GameObject* m_PawnHint = nullptr;
    engine::GameObject* m_AtiveImage = nullptr;
    engine::Sprite pawnSprite;            // on the pawn picture, the hint copy and the world sprite
    int sortingOrder = 1;                 // 1 at rest, 2 while selectable
    std::function<void()> SkullExplosion; // played on a capturing pawn; empty: nothing
    Kelvane::GamePlay::EmojiPin EmojiPin;

    engine::Ref<Point> DeathPoint; // its own house slot
    int MoveCount = 0;             // steps still to go in the running move
    int m_Index = -1;              // number within the seat
    float backMoveDuration = kBackMoveSlow;
    engine::tween::Tween rotateTween, scaleTween; // the ring's spin and pulse
    PlayerGroup playerGroup = PlayerGroup::NONE;
    MoveCompleteAction moveCompleteAction;
    std::function<void()> deathMoveCompleteAction;
    engine::Event<Pawn*> OnPointClick;
    engine::Event<> OnPawnMoveUpdate;
    bool isBattleMode = false;
    float moveSpeed = 1.0f; // duration multiplier; larger is slower
    bool hintActive = false;
    engine::Color hintColor = engine::Color::White();
    int hintMoveCount = 0;

    int Index() const { return m_Index; }
    Kelvane::PawnColor PawnColor() const { return m_PawnColor; }
    void SetPawnColor(Kelvane::PawnColor color) { m_PawnColor = color; }
    bool InputActive() const { return m_InputActive; }
    int DistanceCount() const { return TotalMoveCount - PointIndex; }
    // A move or a walk back is running.
    bool IsMoving() const { return busy_; }
    // Taps reach the pawn only while it is selectable (the canvas group of the picture).
    bool AcceptsTaps() const { return m_InputActive; }
    bool RingVisible() const { return m_AtiveImage && m_AtiveImage->activeSelf(); }

    void Init(int index, Kelvane::PawnColor pawnColor, const engine::Sprite& sprite, Point* deathPoint,
              const std::vector<Point*>& movePoints);
    void Setup(engine::Transform* parent, float scale);
    // Into the house: IsDeath, PointIndex -1, joins its slot at once.
    void SetActive();
    void Move(int moveCount, MoveCompleteAction onMoveComplete);
    // When nothing is drawn (off the battle track) a move can be played all at once: the caller waits
    // MoveSeconds(moveCount), then MoveNow gives the state, calls and completion the drawn move
    // leaves at its end.
    bool FoldsMoves() const;
    double MoveSeconds(int moveCount) const;
    void MoveNow(int moveCount, MoveCompleteAction onMoveComplete);
    // Placement without animation: below 0 into the house; an index past the path changes the
    // counters and places the pawn nowhere.
    void ForceMove(int index);
    // Sent back after a capture (the capturing seat has set IsDeath already).
    void PawnDeath(std::function<void()> onMoveComplete);
    // The point index steps ahead (MovePoints[PointIndex + index]), or null past the path.
    Point* GetMovePoint(int index) const {
        const int i = PointIndex + index;
        if (i < 0 || i >= int(MovePoints.size())) return nullptr;
        return MovePoints[size_t(i)];
    }
    void SetInputActive(bool isActive, int diceNumber);
    // SetInputActive(false, 0) on each pawn in turn, the common case without a call per pawn.
    static void LetGo(const std::vector<Pawn*>& pawns);
    void ShowHint(int moveCount);
    void OnHintActive(bool isActive);
    // A tap: ignored unless selectable; raises OnPointClick(this) and becomes unselectable.
    void OnPointerDown(engine::input::PointerEventData& eventData) override;
    void Tap();
    void OnMoveSpeedUpdate(float speed) { moveSpeed = speed; }
    void NearbyPawnsUpdate();
    // Refreshes ForwardNearbyPawns only and empties BackwardNearbyPawns (what a roll needs).
    void ForwardNearbyPawnsUpdate();
    // ForwardNearbyPawnsUpdate on each pawn in turn, with their entries up to nearbyLimit, pawn by
    // pawn, in out (cleared first): a seat's scan before a roll without a call per pawn.
    static void ForwardNearbyTargets(const std::vector<Pawn*>& pawns, int nearbyLimit,
                                     std::vector<NearbyPawnData>& out);
    void ScalePawn(bool active, bool isRemove);
    void GameOver();
    void ResetPawn();
    void Reset();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Step();
    void StepTo(Point* target);
    // When nothing is drawn: a whole move, or a whole walk back, as one timed call at the moment
    // the drawn one would end, with the same counters, points and progress updates at its end.
    struct Walk {
        int index, left, steps; // where a move ends, the count it leaves, its drawn steps
        bool win;               // ends with the home arc
        double seconds;         // how long it is drawn
    };
    Walk PlanWalk(int moveCount) const;
    void WalkAtOnce();
    void WalkBackAtOnce();
    // fn at once inside MoveNow, otherwise after that many seconds (see After).
    void Land(double seconds, std::function<void()> fn);
    // fn after that many seconds of game time, killed with the pawn's own tweens.
    void After(double seconds, std::function<void()> fn);
    void AfterDue(double due, double seconds);
    void Jump(Point* target, std::function<void()> onComplete);
    void MoveEnd(bool isWin);
    void BackMove();
    void FinishMove(Point* point, bool isWin);
    // SetInputActive when nothing is drawn: the end of every animation at once.
    void SetInputActiveAtOnce(bool isActive, int diceNumber);
    // A release at once would change nothing but the point's colour: the last one left the ring
    // down, no hint and no selection, and the pawn and its point's stack stand as it left them.
    bool StillLetGo(const Point* point) const;
    bool RestsLetGo(const Point* point) const; // StillLetGo but for the check that nothing is drawn
    void KillOwnTweens();
    void KillRingTweens();
    void SetPosition(engine::Vec2 position);
    void EnsureParts();
    // The occupancy numbers of MovePoints (see Point::Occupied), or null to look at every point.
    const uint32_t* PathNumbers() {
        if (pathNumbersOf_ != MovePoints.data() || pathNumbers_.size() != 2 * MovePoints.size())
            TakePathNumbers();
        return pathNumbersUsable_ ? pathNumbers_.data() : nullptr;
    }
    void TakePathNumbers();
    void ScanAhead(); // the body of ForwardNearbyPawnsUpdate

    std::function<void()> afterCall_; // the call After keeps waiting
    bool landNow_ = false;            // inside MoveNow
    Walk walk_{};                     // the move WalkAtOnce lands
    friend class Point;
};

} // namespace Kelvane::GamePlay
