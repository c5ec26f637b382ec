/*
 * Shows a span of seconds as text and keeps a stopwatch hand turning beside it. The two are
 * independent: SetActive starts or stops the hand with an endless tween, while SetTime writes the
 * text and picks its colour. Nothing here counts time, so the caller must pass in each new value.
 */
#include "play/widgets/BoardTimer.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

#include <fmt/format.h>

#include <cmath>

namespace Kelvane::GamePlay {

namespace tween = engine::tween;
namespace ui = engine::ui;

// 125.9 gives 02m:05s, and so does 3725, as its 62 minutes wrap to 2. Negative, infinite and NaN
// values give 00m:00s.
std::string BoardTimer::TimeText(float timeSeconds) {
    // Whole seconds of the span; the minutes are those within the hour.
    long long total = std::isfinite(timeSeconds) && timeSeconds > 0 ? (long long)std::floor(timeSeconds) : 0;
    return fmt::format("{:02}m:{:02}s", (total / 60) % 60, total % 60);
}

void BoardTimer::SetActive(bool isActive) {
    gameObject().SetActive(isActive);
    // Stopped before the check below, so hiding ends the turning and a repeated call with true
    // replaces the tween instead of adding a second one.
    spin_.Kill();
    if (stopwatchArrow) tween::Kill(*stopwatchArrow);
    if (!isActive || !stopwatchArrow) return;
    // FastBeyond360 lets the hand make the whole turn, and Incremental carries each loop on from
    // where the last one ended.
    spin_ = tween::Rotate(*stopwatchArrow, {0, 0, 360}, kArrowTurnSeconds, tween::RotateMode::FastBeyond360)
                .SetEase(tween::Ease::Linear)
                .SetLoops(-1, tween::LoopType::Incremental);
}

void BoardTimer::SetTime(float timeSeconds) {
    ui::Text* t = timerText.Get();
    if (!t) return;
    t->SetText(TimeText(timeSeconds));
    // Compares the unrounded time: 30.5 reads 00m:30s in defaultColor, and exactly 30 reads the
    // same in endingColor.
    t->SetColor(timeSeconds > kEndingSeconds ? defaultColor : endingColor);
}

void BoardTimer::OnDestroy() {
    spin_.Kill();
}

BoardTimer* BoardTimer::Create(engine::GameObject* parent, engine::Vec2 position) {
    ui::RectTransform* root = ui::CreateRect("BoardTimer", parent, {340, 120}, position);
    engine::GameObject* g = &root->gameObject();
    ui::Image* shadow = ui::CreatePanel("Shadow", g, {0, 0, 0.2f, 0.3f}, {300, 84}, {22, -6}, 42);
    shadow->raycastTarget = false;
    ui::Image* pill = ui::CreatePanel("Pill", g, engine::Color::Hex(0x241B6E), {300, 84}, {22, 0}, 42);
    pill->raycastTarget = false;
    pill->outlineWidth = 4;
    pill->outlineColor = engine::Color::Hex(0x6F63F0);
    ui::Image* watch = ui::CreateImage("Stopwatch", g, "art/stopwatch.svg", {110, 119}, {-120, 6});
    watch->raycastTarget = false;
    // A child of the watch picture, so its offset is counted from the watch and it moves along
    // with it.
    ui::Image* hand =
        ui::CreateImage("Arrow", &watch->gameObject(), "art/stopwatch_hand.svg", {17, 68}, {0, -5});
    hand->raycastTarget = false;
    ui::Text* text = ui::CreateText("Time", g, "00m:00s", 50, engine::Color::White(), {230, 80}, {50, 0});
    text->SetBold(true);
    text->SetEffect(ui::Text::Effect::Outline, engine::Color::Hex(0x1E2150), 4);
    auto* timer = g->AddComponent<BoardTimer>();
    timer->stopwatch = &watch->transform();
    timer->stopwatchArrow = &hand->transform();
    timer->timerText = text;
    // Both colours start out white, so without this the last seconds would look like the rest.
    timer->endingColor = engine::Color::Hex(0xFF6A5C);
    return timer;
}

} // namespace Kelvane::GamePlay
