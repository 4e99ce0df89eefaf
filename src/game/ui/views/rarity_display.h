#pragma once
// A rarity's gem; hovering it names the rarity.

#include "engine/media/ui/texture_rect.h"
#include "game/data/rarity.h"

namespace game {

class TooltipAssets;
class TooltipManager;

class RarityDisplay : public engine::TextureRect {
public:
    RarityDisplay(TooltipManager& manager, TooltipAssets& assets, Rarity::Value rarity);
    Rarity::Value rarity() const { return _rarity; }
    void set_rarity(Rarity::Value rarity);

private:
    TooltipAssets& _assets;
    Rarity::Value _rarity;
};

}  // namespace game
