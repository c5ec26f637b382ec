#pragma once
// Touch on the board: a tap selects the selectable pawn nearest to it within kReach canvas pixels,
// so a pawn in a stack or on a crowded point is as easy to hit as a lone one.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/input/EventHandlers.h"

#include <vector>

namespace Kelvane::GamePlay {

class Pawn;

class PawnPicker : public engine::Component, public engine::input::IPointerDownHandler {
public:
    static constexpr float kReach = 115.0f; // canvas pixels

    // The pawns to choose from (every pawn of the match).
    const std::vector<Pawn*>* pawns = nullptr;

    // The selectable pawn nearest to a world point, within the reach; null when none is.
    Pawn* Nearest(engine::Vec2 world) const;
    void OnPointerDown(engine::input::PointerEventData& eventData) override;
};

} // namespace Kelvane::GamePlay
