#pragma once
// A GPU texture owned by one of the caches (or by whoever created it). Drawing code receives
// `const Texture*`, which stays valid until the owning cache is cleared or destroyed.
#include <SDL.h>

#include <memory>

namespace engine::render {

class Texture {
public:
    Texture() = default;
    Texture(SDL_Texture* texture, int width, int height, bool placeholder = false);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Uploads a surface (any format); nullptr when the renderer refuses it. Smooth scaling is on.
    static std::unique_ptr<Texture> FromSurface(SDL_Renderer* renderer, SDL_Surface* surface);

    SDL_Texture* Sdl() const { return texture_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // True for the checker shown in place of a missing or broken picture.
    bool IsPlaceholder() const { return placeholder_; }
    // Approximate memory held (4 bytes a pixel).
    size_t Bytes() const { return size_t(width_) * size_t(height_) * 4; }

private:
    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
    bool placeholder_ = false;
};

} // namespace engine::render
