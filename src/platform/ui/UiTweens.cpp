/*
 * Builds property tweens for widgets and sprites from a getter, a setter, an end value and a
 * duration. Every function takes the component's address and hands two small lambdas to a generic
 * Fade, Color or To, which returns the Tween for the caller to refine with calls such as SetEase
 * or SetDelay. Fade and Color pass the component's Id as their first argument, while a tween made
 * with To gets its target from SetTarget. No state is kept here: values are read and written
 * through the component itself.
 */
#include "platform/ui/UiTweens.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"

namespace engine::tween {

// The component is the target, so it outlives every step: capturing it by pointer is safe.

Tween Fade(ui::Image& image, float alpha, float duration) {
    ui::Image* p = &image;
    return Fade(p->Id(), [p] { return p->color(); }, [p](engine::Color c) { p->SetColor(c); }, alpha, duration);
}

// Fading goes through the whole colour: the getter gives the current one and the setter stores a
// complete one, so the text needs no separate opacity property.
Tween Fade(ui::Text& text, float alpha, float duration) {
    ui::Text* p = &text;
    return Fade(p->Id(), [p] { return p->color(); }, [p](engine::Color c) { p->SetColor(c); }, alpha, duration);
}

// Opacity here is a plain float field, not a colour. The std::function wrappers spell out the
// float signatures, so the call goes to the Fade that takes a float getter and setter.
Tween Fade(ui::CanvasGroup& group, float alpha, float duration) {
    ui::CanvasGroup* p = &group;
    return Fade(p->Id(), std::function<float()>([p] { return p->alpha; }),
                       std::function<void(float)>([p](float a) { p->alpha = a; }), alpha, duration);
}

Tween Fade(ui::SpriteRenderer& sprite, float alpha, float duration) {
    ui::SpriteRenderer* p = &sprite;
    return Fade(p->Id(), [p] { return p->color(); }, [p](engine::Color c) { p->SetColor(c); }, alpha, duration);
}

Tween Color(ui::Image& image, engine::Color to, float duration) {
    ui::Image* p = &image;
    return Color(p->Id(), [p] { return p->color(); }, [p](engine::Color c) { p->SetColor(c); }, to, duration);
}

Tween Color(ui::Text& text, engine::Color to, float duration) {
    ui::Text* p = &text;
    return Color(p->Id(), [p] { return p->color(); }, [p](engine::Color c) { p->SetColor(c); }, to, duration);
}

Tween Color(ui::SpriteRenderer& sprite, engine::Color to, float duration) {
    ui::SpriteRenderer* p = &sprite;
    return Color(p->Id(), [p] { return p->color(); }, [p](engine::Color c) { p->SetColor(c); }, to, duration);
}

// To knows nothing of the component, so SetTarget has to follow. Without it the tween would not be
// tied to the image's life, nor found by a Kill on the image.
Tween FillAmount(ui::Image& image, float to, float duration) {
    ui::Image* p = &image;
    return To([p] { return p->fillAmount(); }, [p](float v) { p->SetFillAmount(v); }, to, duration).SetTarget(p);
}

Tween Pivot(ui::RectTransform& rect, Vec2 to, float duration) {
    ui::RectTransform* p = &rect;
    return To([p] { return p->pivot(); }, [p](Vec2 v) { p->SetPivot(v); }, to, duration).SetTarget(p);
}

// The setter reads the y of the moment at each step instead of one saved at the start. PivotX and
// PivotY can thus run together on one rect without undoing each other.
Tween PivotX(ui::RectTransform& rect, float to, float duration) {
    ui::RectTransform* p = &rect;
    return To([p] { return p->pivot().x; }, [p](float v) { p->SetPivot({v, p->pivot().y}); }, to, duration)
        .SetTarget(p);
}

Tween PivotY(ui::RectTransform& rect, float to, float duration) {
    ui::RectTransform* p = &rect;
    return To([p] { return p->pivot().y; }, [p](float v) { p->SetPivot({p->pivot().x, v}); }, to, duration)
        .SetTarget(p);
}

Tween AnchorPos(ui::RectTransform& rect, Vec2 to, float duration) {
    ui::RectTransform* p = &rect;
    return To([p] { return p->anchoredPosition(); }, [p](Vec2 v) { p->SetAnchoredPosition(v); }, to, duration)
        .SetTarget(p);
}

// As with PivotX, the other coordinate is read afresh at each write, so a move in y by a tween or
// by direct code is kept while x runs.
Tween AnchorPosX(ui::RectTransform& rect, float to, float duration) {
    ui::RectTransform* p = &rect;
    return To([p] { return p->anchoredPosition().x; },
                     [p](float v) { p->SetAnchoredPosition({v, p->anchoredPosition().y}); }, to, duration)
        .SetTarget(p);
}

Tween AnchorPosY(ui::RectTransform& rect, float to, float duration) {
    ui::RectTransform* p = &rect;
    return To([p] { return p->anchoredPosition().y; },
                     [p](float v) { p->SetAnchoredPosition({p->anchoredPosition().x, v}); }, to, duration)
        .SetTarget(p);
}

Tween SizeDelta(ui::RectTransform& rect, Vec2 to, float duration) {
    ui::RectTransform* p = &rect;
    return To([p] { return p->sizeDelta(); }, [p](Vec2 v) { p->SetSizeDelta(v); }, to, duration).SetTarget(p);
}

} // namespace engine::tween
