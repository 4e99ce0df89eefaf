#include "engine/media/renderer.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/media/texture.h"

namespace engine {

namespace {

SDL_BlendMode to_sdl(Renderer::Blend blend) {
    return blend == Renderer::Blend::ADDITIVE ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

}  // namespace

std::optional<Renderer> Renderer::create_for_window(SDL_Window* window, bool vsync) {
    Uint32 flags = SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* raw = SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_ACCELERATED);
    if (!raw) raw = SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_SOFTWARE);
    if (!raw) {
        log::error("media", "cannot create a renderer: {}", SDL_GetError());
        return std::nullopt;
    }
    Renderer renderer;
    renderer._renderer.reset(raw);
    renderer.set_logical_size(LOGICAL_WIDTH, LOGICAL_HEIGHT);
    if (!renderer.make_white()) return std::nullopt;
    return renderer;
}

std::optional<Renderer> Renderer::create_offscreen(int width, int height) {
    if (width <= 0 || height <= 0) {
        log::error("media", "offscreen size {}x{} is not positive", width, height);
        return std::nullopt;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        log::error("media", "cannot create a {}x{} offscreen surface: {}", width, height, SDL_GetError());
        return std::nullopt;
    }
    Renderer renderer;
    renderer._surface.reset(surface);
    SDL_Renderer* raw = SDL_CreateSoftwareRenderer(surface);
    if (!raw) {
        log::error("media", "cannot create the software renderer: {}", SDL_GetError());
        return std::nullopt;
    }
    renderer._renderer.reset(raw);
    renderer.set_logical_size(width, height);
    if (!renderer.make_white()) return std::nullopt;
    return renderer;
}

Renderer::Renderer(Renderer&&) noexcept = default;
Renderer& Renderer::operator=(Renderer&&) noexcept = default;

bool Renderer::make_white() {
    auto white = Texture::from_image(*this, Image(1, 1, {255, 255, 255, 255}));
    if (!white) return false;
    _white = std::make_unique<Texture>(std::move(*white));
    return true;
}

Renderer::~Renderer() {
    // Textures go before the renderer, the renderer before the surface it draws into.
    _white.reset();
    _renderer.reset();
    _surface.reset();
}

void Renderer::set_logical_size(int width, int height) {
    _logical_width = width;
    _logical_height = height;
    // SDL keeps the aspect ratio and letterboxes the rest.
    SDL_RenderSetLogicalSize(_renderer.get(), width, height);
}

bool Renderer::set_vsync(bool on) {
    if (SDL_RenderSetVSync(_renderer.get(), on ? 1 : 0) != 0) {
        log::warning("media", "cannot switch v-sync {}: {}", on ? "on" : "off", SDL_GetError());
        return false;
    }
    return true;
}

void Renderer::clear(SDL_Color color) {
    _vertices.clear();
    _indices.clear();
    SDL_SetRenderDrawColor(_renderer.get(), color.r, color.g, color.b, color.a);
    SDL_RenderClear(_renderer.get());
}

void Renderer::draw_triangles(const Texture* texture, Blend blend, std::span<const SDL_Vertex> vertices,
                              std::span<const int> indices) {
    if (vertices.empty() || indices.empty()) return;
    bool plain = texture == nullptr;
    if (plain) texture = _white.get();
    if (texture != _batch_texture || blend != _batch_blend) {
        flush();
        _batch_texture = texture;
        _batch_blend = blend;
    }
    int base = static_cast<int>(_vertices.size());
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
    for (int i : indices) _indices.push_back(base + i);
    if (plain) {
        // SDL's software renderer ignores the blend mode of triangles whose
        // texture coordinates coincide; map the white texel over their bounds.
        float min_x = vertices[0].position.x, max_x = min_x;
        float min_y = vertices[0].position.y, max_y = min_y;
        for (const SDL_Vertex& v : vertices) {
            min_x = std::min(min_x, v.position.x);
            max_x = std::max(max_x, v.position.x);
            min_y = std::min(min_y, v.position.y);
            max_y = std::max(max_y, v.position.y);
        }
        float w = std::max(max_x - min_x, 1e-3f);
        float h = std::max(max_y - min_y, 1e-3f);
        for (size_t i = static_cast<size_t>(base); i < _vertices.size(); ++i) {
            _vertices[i].tex_coord = {(_vertices[i].position.x - min_x) / w, (_vertices[i].position.y - min_y) / h};
        }
    }
}

void Renderer::draw_quad(const Texture* texture, Blend blend, const SDL_Vertex (&corners)[4]) {
    static constexpr int QUAD[6] = {0, 1, 2, 0, 2, 3};
    draw_triangles(texture, blend, corners, QUAD);
}

void Renderer::flush() {
    if (_indices.empty()) return;
    SDL_Texture* texture = _batch_texture->sdl();
    SDL_SetTextureBlendMode(texture, to_sdl(_batch_blend));
    SDL_RenderGeometry(_renderer.get(), texture, _vertices.data(), static_cast<int>(_vertices.size()),
                       _indices.data(), static_cast<int>(_indices.size()));
    _vertices.clear();
    _indices.clear();
    ++_batches;
}

void Renderer::present() {
    flush();
    SDL_RenderPresent(_renderer.get());
    _batches_last_frame = _batches;
    _batches = 0;
}

std::optional<Image> Renderer::read_pixels() {
    flush();
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(_renderer.get(), &width, &height) != 0) {
        log::error("media", "cannot read the output size: {}", SDL_GetError());
        return std::nullopt;
    }
    // Read the whole output, letterbox bars included, whatever the logical size.
    SDL_RenderSetLogicalSize(_renderer.get(), 0, 0);
    SDL_RenderSetScale(_renderer.get(), 1.0f, 1.0f);
    SDL_RenderSetViewport(_renderer.get(), nullptr);
    Image image(width, height);
    int status = SDL_RenderReadPixels(_renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, image.data().data(), width * 4);
    SDL_RenderSetLogicalSize(_renderer.get(), _logical_width, _logical_height);
    if (status != 0) {
        log::error("media", "cannot read the rendered pixels: {}", SDL_GetError());
        return std::nullopt;
    }
    return image;
}

}  // namespace engine
