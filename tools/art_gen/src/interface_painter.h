#pragma once

#include <string>
#include <vector>

#include "asset_set.h"
#include "palette.h"
#include "part_library.h"
#include "pixel_font.h"

namespace art {

class InterfacePainter {
public:
    InterfacePainter(const PartLibrary& parts, const Palette& palette, const PixelFont& font)
        : _parts(parts), _palette(palette), _font(font) {}
    void build(AssetSet& out, std::vector<std::string>& errors) const;

private:
    const PartLibrary& _parts;
    const Palette& _palette;
    const PixelFont& _font;
};

}  // namespace art
