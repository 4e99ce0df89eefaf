#pragma once
// Burn added to the tile under each target, which then burns it at once.
// Fields and amounts are those of the plain burn tile.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/actions/character_effect_action_burn_tile.h"

namespace game {

class CharacterEffectActionBurnTileAndTrigger : public CharacterEffectActionBurnTile {
public:
    Type get_type() const override { return BURN_TILE_AND_TRIGGER; }
    std::string_view get_class_name() const override { return "CharacterEffectActionBurnTileAndTrigger"; }
    std::shared_ptr<CharacterEffectAction> clone() const override {
        return std::make_shared<CharacterEffectActionBurnTileAndTrigger>(*this);
    }
};

}  // namespace game
