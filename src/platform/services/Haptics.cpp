/*
 * Turns a named vibration pattern into a strength and a length and plays it on whatever can
 * rumble. A plugged-in handler takes the pattern first; without one, the shared desktop state
 * looks for a device on the first real request and keeps it open for later ones. Shutdown releases
 * that device and the SDL subsystems started for it, after which a new request searches again.
 */
#include "platform/services/Haptics.h"

#include "platform/core/Log.h"

#include <SDL.h>

#include <array>
#include <utility>

namespace engine::services {

namespace {

// Strength runs from 0 to 1, the length is in milliseconds.
struct Rumble {
    float strength;
    uint32_t ms;
};

Rumble RumbleFor(HapticPattern p) {
    switch (p) {
    case HapticPattern::Selection:
        return {0.25f, 20};
    case HapticPattern::Light:
        return {0.35f, 30};
    case HapticPattern::Medium:
        return {0.55f, 45};
    case HapticPattern::Heavy:
        return {0.85f, 60};
    case HapticPattern::Success:
        return {0.5f, 80};
    case HapticPattern::Warning:
        return {0.7f, 110};
    case HapticPattern::Failure:
        return {0.9f, 150};
    case HapticPattern::Rigid:
        return {1.0f, 25};
    case HapticPattern::Soft:
        return {0.3f, 60};
    case HapticPattern::None:
        break;
    }
    // A length of 0 marks "nothing to play", which Desktop::Play tests before it opens any device.
    return {0, 0};
}

struct Desktop {
    bool tried = false;
    SDL_Haptic* haptic = nullptr;
    SDL_GameController* controller = nullptr;
    Uint32 subsystems = 0;

    void Open() {
        // The search happens once even when it finds nothing, so a machine without a rumble device
        // is not scanned on every request. A device plugged in later is noticed only after Close.
        if (tried) return;
        tried = true;
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0) {
            // Only subsystems that really started are recorded, so Close gives back exactly what
            // was taken.
            subsystems |= SDL_INIT_HAPTIC;
            for (int i = 0; i < SDL_NumHaptics() && !haptic; ++i) {
                SDL_Haptic* h = SDL_HapticOpen(i);
                // A device is kept only if it supports rumble and its rumble effect could be set
                // up; otherwise it is closed at once and the loop goes on.
                if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0)
                    haptic = h;
                else if (h)
                    SDL_HapticClose(h);
            }
        }
        // Controllers are a fallback: they are looked at only when no haptic device was kept.
        if (!haptic && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
            subsystems |= SDL_INIT_GAMECONTROLLER;
            for (int i = 0; i < SDL_NumJoysticks() && !controller; ++i) {
                if (!SDL_IsGameController(i)) continue;
                SDL_GameController* c = SDL_GameControllerOpen(i);
                if (c && SDL_GameControllerHasRumble(c) == SDL_TRUE)
                    controller = c;
                else if (c)
                    SDL_GameControllerClose(c);
            }
        }
        if (haptic || controller) Log::Debug("vibration: rumble device found");
    }

    void Play(HapticPattern p) {
        Rumble r = RumbleFor(p);
        if (r.ms == 0) return;
        Open();
        if (haptic) {
            SDL_HapticRumblePlay(haptic, r.strength, r.ms);
        } else if (controller) {
            // Scales 0 to 1 onto SDL's 16-bit range, the same for both motors: Success at 0.5
            // gives 32767.
            auto level = Uint16(r.strength * 0xFFFF);
            SDL_GameControllerRumble(controller, level, level, r.ms);
        }
    }

    void Close() {
        // Devices are closed before their subsystems quit. With nothing open, the whole call has
        // no effect.
        if (haptic) SDL_HapticClose(haptic);
        if (controller) SDL_GameControllerClose(controller);
        haptic = nullptr;
        controller = nullptr;
        if (subsystems) SDL_QuitSubSystem(subsystems);
        subsystems = 0;
        tried = false;
    }
};

Desktop& desktop() {
    static Desktop d;
    return d;
}

Haptics::Handler& handler() {
    static Haptics::Handler h;
    return h;
}

} // namespace

HapticPattern HapticPatternFromName(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, HapticPattern>, 9> kNames{{
        {"selection", HapticPattern::Selection},
        {"light", HapticPattern::Light},
        {"medium", HapticPattern::Medium},
        {"heavy", HapticPattern::Heavy},
        {"success", HapticPattern::Success},
        {"warning", HapticPattern::Warning},
        {"failure", HapticPattern::Failure},
        {"rigid", HapticPattern::Rigid},
        {"soft", HapticPattern::Soft},
    }};
    for (auto& [n, p] : kNames)
        if (n == name) return p;
    return HapticPattern::None;
}

void Haptics::Play(HapticPattern pattern) {
    if (pattern == HapticPattern::None) return;
    // Works on a copy, so a handler that calls SetHandler does not destroy the function it is
    // running in.
    if (Handler h = handler()) {
        h(pattern);
        return;
    }
    desktop().Play(pattern);
}

void Haptics::SetHandler(Handler h) {
    handler() = std::move(h);
}

void Haptics::Shutdown() {
    desktop().Close();
}

} // namespace engine::services
