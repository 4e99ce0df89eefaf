#pragma once
// A texture on the renderer, made from a CPU image; drawn with nearest filtering
// unless asked for smooth (linear) scaling.
// It may outlive its renderer: SDL frees a renderer's textures with it, so the
// texture then lets go of its handle instead of freeing it twice.

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/image.h"
#include "engine/media/sdl_deleter.h"

namespace engine {

class Renderer;

class Texture {
public:
    enum class Filter { NEAREST, LINEAR };

    // Empty (reason logged) for an empty image or when SDL refuses.
    static std::optional<Texture> from_image(Renderer& renderer, const Image& image, Filter filter = Filter::NEAREST);

    // Replaces the pixels of `region` with `image` (of the region's size); false (logged) on failure.
    // Flush the renderer first when a pending batch may still use the old pixels.
    bool update(RectI region, const Image& image);
    // The same, done when the renderer next draws with this texture (or at the next update). A
    // software OpenGL waits for everything drawn with a texture before each change of it, so the
    // many small changes of one frame (new glyphs) go up together. False (logged) when the region
    // does not fit; the pixels of `region` must not be drawn from before then.
    bool update_later(RectI region, Image image);
    // Sends what update_later kept; false (logged) when one fails.
    bool upload_pending() const;

    Texture(Texture&&) noexcept = default;
    Texture& operator=(Texture&& other) noexcept;
    ~Texture();

    int width() const { return _width; }
    int height() const { return _height; }
    SDL_Texture* sdl() const { return _texture.get(); }

private:
    Texture() = default;
    void release();
    bool fits(RectI region, const Image& image) const;
    bool upload(RectI region, const Image& image) const;

    SdlTexturePtr _texture;
    std::weak_ptr<const void> _renderer_alive;
    int _width = 0;
    int _height = 0;
    // Kept by update_later; sending them changes no pixel that has been drawn from.
    mutable std::vector<std::pair<RectI, Image>> _pending;
};

}  // namespace engine
