#pragma once
// The pictures of one pawn: a soft shadow on the board, the glossy pawn that lifts as it steps, and
// the spinning ring of a selectable pawn. Only boards that are drawn have them; the rules never
// depend on them.
#include "platform/core/Component.h"

namespace engine::ui {
class SpriteRenderer;
}

namespace Kelvane::GamePlay {

class Pawn;

class PawnView : public engine::Component {
public:
    static constexpr int kSortingBase = 10;

    // Hangs the pictures on the pawn's parts (its picture, ring and a shadow).
    static PawnView* Attach(Pawn& pawn);

protected:
    void LateUpdate() override;

private:
    Pawn* pawn_ = nullptr;
    engine::ui::SpriteRenderer *body_ = nullptr, *shadow_ = nullptr, *ring_ = nullptr;
    int shownOrder_ = -1;
};

} // namespace Kelvane::GamePlay
