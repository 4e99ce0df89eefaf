/*
 * Shows the gem picture of a rarity, with a tooltip that names it.
 */
#include "game/ui/views/rarity_display.h"

#include "game/ui/views/tooltip_assets.h"
#include "game/ui/views/tooltip_attach.h"

namespace game {

RarityDisplay::RarityDisplay(TooltipManager& manager, TooltipAssets& assets, Rarity::Value rarity)
    : _assets(assets), _rarity(rarity) {
    set_stretch(Stretch::SCALE);
    set_v_size_flags(SIZE_SHRINK_CENTER);
    set_rarity(rarity);
    TooltipAttachOptions options;
    options.open = TooltipOpen::NESTED;
    // The text is built when the tooltip is made and reads the current _rarity, so a later
    // set_rarity() changes the name too.
    attach_tooltip(
        *this, manager,
        [this, &manager] {
            return std::make_unique<TextTooltip>(manager.parse_tooltip(Rarity::NAMES[static_cast<size_t>(_rarity)]));
        },
        options);
}

void RarityDisplay::set_rarity(Rarity::Value rarity) {
    _rarity = rarity;
    auto picture = _assets.rarity_gem(rarity);
    set_texture(picture.texture);
    // Twice the picture's size: 12 by 12 becomes 24 by 24.
    set_custom_minimum_size(picture.size * 2);
}

}  // namespace game
