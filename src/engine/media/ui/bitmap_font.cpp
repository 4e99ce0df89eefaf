/*
 * Draws glyphs of a pixel font enlarged by a whole number, as white images whose alpha holds the
 * shape. Measuring and rendering look up the face first and pass a missing glyph to the fallback
 * font.
 */
#include "engine/media/ui/bitmap_font.h"

#include <algorithm>
#include <cmath>

#include "engine/core/assert.h"

namespace engine {

BitmapFont::BitmapFont(const PixelFontFace& face, int scale, const Font* fallback)
    : _face(face), _scale(scale), _fallback(fallback) {
    ENGINE_ASSERT(scale > 0, "a pixel font's scale must be positive");
}

int BitmapFont::scale_for(const PixelFontFace& face, int size, int step) {
    ENGINE_ASSERT(step > 0, "a scale step must be positive");
    // With capitals 7 pixels high and size 40, exact is about 4.57: step 1 gives 5, step 2 gives 2
    // * 2 = 4. Below 2 the step is ignored, and the result is at least 1.
    const double exact = size * 0.8 / face.cap_height();
    if (exact < 2 || step == 1) return std::max(1, static_cast<int>(std::lround(exact)));
    return step * std::max(1, static_cast<int>(std::lround(exact / step)));
}

float BitmapFont::advance(char32_t codepoint) const {
    if (const auto* glyph = _face.glyph(codepoint))
        return static_cast<float>((glyph->region.w + _face.spacing()) * _scale);
    return _fallback ? _fallback->advance(codepoint) : 0.0f;
}

std::optional<GlyphBitmap> BitmapFont::render_glyph(char32_t codepoint, int outline) const {
    const auto* glyph = _face.glyph(codepoint);
    if (!glyph) return _fallback ? _fallback->render_glyph(codepoint, outline) : std::nullopt;
    const RectI used = _face.sheet().get_region(glyph->region).get_used_rect();
    if (used.empty()) return std::nullopt;
    // Each font pixel a scale by scale square, the outline grown around it square by square.
    const int pad = outline > 0 ? _scale : 0;
    Image image(used.w * _scale + 2 * pad, used.h * _scale + 2 * pad, {255, 255, 255, 0});
    const Image& sheet = _face.sheet();
    for (int gy = 0; gy < used.h; ++gy)
        for (int gx = 0; gx < used.w; ++gx) {
            const uint8_t alpha = sheet.get_pixel(glyph->region.x + used.x + gx, glyph->region.y + used.y + gy).a;
            if (alpha == 0) continue;
            const int x0 = gx * _scale, y0 = gy * _scale;
            // The image is shifted by pad, so starting at x0 reaches pad to each side. At scale 3
            // with an outline, font pixel 0 fills 0 to 8 around its own square at 3 to 5.
            for (int y = y0; y < y0 + _scale + 2 * pad; ++y)
                for (int x = x0; x < x0 + _scale + 2 * pad; ++x) {
                    Color8 c = image.get_pixel(x, y);
                    // Grown squares overlap, so the stronger alpha stays.
                    c.a = std::max(c.a, alpha);
                    image.set_pixel(x, y, c);
                }
        }
    GlyphBitmap out;
    out.image = std::move(image);
    // Font row ascent() lands at y 0, hence rows above it get negative offsets.
    out.offset = {static_cast<float>(used.x * _scale - pad),
                  static_cast<float>((used.y - _face.ascent()) * _scale - pad)};
    return out;
}

}  // namespace engine
