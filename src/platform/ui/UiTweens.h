#pragma once
// Tweens for widgets and sprites, alongside the transform tweens in namespace engine::tween. Each has
// the component as its target: it dies with the component, and tween::Kill(component) stops it.
//
//   tween::Fade(*group, 1, 0.3f);                   // canvas group opacity
//   tween::FillAmount(*timer, 0, 15).SetEase(tween::Ease::Linear);
//   tween::PivotY(*holder, showPivot, 0.3f).SetDelay(0.1f);
#include "platform/tween/Tween.h"

namespace engine::ui {
class CanvasGroup;
class Image;
class RectTransform;
class SpriteRenderer;
class Text;
} // namespace engine::ui

namespace engine::tween {

Tween Fade(ui::Image& image, float alpha, float duration);
Tween Fade(ui::Text& text, float alpha, float duration);
Tween Fade(ui::CanvasGroup& group, float alpha, float duration);
Tween Fade(ui::SpriteRenderer& sprite, float alpha, float duration);

Tween Color(ui::Image& image, engine::Color to, float duration);
Tween Color(ui::Text& text, engine::Color to, float duration);
Tween Color(ui::SpriteRenderer& sprite, engine::Color to, float duration);

Tween FillAmount(ui::Image& image, float to, float duration);

Tween Pivot(ui::RectTransform& rect, Vec2 to, float duration);
Tween PivotX(ui::RectTransform& rect, float to, float duration);
Tween PivotY(ui::RectTransform& rect, float to, float duration);
Tween AnchorPos(ui::RectTransform& rect, Vec2 to, float duration);
Tween AnchorPosX(ui::RectTransform& rect, float to, float duration);
Tween AnchorPosY(ui::RectTransform& rect, float to, float duration);
Tween SizeDelta(ui::RectTransform& rect, Vec2 to, float duration);

} // namespace engine::tween
