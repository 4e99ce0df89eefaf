#include "game/data/character_effect.h"

#include "engine/core/assert.h"

namespace game {

const CharacterEffectLevel* CharacterEffect::get_effect_for_level(int level) const {
    ENGINE_ASSERT(level >= 1 && level <= 3, "effect level must be 1 to 3");
    if (level >= 3 && lvl3_override) return &*lvl3_override;
    if (level >= 2 && lvl2_override) return &*lvl2_override;
    return base ? &*base : nullptr;
}

}  // namespace game
