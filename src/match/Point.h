#pragma once
// One point of a board: a track point, a start point, a point of a home column or a house slot.
// Pawns standing on it are kept in arrival order and laid out as a stack around the point.
//
// The point's picture is a seam: the rules keep its colour (tint and alpha) here, and the drawing
// layer, when there is one, sets hasImage and listens on onImageColor. A point without an image
// ignores every highlight request.
#include "match/MatchTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Kelvane::GamePlay {

class Pawn;

class Point : public engine::Component {
public:
    // What a roll reads of a point (its type, its pawns, whether it shows anything) comes first.
    Kelvane::GamePlay::PointType m_PointType = Kelvane::GamePlay::PointType::NONE; // content
    bool hasImage = false;           // the picture seam (see above)
    std::vector<Pawn*> m_Pawns;      // in order of arrival
    float activePawnRadius = 0.12f;  // stack radius while its pawns are selectable
    float defaultPawnRadius = 0.05f; // stack radius at rest

    engine::Color imageColor = engine::Color::White();
    std::function<void(engine::Color)> onImageColor;

    // Scale of a pawn that shares its point with others.
    static constexpr float kStackedPawnScale = 0.75f;

    Point();
    ~Point() override;

    Kelvane::GamePlay::PointType PointType() const { return m_PointType; }
    // The picture's alpha ColorSetActive(active) gives (a death point's stays opaque).
    float ActiveAlpha(bool active) const {
        return m_PointType == Kelvane::GamePlay::PointType::DEATH ? 1.0f : active ? 0.5f : 0.0f;
    }
    const std::vector<Pawn*>& Pawns() const { return m_Pawns; }
    // World position (x, y).
    engine::Vec2 Position() const;
    // Order among the siblings in the board's point container.
    int Index() const;

    // Sets pawn.currentPoint and appends the pawn unless it is already here; then lays the stack out.
    void AddPawn(Pawn* pawn, float duration);
    // Removes the pawn if present (its currentPoint is left as it was); then lays the stack out.
    void RemovePawn(Pawn* pawn, float duration);
    // Spreads the pawns on a circle (active or resting radius) at scale 0.75, or puts a lone pawn
    // on the point at scale 1; animated over duration, or at once when duration <= 0.
    void UpdatePosition(bool isActive, float duration);
    // The pawn a pawn of pawnColor arriving here could capture: none on a safe point (any type but
    // NONE), otherwise the first pawn of another colour in arrival order, or none.
    Pawn* GetKillablePawn(PawnColor pawnColor) const;
    void SetRadius(float _activePawnRadius, float _defaultPawnRadius);
    // Tints the image (pure white on HOME points) and shows it as a hint.
    void ColorSetActive(engine::Color color);
    // Alpha at once: 1 on house slots whatever active says, otherwise 0.5 when active, 0 when not.
    void ColorSetActive(bool active);

    // Whether any pawn stands on a point: a byte per live point, the points numbered densely (a
    // board's points take a few cache lines of it), kept by AddPawn and RemovePawn. A scan along a
    // path reads these instead of every point it passes.
    uint32_t Number() const { return number_; }
    static const uint8_t* Occupied() { return occupied_.data(); }
    // The bytes after the highest number that may be read (they are 0): a scan reads a range's
    // bytes in one go from the first of them.
    static constexpr size_t kOccupiedSlack = 16;

protected:
    void Start() override;

private:
    void SetImageColor(engine::Color color);
    void LayOutStack(bool isActive, float duration); // UpdatePosition past its lone-pawn case
    void NoteOccupied() { occupied_[number_] = m_Pawns.empty() ? 0 : 1; }

    uint32_t number_ = 0;
    static inline std::vector<uint8_t> occupied_;     // numbers in use, then kOccupiedSlack zero bytes
    static inline uint32_t numbers_ = 0;              // numbers handed out (in use or free)
    static inline std::vector<uint32_t> freeNumbers_; // highest first
    static inline bool freeSorted_ = true;
};

} // namespace Kelvane::GamePlay
