/*
 * Turns characters into named parts of the glyph library and stamps their non-dot pixels in a
 * single colour, with draw asking glyph for each letter.
 */
#include "pixel_font.h"

#include <cctype>

namespace art {

const PixelMap* PixelFont::glyph(char c) const {
    // The cast to unsigned char is needed because toupper is undefined for negative values.
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string name;
    switch (c) {
        case '_': name = "underscore"; break;
        case '?': name = "question"; break;
        case '+': name = "plus"; break;
        case '-': name = "minus"; break;
        case '/': name = "slash"; break;
        case '!': name = "bang"; break;
        case '.': name = "dot"; break;
        default: name = std::string(1, c);
    }
    return _glyphs.find("glyph_" + name);
}

int PixelFont::draw(engine::Image& image, int x, int y, const std::string& text, engine::Color8 color) const {
    int cx = x;
    for (char c : text) {
        if (const PixelMap* g = glyph(c))
            for (int gy = 0; gy < g->height(); ++gy)
                for (int gx = 0; gx < g->width(); ++gx)
                    if (g->at(gx, gy) != '.') image.set_pixel(cx + gx, y + gy, color);
        // A character without a glyph still advances, leaving a gap, so "A?B" measures 3 * 4 - 1 =
        // 11 either way.
        cx += 4;
    }
    return cx - x - 1;
}

}  // namespace art
