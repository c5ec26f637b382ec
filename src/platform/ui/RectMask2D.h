#pragma once
// Clips the object's children to its rectangle (axis-aligned on screen), for drawing and for taps.
// A scroll view's viewport carries one.
#include "platform/ui/UiBehaviour.h"

namespace engine::ui {

class RectMask2D final : public UiBehaviour {};

} // namespace engine::ui
