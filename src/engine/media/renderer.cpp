/*
 * Draws textured and plain triangles through SDL, into a window or an offscreen surface. Triangles
 * gather in a batch as long as texture and blend mode stay the same; a change of either, a new
 * clip, a direct copy, a read-back or present() sends the batch out first, which keeps the drawing
 * order. With a software renderer, upright quads of one colour are blitted instead. A frame goes
 * from clear() through the draws to present(), which also closes the batch count.
 */
#include "engine/media/renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/media/texture.h"

namespace engine {

namespace {

SDL_BlendMode to_sdl(Renderer::Blend blend) {
    return blend == Renderer::Blend::ADDITIVE ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

}  // namespace

// Falls back to software when no accelerated renderer can be created, and is empty only when that
// fails too or the white texture cannot be made.
std::optional<Renderer> Renderer::create_for_window(SDL_Window* window, bool vsync, Driver driver) {
    Uint32 flags = SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* raw = nullptr;
    if (driver == Driver::ACCELERATED) raw = SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_ACCELERATED);
    if (!raw) {
        // The software renderer draws into the window's own pixels: SDL would otherwise put an
        // OpenGL texture between them and the screen, which costs what choosing software saves.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        raw = SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_SOFTWARE);
    }
    if (!raw) {
        log::error("media", "cannot create a renderer: {}", SDL_GetError());
        return std::nullopt;
    }
    Renderer renderer;
    renderer._renderer.reset(raw);
    SDL_RendererInfo info;
    // SDL may create something other than what was asked for, so the flags are read back from the
    // result.
    if (SDL_GetRendererInfo(raw, &info) == 0) {
        renderer._software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        // SDL's software renderer says so when asked for v-sync, yet never waits.
        renderer._waits_for_vsync = !renderer._software && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        log::info("media", "renderer: {}{}", info.name, (info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", v-sync" : "");
    }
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
    // Owned from here on, so the early returns below release the surface too.
    renderer._surface.reset(surface);
    renderer._software = true;
    SDL_Renderer* raw = SDL_CreateSoftwareRenderer(surface);
    if (!raw) {
        log::error("media", "cannot create the software renderer: {}", SDL_GetError());
        return std::nullopt;
    }
    renderer._renderer.reset(raw);
    // Same size as the surface, so one logical unit is one pixel and there are no bars.
    renderer.set_logical_size(width, height);
    if (!renderer.make_white()) return std::nullopt;
    return renderer;
}

Renderer::Renderer(Renderer&&) noexcept = default;
Renderer& Renderer::operator=(Renderer&&) noexcept = default;

// A single white texel stands in for a missing texture: multiplied by white, the vertex colours
// come out unchanged, and plain shapes share the textured path. It needs the SDL renderer, so both
// create functions call it last.
bool Renderer::make_white() {
    auto white = Texture::from_image(*this, Image(1, 1, {255, 255, 255, 255}));
    if (!white) return false;
    _white = std::make_unique<Texture>(std::move(*white));
    return true;
}

Renderer::~Renderer() {
    // Textures go before the renderer, the renderer before the surface it draws into.
    _white.reset();
    _alive.reset();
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
    // Reached only once SDL has accepted the switch; after a failure the old value stays.
    _waits_for_vsync = on && !_software;
    return true;
}

void Renderer::clear(SDL_Color color) {
    // Waiting triangles are dropped rather than drawn, since SDL_RenderClear covers the whole
    // target, whatever the clip.
    _vertices.clear();
    _indices.clear();
    SDL_SetRenderDrawColor(_renderer.get(), color.r, color.g, color.b, color.a);
    SDL_RenderClear(_renderer.get());
}

// Vertices and indices are copied, so the spans need to last only for the call. The texture is
// kept by pointer and used at the next flush, so it has to live until then.
void Renderer::draw_triangles(const Texture* texture, Blend blend, std::span<const SDL_Vertex> vertices,
                              std::span<const int> indices) {
    if (vertices.empty() || indices.empty()) return;
    bool plain = texture == nullptr;
    if (plain) texture = _white.get();
    if (texture != _batch_texture || blend != _batch_blend) {
        // Has to come before the two assignments, because flush() draws with the stored texture
        // and blend mode.
        flush();
        _batch_texture = texture;
        _batch_blend = blend;
    }
    int base = static_cast<int>(_vertices.size());
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
    // The caller's indices count from its own first vertex. With four vertices already waiting, 0,
    // 1, 2 become 4, 5, 6.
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
        // The floor avoids a division by zero when the vertices share one x or one y.
        float w = std::max(max_x - min_x, 1e-3f);
        float h = std::max(max_y - min_y, 1e-3f);
        for (size_t i = static_cast<size_t>(base); i < _vertices.size(); ++i) {
            _vertices[i].tex_coord = {(_vertices[i].position.x - min_x) / w, (_vertices[i].position.y - min_y) / h};
        }
    }
}

void Renderer::draw_quad(const Texture* texture, Blend blend, const SDL_Vertex (&corners)[4]) {
    // Two triangles that share the diagonal from corner 0 to corner 2, so the corners must go
    // around the quad in order.
    static constexpr int QUAD[6] = {0, 1, 2, 0, 2, 3};
    if (_software && copy_rect(texture ? texture : _white.get(), blend, corners)) return;
    // Passes the null texture on as it came, because draw_triangles() recognises plain shapes by
    // it.
    draw_triangles(texture, blend, corners, QUAD);
}

// True means the quad is dealt with, even if there was nothing to draw. False is returned before
// any state changes, so the caller can still draw triangles.
bool Renderer::copy_rect(const Texture* texture, Blend blend, const SDL_Vertex (&v)[4]) {
    // Only an upright rectangle (mirrored or not) with one colour and an upright
    // texture region: SDL's software renderer blits those several times faster
    // than it fills triangles.
    auto same = [](float a, float b) { return std::fabs(a - b) < 1e-3f; };
    auto same_color = [](SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    // Edges 0-1 and 2-3 must be level and 1-2 and 3-0 vertical. Mirrored quads pass; one turned by
    // 90 degrees does not and goes to the triangles.
    if (!same(v[0].position.y, v[1].position.y) || !same(v[1].position.x, v[2].position.x) ||
        !same(v[2].position.y, v[3].position.y) || !same(v[3].position.x, v[0].position.x)) {
        return false;
    }
    if (!same(v[0].tex_coord.y, v[1].tex_coord.y) || !same(v[1].tex_coord.x, v[2].tex_coord.x) ||
        !same(v[2].tex_coord.y, v[3].tex_coord.y) || !same(v[3].tex_coord.x, v[0].tex_coord.x)) {
        return false;
    }
    if (!same_color(v[0].color, v[1].color) || !same_color(v[0].color, v[2].color) ||
        !same_color(v[0].color, v[3].color)) {
        return false;
    }
    float x0 = v[0].position.x, x1 = v[1].position.x, y0 = v[0].position.y, y1 = v[3].position.y;
    float u0 = v[0].tex_coord.x, u1 = v[1].tex_coord.x, t0 = v[0].tex_coord.y, t1 = v[3].tex_coord.y;
    if (same(x0, x1) || same(y0, y1)) return true;  // nothing to see
    if (texture == _white.get()) {
        // Any coordinates on the one white texel.
        u0 = t0 = 0;
        u1 = t1 = 1;
    }
    int flip = SDL_FLIP_NONE;
    // The rectangles below have positive sizes, so mirroring has to be given as a flag. Position
    // and texture both running backwards cancel out: only when one of them does is the copy
    // flipped.
    if ((x1 < x0) != (u1 < u0)) flip |= SDL_FLIP_HORIZONTAL;
    if ((y1 < y0) != (t1 < t0)) flip |= SDL_FLIP_VERTICAL;
    SDL_FRect dst{std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
    // Turns the region into whole texels: on a texture 64 wide, u from 0.25 to 0.75 gives x 16 and
    // width 32.
    SDL_Rect src{static_cast<int>(std::lround(std::min(u0, u1) * texture->width())),
                 static_cast<int>(std::lround(std::min(t0, t1) * texture->height())),
                 static_cast<int>(std::lround(std::fabs(u1 - u0) * texture->width())),
                 static_cast<int>(std::lround(std::fabs(t1 - t0) * texture->height()))};
    // A region less than half a texel wide rounds to 0 and cannot be copied; triangles can still
    // sample it.
    if (src.w <= 0 || src.h <= 0) return false;
    // Triangles waiting from earlier calls belong beneath this quad, so they go out first.
    flush();
    texture->upload_pending();
    SDL_Texture* sdl = texture->sdl();
    SDL_SetTextureColorMod(sdl, v[0].color.r, v[0].color.g, v[0].color.b);
    SDL_SetTextureAlphaMod(sdl, v[0].color.a);
    SDL_SetTextureBlendMode(sdl, to_sdl(blend));
    SDL_RenderCopyExF(_renderer.get(), sdl, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    // Triangles carry their own colours: leave the texture untinted for them.
    SDL_SetTextureColorMod(sdl, 255, 255, 255);
    SDL_SetTextureAlphaMod(sdl, 255);
    ++_batches;
    return true;
}

void Renderer::flush() {
    // _batch_texture is sure to be set only when indices are waiting, so this check also guards
    // the lines below.
    if (_indices.empty()) return;
    _batch_texture->upload_pending();
    SDL_Texture* texture = _batch_texture->sdl();
    SDL_SetTextureBlendMode(texture, to_sdl(_batch_blend));
    SDL_RenderGeometry(_renderer.get(), texture, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                       static_cast<int>(_indices.size()));
    _vertices.clear();
    _indices.clear();
    ++_batches;
}

void Renderer::set_clip(std::optional<RectI> rect) {
    // Triangles queued under the old clip must be drawn before it changes.
    flush();
    if (!rect) {
        SDL_RenderSetClipRect(_renderer.get(), nullptr);
        return;
    }
    // A negative width or height becomes 0; only an empty optional switches clipping off.
    SDL_Rect clip{rect->x, rect->y, std::max(rect->w, 0), std::max(rect->h, 0)};
    SDL_RenderSetClipRect(_renderer.get(), &clip);
}

void Renderer::present() {
    flush();
    SDL_RenderPresent(_renderer.get());
    // Copied after the flush, so the last batch is included. Direct copies count as one batch
    // each.
    _batches_last_frame = _batches;
    _batches = 0;
}

std::optional<Image> Renderer::read_pixels() {
    // Brings the draws still waiting into the image.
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
    // This format stores four bytes per pixel in the order red, green, blue, alpha, so a row takes
    // width * 4 bytes.
    int status = SDL_RenderReadPixels(_renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, image.data().data(), width * 4);
    // Restored before the status is checked, so a failed read also leaves the logical size as it
    // was.
    SDL_RenderSetLogicalSize(_renderer.get(), _logical_width, _logical_height);
    if (status != 0) {
        log::error("media", "cannot read the rendered pixels: {}", SDL_GetError());
        return std::nullopt;
    }
    return image;
}

}  // namespace engine
