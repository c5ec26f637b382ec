#pragma once
// The avatar roulette of the online opponent search: a strip of avatars that scrolls past inside
// an opponent's avatar window until the "opponent" is found.
//
// The seat panel shows it over the avatar while it searches:
//
//   ProfileSearch* roulette = ProfileSearch::Create(avatarWindow, {92, 92}, avatarSprites);
//   roulette->StartSearching(Random::Range(1.0f, 4.5f), [] { /* found */ });
//   roulette->StopSearching();                       // when every seat is found
//
// Each frame the strip moves `speed` along its axis; a picture that has left the window at -200
// comes back in at +200 with another avatar.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Sprite.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class CanvasGroup;
class Image;
} // namespace engine::ui

namespace Kelvane::GamePlay {

class ProfileSearch : public engine::Component {
public:
    static constexpr float kWrapAt = -200, kWrapTo = 200;

    bool horizontal = true;
    float speed = 1; // distance per frame
    std::vector<engine::Sprite> sprites;
    std::vector<engine::Ref<engine::ui::Image>> images; // the strip
    bool isSearching = false;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;

    // Shows it, lays the strip out and starts it; onAction runs after `duration` seconds (the
    // strip keeps running until StopSearching).
    void StartSearching(float duration, std::function<void()> onAction);
    void StopSearching();
    void SearchingActive(bool active);
    // Lays the strip out side by side, every picture showing the same random avatar (never the
    // first sprite, which is the avatar the seat ends up with).
    void Setup();

    // The standard roulette: a clipped window of `size` with three pictures, hidden.
    static ProfileSearch* Create(engine::GameObject* parent, engine::Vec2 size,
                                 std::vector<engine::Sprite> sprites, engine::Vec2 position = {});

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::tween::Tween found_;
};

} // namespace Kelvane::GamePlay
