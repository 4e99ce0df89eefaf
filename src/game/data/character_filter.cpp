/*
 * Decides whether a filter admits a hero, measured against a base hero. is_allowed() first settles
 * who is meant, either the base itself or a team and position match; then test_character() checks
 * the hero's own properties, and last come the freeze and burn conditions, which need the world
 * state. Separately, serialize() and deserialize() carry part of a filter through one 64-bit word;
 * the rarity mask, the type, stack and trigger lists and the two state conditions are not in it.
 */
#include "game/data/character_filter.h"

#include <algorithm>

#include "engine/core/assert.h"
#include "game/data/bit_tools.h"
#include "game/data/character.h"
#include "game/data/events/world_state.h"

namespace game {

namespace {

// Packed layout: offset and width of each field.
constexpr int TEAMS_OFFSET = 0, TEAMS_BITS = 2;
constexpr int LEVELS_OFFSET = 2, LEVELS_BITS = 3;
constexpr int BASE_OFFSET = 5, BASE_BITS = 2;
constexpr int INCLUDE_DEAD_OFFSET = 7;
constexpr int ADD_SUBJECT_OFFSET = 8;
constexpr int ADD_TARGET_OFFSET = 9;
constexpr int IS_SELF_OFFSET = 10;
// The fields sit back to back, each offset being the previous one plus its width, so widening a
// field moves those after it.
constexpr int POSITIONS_OFFSET = 11, POSITIONS_BITS = 20;

template <typename T>
bool contains(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

bool holds_any(const Character& c, const std::vector<BuffStack::Type>& kinds) {
    return std::any_of(kinds.begin(), kinds.end(), [&](BuffStack::Type t) { return c.get_stack_amount(t) > 0; });
}

const EffectTrigger* own_trigger(const Character& c) {
    if (c.data->effects.empty() || !c.data->effects.front().effect_trigger) return nullptr;
    return &*c.data->effects.front().effect_trigger;
}

// Only a hero's first effect supplies the trigger. A hero without one matches nothing: it fails a
// non-empty allowed list and passes a forbidden one.
bool matches_any(const EffectTrigger* trigger, const std::vector<EffectTrigger>& list) {
    if (!trigger) return false;
    return std::any_of(list.begin(), list.end(), [&](const EffectTrigger& t) { return t.is_equal(*trigger); });
}

// Whether no other hero of the side stands further forward (first) or further back (last) in the row.
bool is_row_end(bool first, GridPos tested_cell, const CharacterFilter::CharacterList& chars, bool tested_is_left_side,
                bool include_dead) {
    // Starting one step outside the grid makes a hero alone in its row both first and last. Front
    // is the low x: with others at x 0 and 2, a hero at x 1 is neither.
    int extreme = first ? GridPos::GRID_SIZE : -1;
    for (const auto& c : chars) {
        const GridPos pos = c->get_grid_pos();
        if (!pos.is_on_grid() || pos.y != tested_cell.y || c->is_left_side != tested_is_left_side) continue;
        if (pos == tested_cell) continue;
        // Heroes marked dead hold their place in the row only when the filter includes the dead.
        if (c->is_marked_dead && !include_dead) continue;
        extreme = first ? std::min(extreme, pos.x) : std::max(extreme, pos.x);
    }
    return first ? extreme > tested_cell.x : extreme < tested_cell.x;
}

}  // namespace

int64_t CharacterFilter::serialize(const CharacterFilter& f) {
    int64_t word = 0;
    word = BitTools::merge_bits(word, f.teams, TEAMS_OFFSET, TEAMS_BITS);
    word = BitTools::merge_bits(word, f.levels, LEVELS_OFFSET, LEVELS_BITS);
    word = BitTools::merge_bits(word, static_cast<int>(f.filter_base), BASE_OFFSET, BASE_BITS);
    word = BitTools::merge_bits(word, f.include_dead ? 1 : 0, INCLUDE_DEAD_OFFSET, 1);
    word = BitTools::merge_bits(word, f.add_subject ? 1 : 0, ADD_SUBJECT_OFFSET, 1);
    word = BitTools::merge_bits(word, f.add_target ? 1 : 0, ADD_TARGET_OFFSET, 1);
    word = BitTools::merge_bits(word, f.is_self ? 1 : 0, IS_SELF_OFFSET, 1);
    word = BitTools::merge_bits(word, f.positions, POSITIONS_OFFSET, POSITIONS_BITS);
    return word;
}

// Whatever the word does not carry keeps its default, so a round trip drops a filter's lists and
// state conditions.
CharacterFilter CharacterFilter::deserialize(int64_t packed) {
    CharacterFilter f;
    f.teams = static_cast<int>(BitTools::get_bits_as_int(packed, TEAMS_OFFSET, TEAMS_BITS));
    f.levels = static_cast<int>(BitTools::get_bits_as_int(packed, LEVELS_OFFSET, LEVELS_BITS));
    f.filter_base = static_cast<FilterBase>(BitTools::get_bits_as_int(packed, BASE_OFFSET, BASE_BITS));
    f.include_dead = BitTools::get_bits_as_int(packed, INCLUDE_DEAD_OFFSET, 1) != 0;
    f.add_subject = BitTools::get_bits_as_int(packed, ADD_SUBJECT_OFFSET, 1) != 0;
    f.add_target = BitTools::get_bits_as_int(packed, ADD_TARGET_OFFSET, 1) != 0;
    f.is_self = BitTools::get_bits_as_int(packed, IS_SELF_OFFSET, 1) != 0;
    f.positions = static_cast<int>(BitTools::get_bits_as_int(packed, POSITIONS_OFFSET, POSITIONS_BITS));
    return f;
}

// True does not mean the filters are equal: they may still differ in rarities, lists or freeze and
// burn state. Keep the fields in step with serialize().
bool CharacterFilter::has_same_packed_fields(const CharacterFilter& o) const {
    return is_self == o.is_self && teams == o.teams && positions == o.positions && levels == o.levels &&
           filter_base == o.filter_base && include_dead == o.include_dead && add_subject == o.add_subject &&
           add_target == o.add_target;
}

bool CharacterFilter::is_allowed(const WorldState* world, const CharacterList& chars, const Character& base,
                                 const Character* tested) const {
    // Self is matched by identity and skips team and position, yet the later checks still apply: a
    // base marked dead is refused unless include_dead is set.
    if (is_self) {
        if (tested != &base) return false;
    } else if (!is_in_team(base, tested) || !is_in_position(chars, base, tested)) {
        return false;
    }
    return test_character(tested) && is_world_state_allowed(world, chars, tested);
}

// For a null hero the dead, level and rarity checks pass, and the three list checks pass only
// while their allowed lists are empty.
bool CharacterFilter::test_character(const Character* tested) const {
    return is_alive_or_dead_included(tested) && has_level(tested) && has_rarity(tested) && is_type_allowed(tested) &&
           is_stack_allowed(tested) && is_trigger_allowed(tested);
}

bool CharacterFilter::is_position_affected(int positions, GridPos base_cell, GridPos tested_cell,
                                           const CharacterList& chars, bool tested_is_left_side,
                                           bool has_character_on_tested_cell, bool include_dead) {
    if (tested_cell.is_shop_slot()) return (positions & SHOP) != 0;

    const GridPos& b = base_cell;
    const GridPos& t = tested_cell;
    const bool same = t == b;
    const bool same_row = t.y == b.y;
    const bool same_column = t.x == b.x;
    // The simple bits that hold for this pair of cells; any of them asked for admits the hero.
    // Filters run for every hero on most effect actions, so this is one mask, not a walk.
    auto when = [](bool condition, Position bit) { return condition ? static_cast<int>(bit) : 0; };
    // Above is lower y and front is lower x. For a base at (1, 1) and a tested cell at (2, 1) the
    // mask holds ALL_BUT_SELF, SAME_ROW and BEHIND, so a filter asking just for FRONT gets 0 here
    // and goes on to the tests below.
    const int holding = when(!same, ALL_BUT_SELF) | when(same, SELF) | when(!same && same_row, SAME_ROW) |
                        when(!same && same_column, SAME_COLUMN) | when(same_column && t.y == b.y - 1, ABOVE) |
                        when(same_column && t.y == b.y - 2, ABOVE_X2) | when(same_column && t.y == b.y + 1, BELOW) |
                        when(same_column && t.y == b.y + 2, BELOW_X2) | when(same_row && t.x == b.x + 1, BEHIND) |
                        when(same_row && t.x == b.x + 2, BEHIND_X2) | when(same_row && t.x == b.x - 1, FRONT) |
                        when(same_row && t.x == b.x - 2, FRONT_X2);
    if ((positions & holding) != 0) return true;

    // These bits decide when they apply, whatever the answer.
    if (has_character_on_tested_cell) {
        // Order matters, since the first bit that applies returns: with FIRST_IN_ANY_ROW set,
        // neither the LAST bits nor the column bits further down are reached.
        if (positions & FIRST_IN_ANY_ROW) return is_row_end(true, t, chars, tested_is_left_side, include_dead);
        if (positions & LAST_IN_ANY_ROW) return is_row_end(false, t, chars, tested_is_left_side, include_dead);
        if ((positions & FIRST_IN_SAME_ROW) && same_row) {
            return is_row_end(true, t, chars, tested_is_left_side, include_dead);
        }
        if ((positions & LAST_IN_SAME_ROW) && same_row) {
            return is_row_end(false, t, chars, tested_is_left_side, include_dead);
        }
    }

    if ((positions & FRONT_COLUMN_ANY_ROW) && t.x == 0) return true;
    if ((positions & LAST_COLUMN_ANY_ROW) && t.x == GridPos::GRID_SIZE - 1) return true;
    return false;
}

bool CharacterFilter::is_in_team(const Character& base, const Character* tested) const {
    if (!tested) return true;
    const bool same_side = tested->is_left_side == base.is_left_side;
    return ((teams & ALLIES) && same_side) || ((teams & ENEMIES) && !same_side);
}

bool CharacterFilter::is_in_position(const CharacterList& chars, const Character& base, const Character* tested) const {
    if (!tested) return true;
    return is_position_affected(positions, base.get_grid_pos(), tested->get_grid_pos(), chars, tested->is_left_side,
                                true, include_dead);
}

bool CharacterFilter::is_alive_or_dead_included(const Character* tested) const {
    return !tested || !tested->is_marked_dead || include_dead;
}

bool CharacterFilter::has_level(const Character* tested) const {
    if (!tested) return true;
    // Level 1 is bit 0, so a mask of 5 admits levels 1 and 3. The level must be at least 1, or the
    // shift count is negative.
    return (levels & (1 << (tested->get_level() - 1))) != 0;
}

bool CharacterFilter::has_rarity(const Character* tested) const {
    if (!tested) return true;
    // Unlike levels, the rarity number is the bit index itself, with nothing subtracted.
    return (rarities & (1 << static_cast<int>(tested->data->rarity))) != 0;
}

bool CharacterFilter::is_type_allowed(const Character* tested) const {
    if (!tested) return types_allowed.empty();
    const CharacterData::Type type = tested->data->type;
    if (!types_allowed.empty() && !contains(types_allowed, type)) return false;
    return !contains(types_forbidden, type);
}

bool CharacterFilter::is_stack_allowed(const Character* tested) const {
    if (!tested) return stacks_allowed.empty();
    // One allowed stack above 0 is enough to pass this line, and one forbidden stack is enough to
    // be refused by the next. An empty allowed list sets no restriction.
    if (!stacks_allowed.empty() && !holds_any(*tested, stacks_allowed)) return false;
    return !holds_any(*tested, stacks_forbidden);
}

bool CharacterFilter::is_trigger_allowed(const Character* tested) const {
    if (!tested) return triggers_allowed.empty();
    const EffectTrigger* trigger = own_trigger(*tested);
    if (!triggers_allowed.empty() && !matches_any(trigger, triggers_allowed)) return false;
    return !matches_any(trigger, triggers_forbidden);
}

bool CharacterFilter::is_freeze_state_allowed(const WorldState& world, const CharacterList& chars,
                                              const Character* tested) const {
    // STATES_MAX means no condition, and is the one setting that lets a null hero through.
    if (freeze_state == STATES_MAX) return true;
    if (!tested) return false;
    bool frozen = false;
    for (size_t i = 0; i < chars.size(); ++i) {
        if (chars[i].get() != tested) continue;
        // freeze_states runs parallel to chars, so the caller must pass the list in that same
        // order. A hero past its end, or not in chars, counts as not frozen.
        frozen = i < world.freeze_states.size() && world.freeze_states[i].frozen;
        break;
    }
    return frozen ? freeze_state == STATE_WITH : freeze_state == STATE_WITHOUT;
}

bool CharacterFilter::is_burn_state_allowed(const WorldState& world, const Character* tested) const {
    if (burn_state == STATES_MAX) return true;
    if (!tested) return false;
    const BurnTile* tile = world.burn_tiles.get_tile(tested->get_grid_pos(), tested->is_left_side);
    // The tile belongs to a cell and a side; a missing tile or an amount of 0 counts as not
    // burning.
    const bool burning = tile && tile->amount > 0;
    return burning ? burn_state == STATE_WITH : burn_state == STATE_WITHOUT;
}

bool CharacterFilter::is_world_state_allowed(const WorldState* world, const CharacterList& chars,
                                             const Character* tested) const {
    // Without a world the freeze and burn conditions are skipped, even when the filter sets them.
    if (!world) return true;
    return is_freeze_state_allowed(*world, chars, tested) && is_burn_state_allowed(*world, tested);
}

}  // namespace game
