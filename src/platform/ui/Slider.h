#pragma once
// A value between minValue and maxValue set by pressing or dragging along the bar. The fill (an image
// of type Filled, or else a rect whose far anchor follows the value) and the handle (whose anchors
// follow the value) show it. onValueChanged(value) runs when the value changes.
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine::ui {

class Slider : public Selectable, public input::IDragHandler, public input::IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    UiEvent<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetRange(float min, float max);
    bool wholeNumbers() const { return whole_; }
    void SetWholeNumbers(bool on);

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    RectTransform* fillRect() const { return fill_.Get(); }
    void SetFillRect(RectTransform* r);
    RectTransform* handleRect() const { return handle_.Get(); }
    void SetHandleRect(RectTransform* r);

    void OnPointerDown(input::PointerEventData& e) override;
    void OnDrag(input::PointerEventData& e) override;
    void OnInitializePotentialDrag(input::PointerEventData& e) override;

protected:
    void LateUpdate() override;

private:
    float Clean(float v) const;
    void Set(float v, bool notify);
    void SetFromPointer(Vec2 canvasPoint);
    void UpdateVisuals();

    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
    Ref<RectTransform> fill_, handle_;
};

} // namespace engine::ui
