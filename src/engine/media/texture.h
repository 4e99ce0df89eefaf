#pragma once
// A texture on the renderer, made from a CPU image; drawn with nearest filtering.

#include <optional>

#include "engine/core/image.h"
#include "engine/media/sdl_deleter.h"

namespace engine {

class Renderer;

class Texture {
public:
    // Empty (reason logged) for an empty image or when SDL refuses.
    static std::optional<Texture> from_image(Renderer& renderer, const Image& image);

    // Replaces the pixels of `region` with `image` (of the region's size); false (logged) on failure.
    // Flush the renderer first when a pending batch may still use the old pixels.
    bool update(RectI region, const Image& image);

    int width() const { return _width; }
    int height() const { return _height; }
    SDL_Texture* sdl() const { return _texture.get(); }

private:
    Texture() = default;
    SdlTexturePtr _texture;
    int _width = 0;
    int _height = 0;
};

}  // namespace engine
