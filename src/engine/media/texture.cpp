#include "engine/media/texture.h"

#include "engine/core/log.h"
#include "engine/media/renderer.h"

namespace engine {

std::optional<Texture> Texture::from_image(Renderer& renderer, const Image& image) {
    if (image.empty()) {
        log::error("media", "cannot make a texture of an empty image");
        return std::nullopt;
    }
    SDL_Texture* raw = SDL_CreateTexture(renderer.sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                         image.width(), image.height());
    if (!raw) {
        log::error("media", "cannot create a {}x{} texture: {}", image.width(), image.height(), SDL_GetError());
        return std::nullopt;
    }
    Texture texture;
    texture._texture.reset(raw);
    texture._width = image.width();
    texture._height = image.height();
    if (SDL_UpdateTexture(raw, nullptr, image.data().data(), image.width() * 4) != 0) {
        log::error("media", "cannot upload a {}x{} texture: {}", image.width(), image.height(), SDL_GetError());
        return std::nullopt;
    }
    SDL_SetTextureBlendMode(raw, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(raw, SDL_ScaleModeNearest);
    return texture;
}

}  // namespace engine
