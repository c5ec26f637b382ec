#include "board/BoardPath.h"

#include "platform/core/Log.h"

namespace Kelvane::GamePlay {

std::vector<PathStep> BoardPath::Build(int commonPointCount, int lastPointIndex, int startIndex,
                                       int homePointCount, bool isBattleMode) {
    std::vector<PathStep> path;
    if (commonPointCount <= 0 || lastPointIndex < 0) {
        engine::Log::Error("BoardPath: no track to build a path on ({} points, last index {})",
                           commonPointCount, lastPointIndex);
        return path;
    }
    if (lastPointIndex > commonPointCount - 1) {
        engine::Log::Error("BoardPath: last point index {} is past the track's {} points; using {}",
                           lastPointIndex, commonPointCount, commonPointCount - 1);
        lastPointIndex = commonPointCount - 1;
    }
    if (startIndex < 0 || startIndex > lastPointIndex) {
        engine::Log::Error("BoardPath: start point {} is not on the track (0 to {})", startIndex,
                           lastPointIndex);
        return path;
    }

    path.reserve(size_t(lastPointIndex) +
                 size_t(isBattleMode ? 1 : (homePointCount > 0 ? homePointCount : 0)));
    int s = startIndex;
    for (int i = 0; i < lastPointIndex; ++i) {
        if (s > lastPointIndex) s = 0;
        path.push_back({false, s});
        ++s;
    }
    if (isBattleMode) {
        // The point that closes the lap. From the start point at index 1 the walk above ends on the
        // last track point and s has run one past it: the closing point is then index 0.
        if (s > lastPointIndex) s = 0;
        path.push_back({false, s});
    } else {
        for (int h = 0; h < homePointCount; ++h)
            path.push_back({true, h});
    }
    return path;
}

} // namespace Kelvane::GamePlay
