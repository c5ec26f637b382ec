/*
 * Measures cumulative distance along the points once, in the constructor, then turns a travelled
 * fraction back into a curve parameter by binary search in that table. Both steps go through
 * AtParameter, so measuring and lookup follow the same curve.
 */
#include "platform/tween/TweenPath.h"

#include <algorithm>

namespace engine::tween {

TweenPath::TweenPath(std::vector<Vec3> points, PathType type, int resolution)
    : points_(std::move(points)), type_(type) {
    // Straight segments need no samples inside them.
    resolution_ = type_ == PathType::Linear ? 1 : std::clamp(resolution, 1, 1000);
    // With fewer than two points the table stays empty; Evaluate returns before reaching
    // AtParameter, which needs at least one segment.
    if (points_.size() < 2) return;
    int segments = int(points_.size()) - 1;
    int samples = segments * resolution_;
    lengths_.resize(size_t(samples) + 1);
    lengths_[0] = 0;
    Vec3 prev = points_[0];
    for (int i = 1; i <= samples; ++i) {
        Vec3 p = AtParameter(float(i) / float(resolution_));
        // Sums straight chords between samples, so a curve's length comes out slightly short at
        // low resolution.
        lengths_[size_t(i)] = lengths_[size_t(i) - 1] + Distance(prev, p);
        prev = p;
    }
    length_ = lengths_.back();
}

Vec3 TweenPath::AtParameter(float u) const {
    int segments = int(points_.size()) - 1;
    // With three points, u = 2 gives segment 1 and f = 1, the last point, instead of reading past
    // the end.
    int i = std::clamp(int(u), 0, segments - 1);
    float f = std::clamp(u - float(i), 0.0f, 1.0f);
    const Vec3& p1 = points_[size_t(i)];
    const Vec3& p2 = points_[size_t(i) + 1];
    if (type_ == PathType::Linear) return Lerp(p1, p2, f);
    // Uniform Catmull-Rom; past either end the neighbour is mirrored through the end point.
    Vec3 p0 = i > 0 ? points_[size_t(i) - 1] : p1 * 2 - p2;
    Vec3 p3 = i + 2 <= segments ? points_[size_t(i) + 2] : p2 * 2 - p1;
    float f2 = f * f, f3 = f2 * f;
    return (p1 * 2 + (p2 - p0) * f + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * f2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * f3) *
           0.5f;
}

Vec3 TweenPath::Evaluate(float fraction) const {
    if (points_.empty()) return {};
    // The negated test also sends NaN to the first point.
    if (points_.size() < 2 || !(fraction > 0)) return points_.front();
    if (fraction >= 1) return points_.back();
    if (length_ <= 0) return points_.back();
    float target = fraction * length_;
    // First sample at or beyond the target length.
    auto it = std::lower_bound(lengths_.begin(), lengths_.end(), target);
    size_t k = size_t(it - lengths_.begin());
    if (k == 0) return points_.front();
    if (k >= lengths_.size()) return points_.back();
    float a = lengths_[k - 1], b = lengths_[k];
    float f = b > a ? (target - a) / (b - a) : 0;
    // With resolution 10, k = 13 and f = 0.5, u is 1.25.
    return AtParameter((float(k - 1) + f) / float(resolution_));
}

} // namespace engine::tween
