#pragma once
// Icons: stack kinds, rarity gems, counters, combat log, statistics, link targets,
// level badges, projectiles and the keyboard and controller glyphs.

#include <string>
#include <vector>

#include "asset_set.h"
#include "palette.h"
#include "part_library.h"
#include "pixel_font.h"

namespace art {

class IconPainter {
public:
    IconPainter(const PartLibrary& parts, const Palette& palette, const PixelFont& font, std::string icon_list)
        : _parts(parts), _palette(palette), _font(font), _icon_list(std::move(icon_list)) {}
    // Every icon under icons/: the listed ones, rarity gems, level badges and key glyphs.
    void build(AssetSet& out, std::vector<std::string>& errors) const;

private:
    const PartLibrary& _parts;
    const Palette& _palette;
    const PixelFont& _font;
    std::string _icon_list;
};

}  // namespace art
