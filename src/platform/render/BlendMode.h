#pragma once
// How a draw is combined with what is already on the canvas.
#include <SDL.h>

namespace engine::render {

enum class BlendMode {
    Alpha = 0,    // ordinary transparency (the default everywhere)
    Additive = 1, // glows and sparkles
    Multiply = 2, // shading
    Opaque = 3,   // overwrite, alpha ignored
};

inline SDL_BlendMode ToSdl(BlendMode mode) {
    switch (mode) {
    case BlendMode::Additive:
        return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply:
        return SDL_BLENDMODE_MOD;
    case BlendMode::Opaque:
        return SDL_BLENDMODE_NONE;
    case BlendMode::Alpha:
        break;
    }
    return SDL_BLENDMODE_BLEND;
}

} // namespace engine::render
