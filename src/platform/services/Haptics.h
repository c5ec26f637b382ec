#pragma once
// Vibration patterns. On the desktop a pattern becomes a rumble of the first haptic device or game
// controller that has one; with neither it does nothing, silently. A phone build plugs its own
// vibration call in with SetHandler (so do tests, to see what was asked for).
#include <functional>
#include <string_view>

namespace engine::services {

enum class HapticPattern { None, Selection, Light, Medium, Heavy, Success, Warning, Failure, Rigid, Soft };

// The pattern for its lower-case name ("light", "success"...); None for anything else.
HapticPattern HapticPatternFromName(std::string_view name);

class Haptics {
public:
    using Handler = std::function<void(HapticPattern)>;

    // Plays the pattern (None plays nothing).
    static void Play(HapticPattern pattern);
    // Replaces the desktop rumble; an empty handler brings it back.
    static void SetHandler(Handler handler);
    // Closes any device the desktop rumble opened.
    static void Shutdown();
};

} // namespace engine::services
