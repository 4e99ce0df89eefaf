/*
 * Creates SDL textures from CPU images and changes their pixels, either at once or through a queue
 * of region and image pairs. Both ways pass the same bounds check on entry and the same conversion
 * and upload at the end. The queue is emptied in the order it was filled, before an immediate
 * change goes up. A weak token from the renderer decides whether the SDL handle may still be used
 * or destroyed.
 */
#include "engine/media/texture.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/media/renderer.h"

namespace engine {

std::optional<Texture> Texture::from_image(Renderer& renderer, const Image& image, Filter filter) {
    if (image.empty()) {
        log::error("media", "cannot make a texture of an empty image");
        return std::nullopt;
    }
    // ARGB8888: the format SDL's renderers (the software one above all) blit fastest.
    SDL_Texture* raw = SDL_CreateTexture(renderer.sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                         image.width(), image.height());
    if (!raw) {
        log::error("media", "cannot create a {}x{} texture: {}", image.width(), image.height(), SDL_GetError());
        return std::nullopt;
    }
    // The handle, token and size must be in place before update(), which refuses an expired token
    // or a region beyond the stored size.
    Texture texture;
    texture._texture.reset(raw);
    texture._renderer_alive = renderer.alive_token();
    texture._width = image.width();
    texture._height = image.height();
    if (!texture.update({0, 0, image.width(), image.height()}, image)) return std::nullopt;
    SDL_SetTextureBlendMode(raw, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(raw, filter == Filter::LINEAR ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return texture;
}

bool Texture::update(RectI region, const Image& image) {
    // Earlier changes first, so a later one over the same pixels wins.
    const bool sent = upload_pending();
    // A failed earlier change does not hold this one back, but still makes the result false.
    return fits(region, image) && upload(region, image) && sent;
}

bool Texture::update_later(RectI region, Image image) {
    if (!fits(region, image)) return false;
    _pending.emplace_back(region, std::move(image));
    return true;
}

bool Texture::upload_pending() const {
    bool sent = true;
    // upload() stands first in the && so that one failure does not skip the images after it.
    // Failed ones are dropped with the rest, not tried again.
    for (const auto& [region, image] : _pending) sent = upload(region, image) && sent;
    _pending.clear();
    return sent;
}

bool Texture::fits(RectI region, const Image& image) const {
    if (_renderer_alive.expired() || !_texture) {
        log::error("media", "cannot update a texture whose renderer is gone");
        return false;
    }
    if (region.empty() || region.x < 0 || region.y < 0 || region.x + region.w > _width ||
        region.y + region.h > _height || image.width() != region.w || image.height() != region.h) {
        log::error("media", "cannot update a {}x{} region of a {}x{} texture with a {}x{} image", region.w, region.h,
                   _width, _height, image.width(), image.height());
        return false;
    }
    return true;
}

bool Texture::upload(RectI region, const Image& image) const {
    if (_renderer_alive.expired() || !_texture) return false;
    std::vector<uint32_t> pixels(static_cast<size_t>(image.width()) * static_cast<size_t>(image.height()));
    const uint8_t* rgba = image.data().data();
    for (size_t i = 0; i < pixels.size(); ++i, rgba += 4) {
        // Packed as one 32-bit value, so the machine's byte order does not matter: red 255, green
        // 128, blue 0, alpha 255 gives 0xFFFF8000.
        pixels[i] = uint32_t{rgba[3]} << 24 | uint32_t{rgba[0]} << 16 | uint32_t{rgba[1]} << 8 | rgba[2];
    }
    SDL_Rect rect{region.x, region.y, region.w, region.h};
    if (SDL_UpdateTexture(_texture.get(), &rect, pixels.data(), image.width() * 4) != 0) {
        log::error("media", "cannot upload a {}x{} texture: {}", image.width(), image.height(), SDL_GetError());
        return false;
    }
    return true;
}

Texture& Texture::operator=(Texture&& other) noexcept {
    if (this != &other) {
        // The old handle has to go while our own token still tells whether its renderer lives.
        release();
        _texture = std::move(other._texture);
        _renderer_alive = std::move(other._renderer_alive);
        _width = other._width;
        _height = other._height;
        _pending = std::move(other._pending);
    }
    return *this;
}

Texture::~Texture() {
    release();
}

void Texture::release() {
    _pending.clear();
    // The renderer already freed it.
    if (_renderer_alive.expired()) (void)_texture.release();
    _texture.reset();
}

}  // namespace engine
