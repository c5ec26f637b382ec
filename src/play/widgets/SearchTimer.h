#pragma once
// The board tint of the online opponent search: while the seats are searched for, the board
// darkens to searchColor and a caption shows; when every seat is found it brightens again.
//
// The board gives it its picture when the board starts, then switches it on and off:
//
//   SearchTimer* search = SearchTimer::Create(boardCanvas, {0, 0});
//   search->Setup(boardImage);
//   search->StartSearching(true);   // ... and false when all are found
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
}

namespace Kelvane::GamePlay {

class SearchTimer : public engine::Component {
public:
    static constexpr float kTintSeconds = 0.1f;

    engine::Ref<engine::ui::Image> boardImage;
    engine::Ref<engine::GameObject> timerText; // the caption (content; never written here)
    engine::Color searchColor = engine::Color::White();
    engine::Color normalColor = engine::Color::White();

    void Setup(engine::ui::Image* image) { boardImage = image; }
    void StartSearching(bool active);

    // The standard caption with a spinner, hidden, under `parent` at `position`.
    static SearchTimer* Create(engine::GameObject* parent, engine::Vec2 position);

protected:
    void OnDestroy() override;

private:
    engine::tween::Tween tint_;
};

} // namespace Kelvane::GamePlay
