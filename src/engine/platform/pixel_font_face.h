#pragma once
// A pixel font as our art tool writes it: a sheet of white glyphs (coverage in alpha)
// and a JSON file that places each glyph on it and gives the line's metrics, in the
// font's own pixels. Read once; BitmapFont draws it at whole-number scales.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/image.h"

namespace engine {

class PixelFontFace {
public:
    static constexpr int VERSION = 1;
    static constexpr int MAX_HEIGHT = 64;
    static constexpr int MAX_GLYPH_WIDTH = 64;

    struct Glyph {
        RectI region;  // on the sheet; as tall as the line
    };

    // From the metrics text and the sheet; none (one logged line naming the source and the
    // fault) when the text is not the format or a glyph lies off the sheet.
    static std::optional<PixelFontFace> parse(std::string_view metrics, Image sheet, const std::string& source);
    // From <stem>.json and <stem>.png.
    static std::optional<PixelFontFace> load(const std::string& stem);

    int height() const { return _height; }
    int ascent() const { return _ascent; }
    // How tall the capitals and digits stand on the baseline.
    int cap_height() const { return _cap_height; }
    int descent() const { return _height - _ascent; }
    int spacing() const { return _spacing; }
    const Image& sheet() const { return _sheet; }
    // The glyph of a code point; null when the font has none.
    const Glyph* glyph(char32_t codepoint) const;
    const std::map<char32_t, Glyph>& glyphs() const { return _glyphs; }

private:
    PixelFontFace() = default;

    int _height = 0;
    int _ascent = 0;
    int _cap_height = 0;
    int _spacing = 0;
    Image _sheet;
    std::map<char32_t, Glyph> _glyphs;
};

}  // namespace engine
