/*
 * Holds the one hit test shared by the whole program, without owning it.
 */
#include "platform/input/HitTest.h"

namespace engine::input {

namespace {
HitTest* current = nullptr;
}

void HitTest::Set(HitTest* test) {
    current = test;
}

HitTest* HitTest::Get() {
    return current;
}

} // namespace engine::input
