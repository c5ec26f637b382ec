// Every test runs without a screen or a sound card unless the caller asks for real ones: the
// drivers are chosen before any test starts SDL. The game names itself to the engine and hands over
// its sounds first, as it does at start-up.
#include "app/GameStartup.h"
#include "shell/GameSounds.h"

#include <cstdlib>

namespace {

const bool kDriversChosen = [] {
    setenv("SDL_VIDEODRIVER", "dummy", /*overwrite=*/0);
    setenv("SDL_AUDIODRIVER", "dummy", /*overwrite=*/0);
    Kelvane::GameStartup::ApplyIdentity();
    Kelvane::Common::RegisterGameSounds();
    return true;
}();

} // namespace
