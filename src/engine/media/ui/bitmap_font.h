#pragma once
// A pixel font drawn at a whole-number scale, so that every font pixel stays a square of
// screen pixels. Glyphs it lacks come from an optional fallback font (kept by the caller);
// has_glyph tells whether the font itself draws a code point.

#include "engine/media/ui/font.h"
#include "engine/platform/pixel_font_face.h"

namespace engine {

class BitmapFont : public Font {
public:
    // The face must outlive the font.
    BitmapFont(const PixelFontFace& face, int scale, const Font* fallback = nullptr);

    // The scale that draws the face nearest to a text size in pixels: its capitals about 0.8
    // of the size (a pixel font reads best a little larger than a smooth one). From twice its
    // size on, a multiple of `step`, for screens shown smaller by 1 / step, so that each font
    // pixel stays whole pixels there too.
    static int scale_for(const PixelFontFace& face, int size, int step = 1);

    int scale() const { return _scale; }
    int size() const override { return _face.height() * _scale; }
    float ascent() const override { return static_cast<float>(_face.ascent() * _scale); }
    float descent() const override { return static_cast<float>(_face.descent() * _scale); }
    float line_height() const override { return static_cast<float>((_face.height() + 1) * _scale); }
    float advance(char32_t codepoint) const override;
    bool has_glyph(char32_t codepoint) const override { return _face.glyph(codepoint) != nullptr; }
    // Any outline is one font pixel wide all round, as pixel art outlines its shapes.
    std::optional<GlyphBitmap> render_glyph(char32_t codepoint, int outline) const override;

private:
    const PixelFontFace& _face;
    int _scale;
    const Font* _fallback;
};

}  // namespace engine
