#pragma once
// Turns the hero descriptors into sprite sheets with their frame descriptions, and the
// contact sheet that shows every hero at every level for review.

#include <string>
#include <vector>

#include "asset_set.h"
#include "hero_descriptor.h"
#include "hero_painter.h"
#include "pixel_font.h"

namespace art {

class HeroAssets {
public:
    HeroAssets(const HeroPainter& painter, const PixelFont& font) : _painter(painter), _font(font) {}

    // sprites/characters/<name>/level_N.png with its level_N.json for every hero and level.
    void build(const std::vector<HeroDescriptor>& heroes, AssetSet& out, std::vector<std::string>& errors) const;
    // The 64 by 64 player pictures: the game's own and two heroes' heads.
    void build_avatars(const std::vector<HeroDescriptor>& heroes, AssetSet& out,
                       std::vector<std::string>& errors) const;
    // Every hero: its three levels standing, a running frame and the three head crops.
    engine::Image contact_sheet(const std::vector<HeroDescriptor>& heroes, int scale, int columns,
                                std::vector<std::string>& errors) const;

    // The 12 by 12 head picture the game cuts from a standing frame: a 10 by 10 crop
    // centred on the top row of the figure, with a clear border.
    static engine::Image head_crop(const engine::Image& frame);
    static std::string folder_name(const std::string& type_name);

private:
    engine::Image sheet(const HeroDescriptor& hero, int level, std::vector<std::string>& errors) const;
    const HeroPainter& _painter;
    const PixelFont& _font;
};

}  // namespace art
