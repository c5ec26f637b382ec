/*
 * Turns a press on the board into a tap on the nearest pawn that accepts input. Both points are
 * compared in canvas pixels, the unit of the reach.
 */
#include "play/PawnPicker.h"

#include "match/Pawn.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Camera2D.h"

namespace Kelvane::GamePlay {

Pawn* PawnPicker::Nearest(engine::Vec2 world) const {
    if (!pawns) return nullptr;
    const engine::Vec2 at = engine::ui::Camera2D::WorldToCanvas(engine::Vec3{world});
    Pawn* best = nullptr;
    // Squared distances are compared, so the reach of 115 becomes 13225. On a tie the later pawn
    // in the list wins.
    float bestDistance = kReach * kReach;
    for (Pawn* p : *pawns) {
        if (!p || !p->InputActive()) continue;
        const engine::Vec2 c = engine::ui::Camera2D::WorldToCanvas(p->transform().position());
        const float dx = c.x - at.x, dy = c.y - at.y;
        const float d = dx * dx + dy * dy;
        if (d <= bestDistance) {
            bestDistance = d;
            best = p;
        }
    }
    return best;
}

void PawnPicker::OnPointerDown(engine::input::PointerEventData& eventData) {
    if (Pawn* p = Nearest({eventData.worldPosition.x, eventData.worldPosition.y})) p->Tap();
}

} // namespace Kelvane::GamePlay
