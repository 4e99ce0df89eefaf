#pragma once
// Draws batched triangles through SDL_RenderGeometry onto a window or an
// offscreen surface, in logical coordinates (1920 by 1080 by default),
// letterboxed into whatever the output really is.

#include <SDL.h>

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/image.h"
#include "engine/media/sdl_deleter.h"

namespace engine {

class Texture;

class Renderer {
public:
    enum class Blend { NORMAL, ADDITIVE };

    static constexpr int LOGICAL_WIDTH = 1920;
    static constexpr int LOGICAL_HEIGHT = 1080;

    // ACCELERATED tries the graphics card's drivers first and falls back to SOFTWARE, SDL's own
    // renderer, which draws into the window's pixels on the CPU as the offscreen one does.
    enum class Driver { ACCELERATED, SOFTWARE };

    // A renderer for a window; empty (reason logged) when SDL refuses.
    static std::optional<Renderer> create_for_window(SDL_Window* window, bool vsync,
                                                     Driver driver = Driver::ACCELERATED);
    // A software renderer drawing into memory, read back with read_pixels().
    // Its logical size is the given size; no display is needed.
    static std::optional<Renderer> create_offscreen(int width, int height);

    Renderer(Renderer&&) noexcept;
    Renderer& operator=(Renderer&&) noexcept;
    ~Renderer();

    // Logical size: drawing coordinates, scaled and letterboxed to the output.
    void set_logical_size(int width, int height);
    int logical_width() const { return _logical_width; }
    int logical_height() const { return _logical_height; }
    bool set_vsync(bool on);
    // Whether present() waits for the display's refresh; SDL's software renderer never does.
    bool waits_for_vsync() const { return _waits_for_vsync; }
    bool is_software() const { return _software; }

    void clear(SDL_Color color);
    // Triangles with an optional texture (null draws plain colour). Consecutive
    // calls with the same texture and blend are drawn in one batch.
    void draw_triangles(const Texture* texture, Blend blend, std::span<const SDL_Vertex> vertices,
                        std::span<const int> indices);
    // A quad given as four corners in order (top left, top right, bottom right, bottom left).
    void draw_quad(const Texture* texture, Blend blend, const SDL_Vertex (&corners)[4]);
    // Sends the pending batch to SDL.
    void flush();
    // Limits drawing to a rectangle in logical coordinates (none: the whole output).
    void set_clip(std::optional<RectI> rect);
    void present();
    // The pixels drawn so far in this frame, at output resolution; empty on failure.
    std::optional<Image> read_pixels();

    // SDL calls made for batches since the last present (a measure for benchmarks).
    int batches_last_frame() const { return _batches_last_frame; }
    SDL_Renderer* sdl() const { return _renderer.get(); }
    // Expires when this renderer is destroyed (and with it every texture SDL made on it).
    std::weak_ptr<const void> alive_token() const { return _alive; }

private:
    Renderer() = default;
    bool make_white();
    bool copy_rect(const Texture* texture, Blend blend, const SDL_Vertex (&corners)[4]);

    SdlSurfacePtr _surface;  // the offscreen output, when there is no window
    SdlRendererPtr _renderer;
    std::shared_ptr<const void> _alive = std::make_shared<int>(0);
    // Plain colour is drawn with this 1x1 white texture, so it batches like any other.
    std::unique_ptr<Texture> _white;
    int _logical_width = LOGICAL_WIDTH;
    int _logical_height = LOGICAL_HEIGHT;
    const Texture* _batch_texture = nullptr;
    Blend _batch_blend = Blend::NORMAL;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    bool _software = false;
    bool _waits_for_vsync = false;
    int _batches = 0;
    int _batches_last_frame = 0;
};

}  // namespace engine
