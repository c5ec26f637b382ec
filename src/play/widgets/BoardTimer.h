#pragma once
// The match clock of battle matches: a stopwatch whose hand keeps turning and the time left,
// "02m:05s", which turns endingColor for the last 30 seconds.
//
// The match shows it only in battle matches, sets it to the full match time at the start and to
// the time left every second:
//
//   BoardTimer* clock = BoardTimer::Create(boardCanvas, {0, 840});
//   clock->SetActive(gameMode == GameMode::BATTLE);
//   clock->SetTime(battleMarchTime - playTime);
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"

#include <string>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace Kelvane::GamePlay {

class BoardTimer : public engine::Component {
public:
    static constexpr float kArrowTurnSeconds = 2;
    static constexpr float kEndingSeconds = 30; // from here down the time shows endingColor

    engine::Transform* stopwatch = nullptr;
    engine::Transform* stopwatchArrow = nullptr;
    engine::Ref<engine::ui::Text> timerText;
    engine::Color defaultColor = engine::Color::White();
    engine::Color endingColor = engine::Color::White();

    // Shows the clock and starts the hand, or hides it and stops the hand.
    void SetActive(bool isActive);
    // Writes the time left: minutes and seconds of the span, two digits each (hours are not shown,
    // so 3600 s reads 00m:00s); nothing below zero is shown.
    void SetTime(float timeSeconds);
    static std::string TimeText(float timeSeconds);

    // The standard clock: a stopwatch and the time on a dark pill, under `parent` at `position`.
    static BoardTimer* Create(engine::GameObject* parent, engine::Vec2 position);

protected:
    void OnDestroy() override;

private:
    engine::tween::Tween spin_;
};

} // namespace Kelvane::GamePlay
