#pragma once
// The interface skin: panels and buttons as nine-patches (margins in JSON), grid cells,
// carpets, portrait frames, the loading indicator, confetti and the battle backgrounds.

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
    void panels(AssetSet& out) const;
    void buttons(AssetSet& out) const;
    void grid(AssetSet& out) const;
    void frames(AssetSet& out) const;
    void animations(AssetSet& out) const;
    void backgrounds(AssetSet& out) const;

    const PartLibrary& _parts;
    const Palette& _palette;
    const PixelFont& _font;
};

}  // namespace art
