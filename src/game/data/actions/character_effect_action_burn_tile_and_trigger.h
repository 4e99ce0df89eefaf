#pragma once
// Burn added to the tile under each target, which then burns it at once.
// Fields and amounts are those of the plain burn tile.

#include "game/data/actions/character_effect_action_burn_tile.h"
#include "game/data/actions/effect_action_kind.h"

namespace game {

class CharacterEffectActionBurnTileAndTrigger
    : public EffectActionKind<CharacterEffectActionBurnTileAndTrigger, CharacterEffectAction::BURN_TILE_AND_TRIGGER,
                              "CharacterEffectActionBurnTileAndTrigger", CharacterEffectActionBurnTile> {};

}  // namespace game
