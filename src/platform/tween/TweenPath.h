#pragma once
// A path through points, walked at constant speed: the arc length is measured at `resolution` samples
// per segment, and a position is looked up by the fraction of the whole length travelled.
#include "platform/core/Math.h"
#include "platform/tween/TweenTypes.h"

#include <vector>

namespace engine::tween {

class TweenPath {
public:
    TweenPath() = default;
    // The path starts at points[0] and passes through every later point.
    TweenPath(std::vector<Vec3> points, PathType type, int resolution = 10);

    // The point at `fraction` (clamped to 0..1) of the path's length; exactly the first point at 0
    // and exactly the last at 1.
    Vec3 Evaluate(float fraction) const;
    float Length() const { return length_; }
    const std::vector<Vec3>& Points() const { return points_; }

private:
    // The curve at parameter u in [0, segment count].
    Vec3 AtParameter(float u) const;

    std::vector<Vec3> points_;
    PathType type_ = PathType::Linear;
    int resolution_ = 1;
    std::vector<float> lengths_; // arc length at each sample; samples are 1 / resolution_ apart in u
    float length_ = 0;
};

} // namespace engine::tween
