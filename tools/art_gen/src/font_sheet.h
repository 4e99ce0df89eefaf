#pragma once
// The pixel font of numbers and titles (pixel_font.txt) as the game reads it: the glyphs
// packed in white on one sheet, fonts/pixel_font.png, and their places and the line's
// metrics in fonts/pixel_font.json.

#include <optional>
#include <string>
#include <vector>

#include "asset_set.h"
#include "part_library.h"

namespace art {

class FontSheet {
public:
    static constexpr int GLYPH_HEIGHT = 11;
    static constexpr int ASCENT = 9;      // rows above the baseline
    static constexpr int CAP_HEIGHT = 7;  // rows of the capitals and digits
    static constexpr int SPACING = 1;     // empty columns after each glyph
    static constexpr int SHEET_WIDTH = 128;

    // The code point a glyph part is named by: the character itself ("A", "ä") or "U+0020";
    // none for another name.
    static std::optional<char32_t> codepoint_of(const std::string& name);

    explicit FontSheet(const PartLibrary& glyphs) : _glyphs(glyphs) {}
    // Writes the sheet and its metrics; a glyph of the wrong height or name is an error.
    void build(AssetSet& out, std::vector<std::string>& errors) const;

private:
    const PartLibrary& _glyphs;
};

}  // namespace art
