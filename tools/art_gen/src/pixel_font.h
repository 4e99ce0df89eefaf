#pragma once
// The 3 by 5 label font of font.txt, drawn straight onto an image.

#include <string>

#include "engine/core/image.h"
#include "part_library.h"

namespace art {

class PixelFont {
public:
    explicit PixelFont(const PartLibrary& glyphs) : _glyphs(glyphs) {}
    // Draws upper-cased text at (x, y), one pixel between letters; gives the width drawn.
    int draw(engine::Image& image, int x, int y, const std::string& text, engine::Color8 color) const;
    int measure(const std::string& text) const { return text.empty() ? 0 : static_cast<int>(text.size()) * 4 - 1; }
    const PixelMap* glyph(char c) const;

private:
    const PartLibrary& _glyphs;
};

}  // namespace art
