/*
 * Exercises the filter that decides which heroes an effect reaches, from bare cell geometry up to
 * whole heroes and the packed integer form. Position tests relate a tested cell to a base cell: x
 * counts columns from the front, y counts rows downwards, and y = -1 marks a shop offer.
 * is_allowed combines side, position and world state with the tests on the hero itself, which
 * test_character runs without base, list or world. Packing keeps part of the fields, and the rest
 * return to their defaults.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/data/character.h"
#include "game/data/character_filter.h"
#include "game/data/events/world_state.h"

namespace game {
namespace {

using F = CharacterFilter;
using List = CharacterFilter::CharacterList;

std::shared_ptr<CharacterData> definition(CharacterData::Type type, Rarity::Value rarity = Rarity::COMMON,
                                          EffectTrigger::Trigger trigger = EffectTrigger::ON_START_OF_BATTLE) {
    auto d = std::make_shared<CharacterData>();
    d->type = type;
    d->rarity = rarity;
    CharacterEffect e;
    e.effect_trigger = EffectTrigger{};
    e.effect_trigger->trigger = trigger;
    e.base = CharacterEffectLevel{};
    d->effects.push_back(e);
    return d;
}

std::shared_ptr<Character> at(GridPos pos, bool left = true, std::shared_ptr<CharacterData> d = nullptr) {
    auto c = Character::create(d ? d : definition(CharacterData::KNIGHT));
    c->is_left_side = left;
    c->set_grid_pos(pos);
    c->prepare_for_battle();
    return c;
}

TEST(CharacterFilterPositions, SimpleBitsAroundTheBase) {
    struct Case {
        int positions;
        GridPos base;
        GridPos tested;
        bool expected;
    };
    // The row and column bits leave out the base cell, and the _X2 bits mean exactly two cells
    // away, not up to two: from (1,2), ABOVE_X2 takes (1,0) but not (1,1). Diagonal cells are not
    // adjacent.
    const Case cases[] = {
        {F::SELF, {1, 1}, {1, 1}, true},
        {F::SELF, {1, 1}, {0, 1}, false},
        {F::ALL_BUT_SELF, {1, 1}, {1, 1}, false},
        {F::ALL_BUT_SELF, {1, 1}, {2, 2}, true},
        {F::POSITIONS_ALL, {1, 1}, {1, 1}, true},
        {F::SAME_ROW, {1, 1}, {0, 1}, true},
        {F::SAME_ROW, {1, 1}, {2, 1}, true},
        {F::SAME_ROW, {1, 1}, {1, 1}, false},
        {F::SAME_ROW, {1, 1}, {1, 0}, false},
        {F::SAME_COLUMN, {1, 1}, {1, 0}, true},
        {F::SAME_COLUMN, {1, 1}, {1, 2}, true},
        {F::SAME_COLUMN, {1, 1}, {1, 1}, false},
        {F::SAME_COLUMN, {1, 1}, {0, 0}, false},
        {F::ABOVE, {1, 1}, {1, 0}, true},
        {F::ABOVE, {1, 1}, {1, 2}, false},
        {F::BELOW, {1, 1}, {1, 2}, true},
        {F::BELOW, {1, 1}, {0, 2}, false},
        {F::ABOVE_X2, {1, 2}, {1, 0}, true},
        {F::ABOVE_X2, {1, 2}, {1, 1}, false},
        {F::BELOW_X2, {0, 0}, {0, 2}, true},
        {F::BEHIND, {1, 1}, {2, 1}, true},
        {F::BEHIND, {1, 1}, {0, 1}, false},
        {F::FRONT, {1, 1}, {0, 1}, true},
        {F::FRONT, {1, 1}, {2, 1}, false},
        {F::BEHIND_X2, {0, 1}, {2, 1}, true},
        {F::BEHIND_X2, {0, 1}, {1, 1}, false},
        {F::FRONT_X2, {2, 1}, {0, 1}, true},
        {F::FRONT_X2, {2, 0}, {0, 1}, false},
        {F::POSITIONS_ADJACENT, {1, 1}, {1, 0}, true},
        {F::POSITIONS_ADJACENT, {1, 1}, {1, 2}, true},
        {F::POSITIONS_ADJACENT, {1, 1}, {0, 1}, true},
        {F::POSITIONS_ADJACENT, {1, 1}, {2, 1}, true},
        {F::POSITIONS_ADJACENT, {1, 1}, {1, 1}, false},
        {F::POSITIONS_ADJACENT, {1, 1}, {0, 0}, false},
        {F::POSITIONS_ADJACENT_X2, {0, 0}, {2, 0}, true},
        {F::POSITIONS_ADJACENT_X2, {0, 0}, {1, 0}, false},
        {F::FRONT_COLUMN_ANY_ROW, {2, 2}, {0, 2}, true},
        {F::FRONT_COLUMN_ANY_ROW, {2, 2}, {1, 2}, false},
        {F::LAST_COLUMN_ANY_ROW, {0, 0}, {2, 0}, true},
        {F::LAST_COLUMN_ANY_ROW, {0, 0}, {1, 0}, false},
        // Shop offers answer to the shop bit alone.
        {F::SHOP, {1, 1}, {2, -1}, true},
        {F::SHOP, {1, 1}, {1, 1}, false},
        {F::POSITIONS_ALL | F::FRONT_COLUMN_ANY_ROW, {0, -1}, {0, -1}, false},
        {F::POSITIONS_MAX & ~F::SHOP, {2, -1}, {2, -1}, false},
        {F::SHOP | F::SELF, {0, 0}, {0, 0}, true},
    };
    // These bits compare cells only, so an empty hero list is enough; the first and last in row
    // bits need the heroes.
    const List none;
    for (const Case& c : cases) {
        EXPECT_EQ(F::is_position_affected(c.positions, c.base, c.tested, none, true, true), c.expected)
            << "positions " << c.positions << " base (" << c.base.x << "," << c.base.y << ") tested (" << c.tested.x
            << "," << c.tested.y << ")";
    }
}

// Left grid: A (0,0), B (2,0), C (1,1) alone in its row, D (0,2) dead, E (1,2). Right grid: R (1,0).
class RowFixture : public ::testing::Test {
protected:
    RowFixture() {
        chars = {at({0, 0}), at({2, 0}), at({1, 1}), at({0, 2}), at({1, 2}), at({1, 0}, false)};
        chars[3]->is_marked_dead = true;
    }
    // Whether the cell is occupied is told by the caller, not looked up in chars, so a test can
    // ask about one empty cell both ways.
    bool test(int positions, GridPos base, GridPos tested, bool left = true, bool occupied = true,
              bool include_dead = false) {
        return F::is_position_affected(positions, base, tested, chars, left, occupied, include_dead);
    }
    List chars;
};

TEST_F(RowFixture, FirstAndLastInAnyRow) {
    EXPECT_TRUE(test(F::FIRST_IN_ANY_ROW, {1, 1}, {0, 0}));
    EXPECT_FALSE(test(F::FIRST_IN_ANY_ROW, {1, 1}, {2, 0}));
    EXPECT_TRUE(test(F::LAST_IN_ANY_ROW, {1, 1}, {2, 0}));
    EXPECT_FALSE(test(F::LAST_IN_ANY_ROW, {1, 1}, {0, 0}));
    // Alone in its row: both first and last.
    EXPECT_TRUE(test(F::FIRST_IN_ANY_ROW, {0, 0}, {1, 1}));
    EXPECT_TRUE(test(F::LAST_IN_ANY_ROW, {0, 0}, {1, 1}));
    // Only heroes of the tested side count: R alone on the right.
    EXPECT_TRUE(test(F::FIRST_IN_ANY_ROW, {0, 0}, {1, 0}, false));
    // On the left grid A is in front of (1,0) and B behind it, so counting them would make both
    // checks fail.
    EXPECT_TRUE(test(F::LAST_IN_ANY_ROW, {0, 0}, {1, 0}, false));
}

TEST_F(RowFixture, DeadHeroesInFrontCountOnlyWhenIncluded) {
    // D at (0,2) is in front of E at (1,2). Being dead it is skipped, which makes E first; with
    // include_dead it counts and E is no longer first.
    EXPECT_TRUE(test(F::FIRST_IN_ANY_ROW, {0, 0}, {1, 2}));
    EXPECT_FALSE(test(F::FIRST_IN_ANY_ROW, {0, 0}, {1, 2}, true, true, true));
}

TEST_F(RowFixture, AnApplyingRowBitDecidesOverLaterBits) {
    // B at (2,0) is in the last column, but A is ahead of it in the row. The row bit applies and
    // says no, so the column bit is not asked.
    EXPECT_FALSE(test(F::FIRST_IN_ANY_ROW | F::LAST_COLUMN_ANY_ROW, {0, 0}, {2, 0}));
    // An empty cell: the row bits do not apply, so the later bits are asked.
    EXPECT_TRUE(test(F::FIRST_IN_ANY_ROW | F::LAST_COLUMN_ANY_ROW, {0, 0}, {2, 1}, true, false));
    // The same cell claimed as occupied: now the row bit applies, and C at (1,1) is in front of
    // it.
    EXPECT_FALSE(test(F::FIRST_IN_ANY_ROW | F::LAST_COLUMN_ANY_ROW, {0, 0}, {2, 1}, true, true));
    // The simple bits come first and only ever add.
    EXPECT_TRUE(test(F::SELF | F::FIRST_IN_ANY_ROW, {2, 0}, {2, 0}));
}

TEST_F(RowFixture, SameRowBitsFallThroughForOtherRows) {
    EXPECT_FALSE(test(F::FIRST_IN_SAME_ROW, {1, 1}, {0, 0}));
    // The base is in row 1 and the tested cell in row 0, so the same-row bit does not apply and
    // the column bit can still admit the cell.
    EXPECT_TRUE(test(F::FIRST_IN_SAME_ROW | F::FRONT_COLUMN_ANY_ROW, {1, 1}, {0, 0}));
    EXPECT_TRUE(test(F::FIRST_IN_SAME_ROW, {2, 0}, {0, 0}));
    EXPECT_FALSE(test(F::FIRST_IN_SAME_ROW | F::LAST_COLUMN_ANY_ROW, {0, 0}, {2, 0}));
    EXPECT_TRUE(test(F::LAST_IN_SAME_ROW, {0, 0}, {2, 0}));
    EXPECT_FALSE(test(F::LAST_IN_SAME_ROW, {2, 0}, {0, 0}));
}

class FilterFixture : public ::testing::Test {
protected:
    FilterFixture() {
        base = at({1, 1});
        enemy_same_cell = at({1, 1}, false);
        ally_above = at({1, 0});
        enemy_below = at({1, 2}, false);
        offer = at({0, -1});
        // The order matters: freeze states are found by index in this list, and the freeze test
        // counts on ally_above being at index 1.
        chars = {base, ally_above, enemy_same_cell, enemy_below, offer};
    }
    bool allowed(const F& f, const std::shared_ptr<Character>& c, const WorldState* world = nullptr) {
        return f.is_allowed(world, chars, *base, c.get());
    }
    std::shared_ptr<Character> base, enemy_same_cell, ally_above, enemy_below, offer;
    List chars;
};

TEST_F(FilterFixture, DefaultFilterAdmitsTheBaseCellOnBothGrids) {
    F f;
    // Positions compare coordinates only, so the enemy at (1,1) on the other grid stands on the
    // base cell as well, and the default teams let both sides pass.
    EXPECT_TRUE(allowed(f, base));
    EXPECT_TRUE(allowed(f, enemy_same_cell));
    EXPECT_FALSE(allowed(f, ally_above));
    EXPECT_FALSE(allowed(f, enemy_below));
    EXPECT_FALSE(allowed(f, offer));
}

TEST_F(FilterFixture, TeamsSplitTheSides) {
    F allies;
    allies.teams = F::ALLIES;
    allies.positions = F::POSITIONS_ADJACENT;
    F enemies = allies;
    enemies.teams = F::ENEMIES;
    EXPECT_TRUE(allowed(allies, ally_above));
    EXPECT_FALSE(allowed(allies, enemy_below));
    EXPECT_FALSE(allowed(enemies, ally_above));
    EXPECT_TRUE(allowed(enemies, enemy_below));
    enemies.positions = F::SELF;
    EXPECT_TRUE(allowed(enemies, enemy_same_cell));
    EXPECT_FALSE(allowed(enemies, base));
}

TEST_F(FilterFixture, IsSelfAdmitsOnlyTheBaseObject) {
    F f;
    f.is_self = true;
    f.teams = F::ENEMIES;  // not consulted
    EXPECT_TRUE(allowed(f, base));
    EXPECT_FALSE(allowed(f, enemy_same_cell));
    // Same cell, side and type as the base but another object, so identity decides. A null hero is
    // refused here, unlike in a default filter.
    auto twin = at({1, 1});
    EXPECT_FALSE(f.is_allowed(nullptr, chars, *base, twin.get()));
    EXPECT_FALSE(f.is_allowed(nullptr, chars, *base, nullptr));
}

TEST_F(FilterFixture, ShopFilterAdmitsOffersWhateverTheBase) {
    F f;
    f.positions = F::SHOP;
    EXPECT_TRUE(allowed(f, offer));
    EXPECT_FALSE(allowed(f, base));
    EXPECT_TRUE(f.is_allowed(nullptr, chars, *offer, offer.get()));
}

TEST_F(FilterFixture, LevelRarityTypeAndDeadTests) {
    F f;
    f.positions = F::POSITIONS_ALL;
    f.levels = F::LEVEL_2 | F::LEVEL_3;
    EXPECT_FALSE(allowed(f, ally_above));
    // Experience 2 is just enough for level 2, so LEVEL_2 | LEVEL_3 now admits the hero and
    // LEVEL_3 alone does not.
    ally_above->set_experience(2);
    EXPECT_TRUE(allowed(f, ally_above));
    f.levels = F::LEVEL_3;
    EXPECT_FALSE(allowed(f, ally_above));

    F rare;
    rare.positions = F::POSITIONS_ALL;
    rare.rarities = F::RARE | F::LEGENDARY;
    auto legend = at({2, 2}, true, definition(CharacterData::WIZARD, Rarity::LEGENDARY));
    EXPECT_TRUE(rare.test_character(legend.get()));
    EXPECT_FALSE(rare.test_character(base.get()));

    F types;
    // The knight is on both lists and the prohibition wins; the wizard is only on the allowed one.
    types.types_allowed = {CharacterData::WIZARD, CharacterData::KNIGHT};
    types.types_forbidden = {CharacterData::KNIGHT};
    EXPECT_TRUE(types.test_character(legend.get()));
    EXPECT_FALSE(types.test_character(base.get()));

    F plain;
    // Marked dead only now, so that the refusals above come from rarity and type, not from death.
    base->is_marked_dead = true;
    EXPECT_FALSE(plain.test_character(base.get()));
    plain.include_dead = true;
    EXPECT_TRUE(plain.test_character(base.get()));
}

TEST_F(FilterFixture, StacksAreTheCurrentSet) {
    F f;
    // One of the listed stacks is enough: ARMOR alone will pass although THORNS is missing.
    f.stacks_allowed = {BuffStack::THORNS, BuffStack::ARMOR};
    F forbid;
    forbid.stacks_forbidden = {BuffStack::POISON};
    EXPECT_FALSE(f.test_character(base.get()));
    base->change_stack(BuffStack::ARMOR, 1, Character::FORCE_BATTLE);
    EXPECT_FALSE(f.test_character(base.get()));  // the shop reads the permanent set
    base->is_in_battle = true;
    EXPECT_TRUE(f.test_character(base.get()));
    // Without a force argument the change reaches the battle set here, since the hero is in
    // battle; at amount 0 the stack no longer counts as present.
    base->change_stack(BuffStack::ARMOR, -1);
    EXPECT_FALSE(f.test_character(base.get()));
    EXPECT_TRUE(forbid.test_character(base.get()));
    base->change_stack(BuffStack::POISON, 2);
    EXPECT_FALSE(forbid.test_character(base.get()));
}

TEST_F(FilterFixture, TriggersCompareTheOwnDefinitionEvenWhenCopied) {
    EffectTrigger start;
    start.trigger = EffectTrigger::ON_START_OF_BATTLE;
    EffectTrigger death;
    death.trigger = EffectTrigger::ON_DEATH;
    F f;
    f.triggers_allowed = {death, start};
    EXPECT_TRUE(f.test_character(base.get()));
    base->effect_copy = std::make_shared<Character::EffectCopy>();
    base->effect_copy->data = definition(CharacterData::WIZARD, Rarity::COMMON, EffectTrigger::ON_DEATH);
    // The copy can now fire on death, yet the filter still reads the hero's own start-of-battle
    // trigger: only_death refuses the hero, and not_start finds what it forbids.
    base->effect_copy->can_trigger = true;
    EXPECT_TRUE(f.test_character(base.get()));
    F only_death;
    only_death.triggers_allowed = {death};
    EXPECT_FALSE(only_death.test_character(base.get()));
    F not_start;
    not_start.triggers_forbidden = {start};
    EXPECT_FALSE(not_start.test_character(base.get()));
}

TEST_F(FilterFixture, FreezeAndBurnStatesNeedAWorld) {
    WorldState world;
    // Freeze states match chars index by index. Burn tiles are found by cell and side instead, so
    // (1,2) needs false, the right grid, to lie under enemy_below.
    world.freeze_states.resize(chars.size());
    world.freeze_states[1].frozen = true;                        // ally_above
    world.burn_tiles.get_or_add_tile({1, 2}, false).amount = 3;  // under enemy_below
    world.burn_tiles.get_or_add_tile({1, 1}, true).amount = 0;   // a tile that no longer burns

    F frozen;
    frozen.positions = F::POSITIONS_ALL;
    frozen.freeze_state = F::STATE_WITH;
    F thawed = frozen;
    thawed.freeze_state = F::STATE_WITHOUT;
    EXPECT_TRUE(allowed(frozen, ally_above, &world));
    EXPECT_FALSE(allowed(frozen, base, &world));
    EXPECT_FALSE(allowed(thawed, ally_above, &world));
    EXPECT_TRUE(allowed(thawed, base, &world));

    F burning;
    burning.positions = F::POSITIONS_ALL;
    burning.burn_state = F::STATE_WITH;
    F cool = burning;
    cool.burn_state = F::STATE_WITHOUT;
    EXPECT_TRUE(allowed(burning, enemy_below, &world));
    EXPECT_FALSE(allowed(burning, base, &world));
    EXPECT_FALSE(allowed(burning, ally_above, &world));  // no tile under it
    // The tile under the base has amount 0, which counts as not burning.
    EXPECT_TRUE(allowed(cool, base, &world));

    F nobody;
    nobody.positions = F::POSITIONS_ALL;
    // With neither state bit set no hero can match, but only when a world is given; without one
    // the freeze and burn tests are skipped and the hero passes.
    nobody.freeze_state = 0;
    EXPECT_FALSE(allowed(nobody, base, &world));
    EXPECT_TRUE(allowed(nobody, base, nullptr));
    nobody.freeze_state = F::STATES_MAX;
    nobody.burn_state = 0;
    EXPECT_FALSE(allowed(nobody, enemy_below, &world));
    EXPECT_TRUE(allowed(nobody, enemy_below, nullptr));
}

TEST_F(FilterFixture, AMissingHeroPassesProhibitionsButNotRequirements) {
    WorldState world;
    F plain;
    // Without a hero, the tests for levels, forbidden types and forbidden stacks have nothing to
    // refuse, while an allowed list cannot be met. A freeze state counts as a requirement too,
    // though only when there is a world to ask.
    EXPECT_TRUE(plain.is_allowed(&world, chars, *base, nullptr));
    F requirement;
    requirement.types_allowed = {CharacterData::KNIGHT};
    EXPECT_FALSE(requirement.is_allowed(nullptr, chars, *base, nullptr));
    F prohibition;
    prohibition.types_forbidden = {CharacterData::KNIGHT};
    prohibition.stacks_forbidden = {BuffStack::POISON};
    prohibition.levels = F::LEVEL_3;
    EXPECT_TRUE(prohibition.is_allowed(nullptr, chars, *base, nullptr));
    F frozen;
    frozen.freeze_state = F::STATE_WITH;
    EXPECT_FALSE(frozen.is_allowed(&world, chars, *base, nullptr));
    EXPECT_TRUE(frozen.is_allowed(nullptr, chars, *base, nullptr));
}

TEST(CharacterFilterPacking, DefaultPacksToItsKnownValue) {
    // Teams take bits 0 and 1 (1 + 2 = 3), levels bits 2 to 4 (7 << 2 = 28), and the default
    // position sets bit 12 (4096), 4127 in all.
    EXPECT_EQ(F::serialize(F{}), 3 + 28 + 4096);
    EXPECT_EQ(F{}.get_serialized(), 4127);
}

TEST(CharacterFilterPacking, EachFieldHasItsBits) {
    F f;
    f.teams = 0;
    f.levels = 0;
    f.positions = 0;
    // With these three cleared the word is 0, so the other packed fields default to zero and each
    // case below shows the bits of one field alone.
    EXPECT_EQ(F::serialize(f), 0);
    // filter_base has bits 5 and 6, so TARGET is 2 << 5 = 64, and the four flags follow in bits 7
    // to 10. Moving a field would make numbers packed earlier unpack to a different filter.
    const std::pair<std::function<void(F&)>, int64_t> cases[] = {
        {[](F& x) { x.teams = F::ENEMIES; }, 2},
        {[](F& x) { x.levels = F::LEVEL_3; }, 4 << 2},
        {[](F& x) { x.filter_base = F::FilterBase::TARGET; }, 2 << 5},
        {[](F& x) { x.include_dead = true; }, 1 << 7},
        {[](F& x) { x.add_subject = true; }, 1 << 8},
        {[](F& x) { x.add_target = true; }, 1 << 9},
        {[](F& x) { x.is_self = true; }, 1 << 10},
        {[](F& x) { x.positions = F::SHOP; }, int64_t{1} << 29},
    };
    for (const auto& [set, expected] : cases) {
        F g = f;
        set(g);
        EXPECT_EQ(F::serialize(g), expected);
    }
}

TEST(CharacterFilterPacking, RoundTripKeepsPackedFieldsAndResetsTheRest) {
    F f;
    f.is_self = true;
    f.teams = F::ALLIES;
    f.positions = F::POSITIONS_MAX;
    f.levels = F::LEVEL_1 | F::LEVEL_3;
    f.filter_base = F::FilterBase::SUBJECT;
    f.include_dead = true;
    f.add_subject = true;
    f.add_target = false;
    // The fields from here on are not packed. They get values other than the defaults, so the
    // checks below can tell a reset from a value carried over.
    f.rarities = F::RARE;
    f.types_allowed = {CharacterData::KNIGHT};
    f.stacks_forbidden = {BuffStack::POISON};
    f.count_stacks = true;
    f.freeze_state = 1;
    f.burn_state = 2;
    const int64_t packed = f.get_serialized();
    // All position bits are set, so this shows that even the highest one lies below bit 31 and the
    // number is not negative.
    EXPECT_EQ(packed >> 31, 0);
    const F back = F::deserialize(packed);
    EXPECT_TRUE(back.has_same_packed_fields(f));
    // Packing again gives the same word although the two filters differ, because the lost fields
    // do not enter it.
    EXPECT_EQ(back.get_serialized(), packed);
    EXPECT_EQ(back.rarities, F::RARITIES_MAX);
    EXPECT_TRUE(back.types_allowed.empty());
    EXPECT_TRUE(back.stacks_forbidden.empty());
    EXPECT_FALSE(back.count_stacks);
    // 3 is both state bits, with and without, so the unpacked filter no longer restricts by
    // freezing or burning.
    EXPECT_EQ(back.freeze_state, 3);
    EXPECT_EQ(back.burn_state, 3);
}

}  // namespace
}  // namespace game
