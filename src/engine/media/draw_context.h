#pragma once
// What a canvas item draws with: its transform to the screen and its final
// tint are set by the canvas; the item draws in its own coordinates.
// Colours above 1 brighten by drawing additive passes (up to 5 times as bright).

#include <span>

#include "engine/core/color.h"
#include "engine/core/image.h"
#include "engine/core/vector2.h"
#include "engine/media/renderer.h"
#include "engine/media/transform_2d.h"

namespace engine {

class Texture;

class DrawContext {
public:
    explicit DrawContext(Renderer& renderer) : _renderer(renderer) {}

    Renderer& renderer() { return _renderer; }

    // Local coordinates of the item being drawn to the screen.
    Transform2D transform;
    // Coordinates of the item's canvas layer to the screen (for things kept in layer space).
    Transform2D layer_transform;
    // The item's inherited and own tint together; multiplies every colour drawn.
    Color modulate = Color::white();

    // A texture region (the whole texture when `region` is empty) over the
    // rectangle at `position` of `size`, mirrored as asked.
    void draw_texture(const Texture& texture, RectI region, Vector2 position, Vector2 size, bool flip_h = false,
                      bool flip_v = false, Renderer::Blend blend = Renderer::Blend::NORMAL,
                      Color color = Color::white());
    void draw_rect(Vector2 position, Vector2 size, Color color, Renderer::Blend blend = Renderer::Blend::NORMAL);
    // Four corners (clockwise from the top left), with texture coordinates in 0..1 (none: plain colour).
    void draw_quad(const Texture* texture, const Vector2 (&corners)[4], const Vector2 (&uvs)[4], Color color,
                   Renderer::Blend blend = Renderer::Blend::NORMAL);
    // A line through the points, `width` thick, with mitred joints (blunted at sharp turns).
    void draw_polyline(std::span<const Vector2> points, float width, Color color,
                       Renderer::Blend blend = Renderer::Blend::NORMAL);
    // Same as draw_polyline with a colour per point, blended along the segments.
    void draw_polyline_colors(std::span<const Vector2> points, std::span<const Color> colors, float width,
                              Renderer::Blend blend = Renderer::Blend::NORMAL);

private:
    // Empty `indices` with four vertices: a quad.
    void submit(const Texture* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                std::span<const Color> colors, Renderer::Blend blend);

    Renderer& _renderer;
};

}  // namespace engine
