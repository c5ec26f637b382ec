#pragma once
// A scroll view: `content` moves inside `viewport` (which clips it; give it a RectMask2D) when the
// player drags, with inertia after a flick and an elastic pull back past the ends. Mouse wheels scroll
// it too. A vertical list puts its content at the viewport's top (anchors (0, 1)-(1, 1), pivot (0.5, 1))
// with a VerticalLayoutGroup and a ContentSizeFitter for its height.
#include "platform/input/EventHandlers.h"
#include "platform/ui/UiBehaviour.h"
#include "platform/ui/UiEvent.h"

namespace engine::ui {

class ScrollRect : public UiBehaviour,
                   public input::IInitializePotentialDragHandler,
                   public input::IBeginDragHandler,
                   public input::IDragHandler,
                   public input::IEndDragHandler,
                   public input::IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;        // seconds to settle back inside
    bool inertia = true;
    float decelerationRate = 0.135f; // velocity kept after one second
    float scrollSensitivity = 60;    // canvas units per wheel step
    UiEvent<Vec2> onValueChanged;    // the normalized position

    RectTransform* content() const { return content_.Get(); }
    void SetContent(RectTransform* r) { content_ = r; }
    // The clipping area (the scroll view itself when not set).
    RectTransform* viewport() const;
    void SetViewport(RectTransform* r) { viewport_ = r; }

    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {0, 0}; }
    bool isDragging() const { return dragging_; }
    // 0..1 along each axis: x 0 = left end, y 1 = top end.
    Vec2 normalizedPosition();
    void SetNormalizedPosition(Vec2 n);
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }

    void OnInitializePotentialDrag(input::PointerEventData& e) override;
    void OnBeginDrag(input::PointerEventData& e) override;
    void OnDrag(input::PointerEventData& e) override;
    void OnEndDrag(input::PointerEventData& e) override;
    void OnScroll(input::PointerEventData& e) override;

protected:
    void LateUpdate() override;

private:
    // Content and view rectangles in the viewport's own space.
    bool Bounds(Rect& view, Rect& content);
    // The move that brings the content back inside (content covers the view) after moving it by delta.
    Vec2 CalculateOffset(Vec2 delta);
    void SetContentPosition(Vec2 p);

    Ref<RectTransform> content_, viewport_;
    Vec2 velocity_{0, 0};
    bool dragging_ = false;
    Vec2 pointerStart_{0, 0}, contentStart_{0, 0}, prevPosition_{0, 0};
    Vec2 lastNormalized_{-1, -1};
};

} // namespace engine::ui
