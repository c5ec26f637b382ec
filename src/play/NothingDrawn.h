#pragma once
// True while the world draws no frames (headless matches played by the match runner): what only
// shows may then take its end state at once, and what the match waits on becomes one timed call.
#include "platform/core/World.h"

namespace Kelvane::GamePlay {

inline bool NothingDrawn() {
    const engine::World* w = engine::World::Current();
    return w && w->DrawsNothing();
}

} // namespace Kelvane::GamePlay
