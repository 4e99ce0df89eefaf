#pragma once
// Decides which heroes an effect concerns, measured from a base hero: the
// same hero, or team and cell relative to it, then level, rarity, type,
// stacks, trigger, and the freeze and burn state of the resolution.

#include <vector>

#include "game/data/buff_stack.h"
#include "game/data/character_data.h"
#include "game/data/effect_trigger.h"

namespace game {

class CharacterFilter {
public:
    // Bit values.
    enum Team { ALLIES = 1, ENEMIES = 2 };
    enum Position {
        ALL_BUT_SELF = 1 << 0,
        SELF = 1 << 1,
        SAME_ROW = 1 << 2,
        SAME_COLUMN = 1 << 3,
        ABOVE = 1 << 4,
        ABOVE_X2 = 1 << 5,
        BELOW = 1 << 6,
        BELOW_X2 = 1 << 7,
        BEHIND = 1 << 8,
        BEHIND_X2 = 1 << 9,
        FRONT = 1 << 10,
        FRONT_X2 = 1 << 11,
        FIRST_IN_ANY_ROW = 1 << 12,
        LAST_IN_ANY_ROW = 1 << 13,
        FIRST_IN_SAME_ROW = 1 << 14,
        LAST_IN_SAME_ROW = 1 << 15,
        FRONT_COLUMN_ANY_ROW = 1 << 16,
        LAST_COLUMN_ANY_ROW = 1 << 17,
        SHOP = 1 << 18,
    };
    // Named combinations for content authors.
    static constexpr int POSITIONS_ALL = ALL_BUT_SELF | SELF;
    static constexpr int POSITIONS_ADJACENT = ABOVE | BELOW | BEHIND | FRONT;
    static constexpr int POSITIONS_ADJACENT_X2 = ABOVE_X2 | BELOW_X2 | BEHIND_X2 | FRONT_X2;

    enum Level { LEVEL_1 = 1, LEVEL_2 = 2, LEVEL_3 = 4 };
    enum CharRarity { COMMON = 1, UNCOMMON = 2, RARE = 4, EPIC = 8, LEGENDARY = 16 };
    // Scoped: SELF is also a position bit.
    enum class FilterBase { SELF = 0, SUBJECT = 1, TARGET = 2 };

    // Freeze and burn state bits.
    static constexpr int STATE_WITHOUT = 1;
    static constexpr int STATE_WITH = 2;

    bool is_self = false;
    int teams = ALLIES | ENEMIES;
    int positions = SELF;
    int levels = LEVEL_1 | LEVEL_2 | LEVEL_3;
    int rarities = COMMON | UNCOMMON | RARE | EPIC | LEGENDARY;
    FilterBase filter_base = FilterBase::SELF;
    bool include_dead = false;
    bool add_subject = false;
    bool add_target = false;
    std::vector<CharacterData::Type> types_allowed;
    std::vector<CharacterData::Type> types_forbidden;
    std::vector<BuffStack::Type> stacks_allowed;
    std::vector<BuffStack::Type> stacks_forbidden;
    std::vector<EffectTrigger> triggers_allowed;
    std::vector<EffectTrigger> triggers_forbidden;
    bool count_stacks = false;
    int freeze_state = STATE_WITHOUT | STATE_WITH;
    int burn_state = STATE_WITHOUT | STATE_WITH;
};

}  // namespace game
