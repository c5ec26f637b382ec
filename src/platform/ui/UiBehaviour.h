#pragma once
// Base of the widgets that live on a rect transform (graphics, canvas groups, masks, layouts). It adds
// the rect transform when missing and registers itself with it, so that drawing, input and layout
// find an object's widgets without searching its components.
#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

class UiBehaviour : public Component {
public:
    ~UiBehaviour() override;
    // The object's rect transform (added when missing).
    RectTransform& rectTransform();

protected:
    UiBehaviour() = default;
    // Subclasses that override Awake call this first.
    void Awake() override;

private:
    Ref<RectTransform> rect_;
};

} // namespace engine::ui
