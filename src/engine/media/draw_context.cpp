#include "engine/media/draw_context.h"

#include <algorithm>
#include <vector>

#include "engine/media/texture.h"

namespace engine {

namespace {

SDL_Color to_sdl(Color c) {
    return {Color::to_byte(c.r), Color::to_byte(c.g), Color::to_byte(c.b), Color::to_byte(c.a)};
}

// Additive passes drawn at most for a colour above white: up to 5 times as bright,
// which turns all but the darkest pixels white.
constexpr int MAX_BRIGHTEN_PASSES = 4;

// What is left of a colour above white after `pass` additive passes, for the next one.
Color excess(Color c, int pass) {
    float over = static_cast<float>(pass + 1);
    return {std::max(c.r - over, 0.0f), std::max(c.g - over, 0.0f), std::max(c.b - over, 0.0f), c.a};
}

float brightest(Color c) {
    return std::max({c.r, c.g, c.b});
}

Vector2 perpendicular(Vector2 v) {
    return {-v.y, v.x};
}

}  // namespace

void DrawContext::submit(const Texture* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                         std::span<const Color> colors, Renderer::Blend blend) {
    // Without indices the four vertices are a quad: the renderer takes it as one,
    // which may draw it faster than two triangles.
    auto send = [&](Renderer::Blend mode, std::span<const SDL_Vertex> v) {
        if (indices.empty() && v.size() == 4) {
            const SDL_Vertex corners[4] = {v[0], v[1], v[2], v[3]};
            _renderer.draw_quad(texture, mode, corners);
        } else {
            _renderer.draw_triangles(texture, mode, v, indices);
        }
    };
    // Vertices arrive transformed; colours are set here, under the item's tint.
    thread_local std::vector<SDL_Vertex> buffer;
    buffer.assign(vertices.begin(), vertices.end());
    float peak = 0;
    for (size_t i = 0; i < buffer.size(); ++i) {
        Color c = colors[i] * modulate;
        peak = std::max(peak, brightest(c));
        buffer[i].color = to_sdl(c);
    }
    send(blend, buffer);
    // Each pass adds the texture once more, tinted by what is still above the passes so far.
    for (int pass = 0; pass < MAX_BRIGHTEN_PASSES && peak > pass + 1; ++pass) {
        for (size_t i = 0; i < buffer.size(); ++i) buffer[i].color = to_sdl(excess(colors[i] * modulate, pass));
        send(Renderer::Blend::ADDITIVE, buffer);
    }
}

void DrawContext::draw_quad(const Texture* texture, const Vector2 (&corners)[4], const Vector2 (&uvs)[4], Color color,
                            Renderer::Blend blend) {
    SDL_Vertex vertices[4];
    Color colors[4] = {color, color, color, color};
    for (int i = 0; i < 4; ++i) {
        Vector2 p = transform.xform(corners[i]);
        vertices[i] = SDL_Vertex{{p.x, p.y}, {}, {uvs[i].x, uvs[i].y}};
    }
    submit(texture, vertices, {}, colors, blend);
}

void DrawContext::draw_texture(const Texture& texture, RectI region, Vector2 position, Vector2 size, bool flip_h,
                               bool flip_v, Renderer::Blend blend, Color color) {
    if (region.empty()) region = {0, 0, texture.width(), texture.height()};
    float u0 = static_cast<float>(region.x) / texture.width();
    float v0 = static_cast<float>(region.y) / texture.height();
    float u1 = static_cast<float>(region.x + region.w) / texture.width();
    float v1 = static_cast<float>(region.y + region.h) / texture.height();
    if (flip_h) std::swap(u0, u1);
    if (flip_v) std::swap(v0, v1);
    const Vector2 corners[4] = {position, position + Vector2{size.x, 0}, position + size,
                                position + Vector2{0, size.y}};
    const Vector2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    draw_quad(&texture, corners, uvs, color, blend);
}

void DrawContext::draw_rect(Vector2 position, Vector2 size, Color color, Renderer::Blend blend) {
    const Vector2 corners[4] = {position, position + Vector2{size.x, 0}, position + size,
                                position + Vector2{0, size.y}};
    const Vector2 uvs[4] = {};
    draw_quad(nullptr, corners, uvs, color, blend);
}

void DrawContext::draw_polyline(std::span<const Vector2> points, float width, Color color, Renderer::Blend blend) {
    thread_local std::vector<Color> colors;
    colors.assign(points.size(), color);
    draw_polyline_colors(points, colors, width, blend);
}

void DrawContext::draw_polyline_colors(std::span<const Vector2> points, std::span<const Color> colors, float width,
                                       Renderer::Blend blend) {
    // Drop repeated points: they have no direction.
    thread_local std::vector<Vector2> path;
    thread_local std::vector<Color> path_colors;
    path.clear();
    path_colors.clear();
    for (size_t i = 0; i < points.size(); ++i) {
        if (!path.empty() && path.back().is_equal_approx(points[i], 1e-4f)) continue;
        path.push_back(points[i]);
        path_colors.push_back(i < colors.size() ? colors[i] : Color::white());
    }
    if (path.size() < 2 || width <= 0) return;

    // A strip: two vertices per point, offset along the mitre of the two segments meeting there.
    float half = width / 2;
    thread_local std::vector<SDL_Vertex> vertices;
    thread_local std::vector<Color> vertex_colors;
    thread_local std::vector<int> indices;
    vertices.clear();
    vertex_colors.clear();
    indices.clear();
    for (size_t i = 0; i < path.size(); ++i) {
        Vector2 in = i > 0 ? (path[i] - path[i - 1]).normalized() : (path[1] - path[0]).normalized();
        Vector2 out = i + 1 < path.size() ? (path[i + 1] - path[i]).normalized() : in;
        Vector2 normal_in = perpendicular(in);
        Vector2 mitre = perpendicular((in + out).normalized());
        float cos_half = mitre.dot(normal_in);
        Vector2 offset;
        if (mitre.length_squared() == 0 || cos_half < 0.25f) {
            offset = normal_in * half;  // a hairpin: do not let the mitre shoot off
        } else {
            offset = mitre * (half / cos_half);
        }
        Vector2 left = transform.xform(path[i] + offset);
        Vector2 right = transform.xform(path[i] - offset);
        vertices.push_back(SDL_Vertex{{left.x, left.y}, {}, {}});
        vertices.push_back(SDL_Vertex{{right.x, right.y}, {}, {}});
        vertex_colors.push_back(path_colors[i]);
        vertex_colors.push_back(path_colors[i]);
        if (i > 0) {
            int base = static_cast<int>(2 * (i - 1));
            indices.insert(indices.end(), {base, base + 2, base + 1, base + 1, base + 2, base + 3});
        }
    }
    submit(nullptr, vertices, indices, vertex_colors, blend);
}

}  // namespace engine
