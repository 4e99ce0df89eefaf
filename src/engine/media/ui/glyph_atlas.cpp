#include "engine/media/ui/glyph_atlas.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/media/renderer.h"
#include "engine/media/ui/font.h"

namespace engine {

namespace {
constexpr int PADDING = 1;  // keeps neighbours from bleeding into a glyph
}

std::pair<GlyphAtlas::Page*, RectI> GlyphAtlas::allocate(int w, int h) {
    for (Page& page : _pages) {
        if (page.shelf_x + w > page.width) {
            page.shelf_x = 0;
            page.shelf_y += page.shelf_height + PADDING;
            page.shelf_height = 0;
        }
        if (page.shelf_x + w <= page.width && page.shelf_y + h <= page.height) {
            RectI rect{page.shelf_x, page.shelf_y, w, h};
            page.shelf_x += w + PADDING;
            page.shelf_height = std::max(page.shelf_height, h);
            return {&page, rect};
        }
    }
    // A new page; one bigger than usual for a huge glyph.
    int size_w = std::max(PAGE_SIZE, w), size_h = std::max(PAGE_SIZE, h);
    auto texture = Texture::from_image(_renderer, Image(size_w, size_h, Color8{255, 255, 255, 0}));
    if (!texture) return {nullptr, {}};
    Page page;
    page.texture = std::make_unique<Texture>(std::move(*texture));
    page.width = size_w;
    page.height = size_h;
    _pages.push_back(std::move(page));
    Page& added = _pages.back();
    added.shelf_x = w + PADDING;
    added.shelf_height = h;
    return {&added, RectI{0, 0, w, h}};
}

const GlyphAtlas::Glyph& GlyphAtlas::get(const Font& font, char32_t codepoint, int outline) {
    auto key = std::make_tuple(&font, codepoint, outline);
    auto found = _glyphs.find(key);
    if (found != _glyphs.end()) return found->second;
    Glyph glyph;
    if (auto bitmap = font.render_glyph(codepoint, outline)) {
        auto [page, rect] = allocate(bitmap->image.width(), bitmap->image.height());
        // Its place on the page is new, so nothing drawn so far reads it: it goes up with the
        // other new glyphs when the page is next drawn.
        if (page && page->texture->update_later(rect, std::move(bitmap->image))) {
            glyph.texture = page->texture.get();
            glyph.region = rect;
            glyph.offset = bitmap->offset;
        } else {
            log::warning("font", "no room for glyph U+{:04X}", static_cast<unsigned>(codepoint));
        }
    }
    return _glyphs.emplace(key, glyph).first->second;
}

}  // namespace engine
