/*
 * Finds or adds the object's rect transform once, keeps a reference to it, registers with it on
 * Awake and unregisters on destruction if it still exists.
 */
#include "platform/ui/UiBehaviour.h"

namespace engine::ui {

UiBehaviour::~UiBehaviour() {
    if (RectTransform* rt = rect_.Get()) rt->Unregister(this);
}

RectTransform& UiBehaviour::rectTransform() {
    if (RectTransform* rt = rect_.Get()) return *rt;
    RectTransform* rt = RectTransform::Of(gameObject());
    if (!rt) rt = gameObject().AddComponent<RectTransform>();
    rect_ = rt;
    return *rt;
}

void UiBehaviour::Awake() {
    RectTransform& rt = rectTransform();
    rt.Register(this);
}

} // namespace engine::ui
