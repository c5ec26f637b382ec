#pragma once
// Overrides the sizes a layout group reads from a child (a negative value means "not set").
#include "platform/ui/UiBehaviour.h"

namespace engine::ui {

class LayoutElement final : public UiBehaviour {
public:
    bool ignoreLayout = false; // the parent's layout group leaves this child alone
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1; // share of the spare space (relative weights)

    float preferred(int axis) const { return axis == 0 ? preferredWidth : preferredHeight; }
    float minimum(int axis) const { return axis == 0 ? minWidth : minHeight; }
    float flexible(int axis) const { return axis == 0 ? flexibleWidth : flexibleHeight; }
};

} // namespace engine::ui
