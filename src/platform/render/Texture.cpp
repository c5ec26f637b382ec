/*
 * Wraps an SDL texture so that it is released exactly once, and makes one from a surface with
 * blending and smooth scaling already set.
 */
#include "platform/render/Texture.h"

#include "platform/core/Log.h"
#include "platform/render/Renderer.h"

namespace engine::render {

Texture::Texture(SDL_Texture* texture, int width, int height, bool placeholder)
    : texture_(texture), width_(width), height_(height), placeholder_(placeholder) {}

Texture::~Texture() {
    if (!texture_) return;
    // The renderer hears about the handle while it is still valid, so this has to come before the
    // destroy.
    Renderer::BeforeTextureDestroyed(texture_);
    SDL_DestroyTexture(texture_);
}

// The surface stays the caller's to free, on success and on failure alike.
std::unique_ptr<Texture> Texture::FromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!renderer || !surface || surface->w <= 0 || surface->h <= 0) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (!texture) {
        Log::Warn("Texture upload failed ({}x{}): {}", surface->w, surface->h, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return std::make_unique<Texture>(texture, surface->w, surface->h);
}

} // namespace engine::render
