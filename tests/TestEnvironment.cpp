// Every test runs without a screen or a sound card unless the caller asks for real ones: the
// drivers are chosen before any test starts SDL.
#include <cstdlib>

namespace {

const bool kDriversChosen = [] {
    setenv("SDL_VIDEODRIVER", "dummy", /*overwrite=*/0);
    setenv("SDL_AUDIODRIVER", "dummy", /*overwrite=*/0);
    return true;
}();

} // namespace
