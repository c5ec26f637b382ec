#pragma once
// The burst played when a pawn arrives home: a ring of stars and sparks flying out of the board's
// centre, spinning and fading. Pooled: the pieces are made once and reused by every burst.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <vector>

namespace engine::ui {
class SpriteRenderer;
}

namespace Kelvane::GamePlay {

class WinParticles : public engine::Component {
public:
    static constexpr int kPieces = 18;
    static constexpr float kSeconds = 0.9f;

    float spread = 3.0f; // world units the pieces fly out
    float pieceSize = 0.45f;
    int sortingOrder = 30;

    void Play();
    int PlayCount() const { return plays_; }

protected:
    void OnDestroy() override;

private:
    void EnsurePieces();
    std::vector<engine::ui::SpriteRenderer*> pieces_;
    int plays_ = 0;
};

} // namespace Kelvane::GamePlay
