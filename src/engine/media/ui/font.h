#pragma once
// A typeface at one size, as the text layout and the glyph atlas see it:
// metrics in pixels and white glyph images (coverage in alpha). Lines run on a
// baseline; the ascent is above it and the descent below it, both positive.

#include <optional>
#include <string_view>

#include "engine/core/image.h"
#include "engine/core/vector2.h"

namespace engine {

struct GlyphBitmap {
    Image image;     // white, coverage in alpha; trimmed to the drawn pixels
    Vector2 offset;  // from the pen on the baseline to the image's top left
};

class Font {
public:
    virtual ~Font() = default;

    // Nominal size in pixels.
    virtual int size() const = 0;
    virtual float ascent() const = 0;
    virtual float descent() const = 0;
    // Distance from one baseline to the next.
    virtual float line_height() const { return ascent() + descent(); }
    // How far the pen moves after the glyph.
    virtual float advance(char32_t codepoint) const = 0;
    // Adjustment between two neighbouring glyphs (negative pulls them together).
    virtual float kerning(char32_t left, char32_t right) const {
        (void)left;
        (void)right;
        return 0;
    }
    // Whether the font draws the code point (a fallback face counts); false means a
    // replacement box or nothing would be drawn.
    virtual bool has_glyph(char32_t codepoint) const {
        (void)codepoint;
        return true;
    }
    // The glyph image, or with `outline` > 0 the image of the glyph grown by
    // that many pixels (drawn behind the fill); empty for glyphs without pixels.
    virtual std::optional<GlyphBitmap> render_glyph(char32_t codepoint, int outline) const = 0;

    // Width of a UTF-8 text on one line, kerning included.
    float measure(std::string_view utf8) const;
};

}  // namespace engine
