/*
 * Scatters a ring of small sprites out from this object's origin and fades them out. Play builds
 * the pool on its first call, then puts each piece back to its starting state and launches new
 * tweens on it, so a burst can cut into one still running.
 */
#include "play/WinParticles.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/tween/Tween.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/UiTweens.h"
#include <fmt/format.h>

#include <cmath>

namespace Kelvane::GamePlay {

namespace tw = engine::tween;

// pieceSize and sortingOrder are read only here, so set them before the first Play; spread is read
// again for each burst.
void WinParticles::EnsurePieces() {
    if (!pieces_.empty()) return;
    static const char* const kArt[] = {"art/spark_star.svg", "art/spark_dot.svg"};
    for (int i = 0; i < kPieces; ++i) {
        engine::GameObject* g = engine::GameObject::Create(fmt::format("Spark ({})", i), &gameObject());
        auto* r = g->AddComponent<engine::ui::SpriteRenderer>();
        r->SetSprite(kArt[i % 2]);
        r->size = {pieceSize, pieceSize};
        r->sortingOrder = sortingOrder;
        r->SetAlpha(0);
        pieces_.push_back(r);
    }
}

void WinParticles::Play() {
    ++plays_;
    EnsurePieces();
    for (size_t i = 0; i < pieces_.size(); ++i) {
        engine::ui::SpriteRenderer* r = pieces_[i];
        engine::Transform& t = r->transform();
        // The moves are tweens on the transform and the fade is one on the renderer, so both are
        // killed before the piece is reset. A leftover fade would otherwise dim the new burst.
        tw::Kill(t);
        tw::Kill(r);
        const float angle =
            float(i) / float(pieces_.size()) * 6.2831853f + engine::Random::CosmeticRange(-0.2f, 0.2f);
        const float reach = spread * engine::Random::CosmeticRange(0.6f, 1.0f);
        t.SetLocalPosition({0, 0, 0});
        t.SetLocalScale(0.3f);
        t.SetLocalEulerAngles({0, 0, 0});
        r->SetAlpha(1);
        tw::LocalMove(t, {std::cos(angle) * reach, std::sin(angle) * reach, 0}, kSeconds)
            .SetEase(tw::Ease::OutCubic);
        tw::Scale(t, engine::Random::CosmeticRange(0.8f, 1.3f), kSeconds * 0.4f).SetEase(tw::Ease::OutBack);
        tw::LocalRotate(t, {0, 0, engine::Random::CosmeticRange(-270.0f, 270.0f)}, kSeconds,
                        tw::RotateMode::FastBeyond360);
        // The fade waits out the first half: with 0.9 s in all, a piece stays opaque until 0.45 s.
        tw::Fade(*r, 0.0f, kSeconds * 0.5f).SetDelay(kSeconds * 0.5f);
    }
}

void WinParticles::OnDestroy() {
    for (engine::ui::SpriteRenderer* r : pieces_) {
        tw::Kill(r->transform());
        tw::Kill(r);
    }
}

} // namespace Kelvane::GamePlay
