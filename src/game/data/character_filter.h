#pragma once
// Decides which heroes an effect concerns, measured from a base hero: the
// same hero, or team and cell relative to it, then level, rarity, type,
// stacks, trigger, and the freeze and burn state of the resolution.

#include <cstdint>
#include <memory>
#include <vector>

#include <span>
#include "game/data/buff_stack.h"
#include "game/data/character_data.h"
#include "game/data/effect_trigger.h"
#include "game/data/enum_member.h"

namespace game {

class Character;
struct GridPos;
struct WorldState;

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

    friend std::span<const EnumMember<Team>> enum_members(Team) {
        static constexpr EnumMember<Team> table[] = {{"ALLIES", ALLIES}, {"ENEMIES", ENEMIES}};
        return table;
    }
    // The bits, then the named combinations "ALL", "ADJACENT" and "ADJACENT_X2".
    friend std::span<const EnumMember<Position>> enum_members(Position) {
        static constexpr EnumMember<Position> table[] = {
            {"ALL_BUT_SELF", ALL_BUT_SELF},
            {"SELF", SELF},
            {"SAME_ROW", SAME_ROW},
            {"SAME_COLUMN", SAME_COLUMN},
            {"ABOVE", ABOVE},
            {"ABOVE_X2", ABOVE_X2},
            {"BELOW", BELOW},
            {"BELOW_X2", BELOW_X2},
            {"BEHIND", BEHIND},
            {"BEHIND_X2", BEHIND_X2},
            {"FRONT", FRONT},
            {"FRONT_X2", FRONT_X2},
            {"FIRST_IN_ANY_ROW", FIRST_IN_ANY_ROW},
            {"LAST_IN_ANY_ROW", LAST_IN_ANY_ROW},
            {"FIRST_IN_SAME_ROW", FIRST_IN_SAME_ROW},
            {"LAST_IN_SAME_ROW", LAST_IN_SAME_ROW},
            {"FRONT_COLUMN_ANY_ROW", FRONT_COLUMN_ANY_ROW},
            {"LAST_COLUMN_ANY_ROW", LAST_COLUMN_ANY_ROW},
            {"SHOP", SHOP},
            {"ALL", static_cast<Position>(POSITIONS_ALL)},
            {"ADJACENT", static_cast<Position>(POSITIONS_ADJACENT)},
            {"ADJACENT_X2", static_cast<Position>(POSITIONS_ADJACENT_X2)},
        };
        return table;
    }
    friend std::span<const EnumMember<Level>> enum_members(Level) {
        static constexpr EnumMember<Level> table[] = {{"LEVEL_1", LEVEL_1}, {"LEVEL_2", LEVEL_2}, {"LEVEL_3", LEVEL_3}};
        return table;
    }
    friend std::span<const EnumMember<CharRarity>> enum_members(CharRarity) {
        static constexpr EnumMember<CharRarity> table[] = {
            {"COMMON", COMMON}, {"UNCOMMON", UNCOMMON}, {"RARE", RARE}, {"EPIC", EPIC}, {"LEGENDARY", LEGENDARY}};
        return table;
    }
    friend std::span<const EnumMember<FilterBase>> enum_members(FilterBase) {
        static constexpr EnumMember<FilterBase> table[] = {
            {"SELF", FilterBase::SELF}, {"SUBJECT", FilterBase::SUBJECT}, {"TARGET", FilterBase::TARGET}};
        return table;
    }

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

    // Largest values of the bit sets, for content checks.
    static constexpr int TEAMS_MAX = ALLIES | ENEMIES;
    static constexpr int POSITIONS_MAX = (SHOP << 1) - 1;
    static constexpr int LEVELS_MAX = LEVEL_1 | LEVEL_2 | LEVEL_3;
    static constexpr int RARITIES_MAX = COMMON | UNCOMMON | RARE | EPIC | LEGENDARY;
    static constexpr int STATES_MAX = STATE_WITHOUT | STATE_WITH;

    using CharacterList = std::vector<std::shared_ptr<Character>>;

    // The packed integer of teams, levels, filter_base, the three flags, is_self and positions.
    static int64_t serialize(const CharacterFilter& filter);
    int64_t get_serialized() const { return serialize(*this); }
    // A filter with the packed fields set and every other field at its default.
    static CharacterFilter deserialize(int64_t packed);
    // Whether the two agree in every field of the packed form.
    bool has_same_packed_fields(const CharacterFilter& other) const;

    // The full test of a hero (or none) measured from a base hero. A missing hero passes every
    // test that only forbids and fails every test that asks for something it must have.
    bool is_allowed(const WorldState* world, const CharacterList& chars, const Character& base,
                    const Character* tested) const;
    // The tests that need neither a base nor a world state.
    bool test_character(const Character* tested) const;
    // The position test of a cell against a base cell; see the rules beside the definition.
    static bool is_position_affected(int positions, GridPos base_cell, GridPos tested_cell, const CharacterList& chars,
                                     bool tested_is_left_side, bool has_character_on_tested_cell,
                                     bool include_dead = false);

    bool is_in_team(const Character& base, const Character* tested) const;
    bool is_in_position(const CharacterList& chars, const Character& base, const Character* tested) const;
    bool is_alive_or_dead_included(const Character* tested) const;
    bool has_level(const Character* tested) const;
    bool has_rarity(const Character* tested) const;
    bool is_type_allowed(const Character* tested) const;
    bool is_stack_allowed(const Character* tested) const;
    // Compares with the trigger of the hero's own definition, never a copied effect.
    bool is_trigger_allowed(const Character* tested) const;
    bool is_freeze_state_allowed(const WorldState& world, const CharacterList& chars, const Character* tested) const;
    bool is_burn_state_allowed(const WorldState& world, const Character* tested) const;
    // Without a world state every hero passes.
    bool is_world_state_allowed(const WorldState* world, const CharacterList& chars, const Character* tested) const;
};

}  // namespace game
