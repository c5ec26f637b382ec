/*
 * Plays bursts of pooled coins that pop up around a start point, fly to a target and report back
 * when the last one lands. In a burst each coin goes from TakeCoin through a scale-up tween and a
 * short pause to MoveCoin, whose completion hands it to ReturnCoin. Points arrive in canvas units
 * and pass through ToLocal before they are used as positions under the coin parent. Overlapping
 * bursts share the pool and inFlight_, and the delayed callbacks look up the system and the coin
 * again through Ref, since either may be gone by then.
 */
#include "rewards/CoinSpawnSystem.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "shell/SettingManager.h"

#include <memory>

namespace Kelvane {

namespace {

using engine::GameObject;
using engine::Vec3;
namespace tween = engine::tween;
using Common::AudioType;
using Common::SettingManager;

constexpr float kCoinSize = 72;
constexpr float kPopSeconds = 0.3f;
constexpr float kPauseSeconds = 0.1f;
constexpr float kStaggerSeconds = 0.01f;

GameObject* DefaultCoin(GameObject* parent) {
    engine::ui::Image* coin = engine::ui::CreateImage("Coin", parent, "art/coin.svg", {kCoinSize, kCoinSize});
    coin->raycastTarget = false;
    coin->preserveAspect = true;
    return &coin->gameObject();
}

} // namespace

Vec3 CoinSpawnSystem::CanvasPointOf(const GameObject& object) {
    if (const auto* rect = engine::ui::RectTransform::Of(object)) {
        engine::ui::Mat2D toCanvas;
        engine::Rect local;
        // The two out values are not used; the call only tells whether the rectangle lies under a
        // canvas. If it does not, the transform position below is the answer.
        if (rect->GetCanvasFrame(toCanvas, local)) return Vec3(rect->CanvasCenter());
    }
    return object.transform().position();
}

CoinSpawnSystem* CoinSpawnSystem::Create(GameObject* parent) {
    engine::ui::RectTransform* layer = engine::ui::CreateRect("CoinFly", parent, {0, 0});
    layer->SetStretch();
    GameObject* g = &layer->gameObject();
    CoinSpawnSystem* system = g->AddComponent<CoinSpawnSystem>();
    // The new layer is its own holder, so the coins become its children and ToLocal works in its
    // space.
    system->holder = g;
    return system;
}

GameObject* CoinSpawnSystem::CoinParent() const {
    GameObject* h = holder.Get();
    // Once the holder is gone, or if none was set, coins are placed under this component's own
    // object.
    return h ? h : &gameObject();
}

Vec3 CoinSpawnSystem::ToLocal(Vec3 canvasPoint) const {
    const GameObject* parent = CoinParent();
    if (const auto* rect = engine::ui::RectTransform::Of(*parent)) {
        engine::ui::Mat2D toCanvas;
        engine::Rect local;
        if (rect->GetCanvasFrame(toCanvas, local)) return Vec3(rect->CanvasToLocal(canvasPoint.xy()));
    }
    return parent->transform().InverseTransformPoint(canvasPoint);
}

void CoinSpawnSystem::Start() {
    poolReady_ = true;
}

void CoinSpawnSystem::OnDestroy() {
    // Matches the SetTarget of the delayed calls in CoinMove, so a coin in its pause does not
    // start flying after this.
    tween::Kill(this);
    idle_.clear();
}

GameObject* CoinSpawnSystem::TakeCoin() {
    // Entries whose object has been destroyed meanwhile are dropped on the way to a usable coin,
    // so the pool needs no notice when a coin dies elsewhere.
    while (!idle_.empty()) {
        GameObject* coin = idle_.back().Get();
        idle_.pop_back();
        if (coin && !coin->IsDestroying()) {
            coin->SetActive(true);
            return coin;
        }
    }
    GameObject* coin = coinTemplate ? coinTemplate(CoinParent()) : DefaultCoin(CoinParent());
    // A template may return null; the built-in picture then takes its place, and callers can rely
    // on getting a coin.
    if (!coin) coin = DefaultCoin(CoinParent());
    coin->SetActive(true);
    return coin;
}

void CoinSpawnSystem::ReturnCoin(GameObject* coin) {
    if (!coin) return;
    // Only idle coins count towards the limit, so overlapping bursts can have more than 100 coins
    // alive; the surplus is destroyed as it lands.
    if (idle_.size() >= kPoolCapacity) {
        GameObject::Destroy(coin);
        return;
    }
    coin->SetActive(false);
    idle_.emplace_back(coin);
}

void CoinSpawnSystem::CoinMove(Vec3 startPoint, Vec3 targetPoint, std::function<void()> onComplete) {
    startPosition = startPoint;
    targetPosition = targetPoint;
    CoinMove(std::move(onComplete));
}

void CoinSpawnSystem::CoinMove(const GameObject& from, const GameObject& to,
                               std::function<void()> onComplete) {
    CoinMove(CanvasPointOf(from), CanvasPointOf(to), std::move(onComplete));
}

void CoinSpawnSystem::CoinMove(std::function<void()> onComplete) {
    if (!poolReady_) poolReady_ = true; // a burst asked for before the first frame still plays
    SettingManager::Play(AudioType::COIN_BURST, 1.0f);
    // Without coins there would be no arrival to report the end, so the caller is told at once.
    if (numCoins <= 0) {
        if (onComplete) onComplete();
        return;
    }

    // Each burst counts its own arrivals, so overlapping bursts each end once.
    struct Burst {
        int arrived = 0;
        int total = 0;
        std::function<void()> done;
    };
    auto burst = std::make_shared<Burst>();
    burst->total = numCoins;
    burst->done = std::move(onComplete);
    // Every coin of the burst holds a copy of this, and all copies share one counter. With 20
    // coins the collect sound plays at arrivals 3, 6, 9, 12, 15 and 18, and done runs at the 20th.
    auto arrival = [burst] {
        ++burst->arrived;
        if (burst->arrived == burst->total && burst->done) burst->done();
        if (burst->arrived % 3 == 0)
            SettingManager::Play(AudioType::COIN_COLLECT, engine::Random::Range(0.5f, 1.0f));
    };

    const Vec3 start = ToLocal(startPosition);
    // Taken by value, because another burst may overwrite targetPosition while these coins are
    // still popping. It stays in canvas units; MoveCoin converts it when the coin sets off.
    const Vec3 target = targetPosition;
    engine::Ref<CoinSpawnSystem> self(this);
    for (int i = 0; i < numCoins; ++i) {
        GameObject* coin = TakeCoin();
        // Counted from here, so CoinsInFlight includes coins that are still popping up or pausing.
        ++inFlight_;
        Vec3 offset = engine::Random::InsideUnitSphere() * spawnRadius;
        offset.z = 0;
        coin->transform().SetLocalPosition(start + offset);
        coin->transform().SetLocalScale(Vec3::Zero());
        engine::Ref<GameObject> coinRef(coin);
        // Coin 0 leaves straight after its pop and pause, coin 19 another 0.19 s later. With the
        // default duration the last of 20 lands after about 0.3 + 0.1 + 0.19 + 0.8 = 1.39 s.
        const float delay = float(i) * kStaggerSeconds;
        tween::Scale(coin->transform(), 1.0f, kPopSeconds)
            .SetEase(tween::Ease::OutBack)
            .SetLink(this)
            .OnComplete([self, coinRef, target, delay, arrival] {
                tween::DelayedCall(
                    kPauseSeconds,
                    [self, coinRef, target, delay, arrival] {
                        CoinSpawnSystem* s = self.Get();
                        GameObject* c = coinRef.Get();
                        if (!s || !c) return;
                        s->MoveCoin(c, target, delay, arrival);
                    },
                    /*unscaled=*/true)
                    .SetTarget(self.Get());
            });
    }
}

void CoinSpawnSystem::MoveCoin(GameObject* coin, Vec3 targetPoint, float delay,
                               std::function<void()> onComplete) {
    if (!coin) return;
    const Vec3 from = coin->transform().localPosition();
    // By default the middle point lies up to 200 * 3 = 600 units from where the coin stands, which
    // gives each coin a curve of its own.
    Vec3 stray = engine::Random::InsideUnitSphere() * (spawnRadius * pathRadius);
    stray.z = 0;
    const Vec3 to = ToLocal(targetPoint);
    engine::Ref<CoinSpawnSystem> self(this);
    engine::Ref<GameObject> coinRef(coin);
    tween::LocalPath(coin->transform(), {from + stray, to}, duration, tween::PathType::CatmullRom,
                     tween::PathMode::Sidescroller2D, 10)
        .SetEase(moveEase)
        .SetDelay(delay)
        .SetLink(this)
        .OnComplete([self, coinRef, onComplete] {
            if (CoinSpawnSystem* s = self.Get()) {
                --s->inFlight_;
                // The coin is back in the pool before onComplete runs, so a burst started from the
                // callback can already reuse it.
                s->ReturnCoin(coinRef.Get());
            }
            if (onComplete) onComplete();
        });
}

} // namespace Kelvane
