#pragma once
// In-place shuffle of any list (backward Fisher-Yates). Draws come from engine::Random, so a seeded
// or forced test sees the same order every time.
#include "platform/core/Random.h"

#include <cstddef>
#include <iterator>
#include <utility>

namespace Kelvane {

class ShuffleList {
public:
    // Any random-access container with size() and operator[]; lists of 0 or 1 element are unchanged.
    template <class List> static void Shuffle(List& list) {
        int n = static_cast<int>(std::size(list));
        while (n > 1) {
            int k = engine::Random::Range(0, n);
            --n;
            using std::swap;
            swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
        }
    }
};

} // namespace Kelvane
