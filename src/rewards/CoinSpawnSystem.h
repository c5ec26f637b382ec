#pragma once
// The coin reward animation: a burst of coins pops up around the place a reward came from (a bonus
// day, a wheel piece, a gift, a prize row), each coin flies along a curved path to the coin widget,
// and when the last coin has landed the caller is told, so that the widget can count up to the new
// balance. Coins are pooled and reused; bursts may overlap and share the pool.
//
// Points are canvas units (the centre of the canvas is 0, 0; y up), as RectTransform::CanvasCenter
// gives them:
//
//   CoinSpawnSystem* coins = CoinSpawnSystem::Create(canvas);     // on top of the screen
//   coins->CoinMove(*dayIcon, *widget->icon, [=] { widget->SetAmount(total, 0.3f); });
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/tween/Ease.h"

#include <functional>
#include <memory>
#include <vector>

namespace Kelvane {

class CoinSpawnSystem : public engine::Service<CoinSpawnSystem> {
public:
    // The most idle coins the pool keeps; a coin returned to a full pool is destroyed.
    static constexpr size_t kPoolCapacity = 100;

    // Parent of the coin objects (a full-screen rectangle drawn above the screen's content).
    engine::Ref<engine::GameObject> holder;
    // Makes one coin picture under the given parent. Unset: a 72-unit coin image.
    std::function<engine::GameObject*(engine::GameObject* parent)> coinTemplate;
    float duration = 0.8f;   // seconds of one coin's flight
    int numCoins = 20;       // coins per burst
    float spawnRadius = 200; // radius of the burst around the start point
    float pathRadius = 3;    // how far the middle of a coin's path may stray, in spawn radii
    engine::tween::Ease moveEase = engine::tween::Ease::OutFlash;

    engine::Vec3 startPosition;
    engine::Vec3 targetPosition;

    // Stores both points and runs a burst between them.
    void CoinMove(engine::Vec3 startPoint, engine::Vec3 targetPoint, std::function<void()> onComplete);
    // A burst between the stored points.
    void CoinMove(std::function<void()> onComplete);
    // A burst from the centre of one widget to the centre of another (objects without a rectangle
    // under a canvas count as their transform position).
    void CoinMove(const engine::GameObject& from, const engine::GameObject& to,
                  std::function<void()> onComplete);
    // One coin's flight from where it stands to `targetPoint`, after `delay` seconds.
    void MoveCoin(engine::GameObject* coin, engine::Vec3 targetPoint, float delay,
                  std::function<void()> onComplete);

    // The coins waiting in the pool, and those out flying.
    size_t IdleCoins() const { return idle_.size(); }
    int CoinsInFlight() const { return inFlight_; }

    // A coin fly on its own full-screen layer under `parent` (a canvas or a widget covering it),
    // drawn above its earlier siblings.
    static CoinSpawnSystem* Create(engine::GameObject* parent);
    // The canvas point of a widget's centre (its transform position when it is no widget).
    static engine::Vec3 CanvasPointOf(const engine::GameObject& object);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::GameObject* TakeCoin();
    void ReturnCoin(engine::GameObject* coin);
    engine::GameObject* CoinParent() const;
    engine::Vec3 ToLocal(engine::Vec3 canvasPoint) const;

    std::vector<engine::Ref<engine::GameObject>> idle_;
    int inFlight_ = 0;
    bool poolReady_ = false;
};

} // namespace Kelvane
