#pragma once
// Glyph images packed onto a few large textures, rendered once per font,
// glyph and outline width and kept; text draws as quads from these pages.

#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/core/image.h"
#include "engine/core/vector2.h"
#include "engine/media/texture.h"

namespace engine {

class Font;
class Renderer;

class GlyphAtlas {
public:
    static constexpr int PAGE_SIZE = 1024;

    struct Glyph {
        const Texture* texture = nullptr;  // null for a glyph without pixels (a space)
        RectI region;
        Vector2 offset;  // from the pen on the baseline
    };

    explicit GlyphAtlas(Renderer& renderer) : _renderer(renderer) {}

    // The glyph, rendering and packing it on first use.
    const Glyph& get(const Font& font, char32_t codepoint, int outline = 0);
    size_t page_count() const { return _pages.size(); }
    size_t glyph_count() const { return _glyphs.size(); }

private:
    struct Page {
        std::unique_ptr<Texture> texture;
        int width = 0, height = 0;
        int shelf_x = 0, shelf_y = 0, shelf_height = 0;
    };

    // Room for a w by h image: the page and the rectangle; page null when SDL refuses.
    std::pair<Page*, RectI> allocate(int w, int h);

    Renderer& _renderer;
    std::vector<Page> _pages;
    std::map<std::tuple<const Font*, char32_t, int>, Glyph> _glyphs;
};

}  // namespace engine
