#pragma once
// Moments of the start-up worth timing: the first frame on screen, the first screen ready for the
// player. Each is logged once with the time since the program started, and written as a line
// "<name> <milliseconds>" to the file descriptor named by <prefix>_STARTUP_FD when that is set (the
// start-up benchmark reads them through a pipe).
#include <string_view>

namespace engine::app {

class StartupMarks {
public:
    // Records `name` now (only its first time).
    static void Reach(std::string_view name);
    // Records `name` once the next frame is shown.
    static void AfterNextFrame(std::string_view name);
    // The frame loop calls this after each frame it shows: the first one is "first-frame", and the
    // names waiting for a frame are recorded.
    static void FrameShown();
    // Seconds since the program started (since this file's statics were set up).
    static double SecondsSinceStart();
    // Forgets what was recorded (tests).
    static void ResetForTests();
};

} // namespace engine::app
