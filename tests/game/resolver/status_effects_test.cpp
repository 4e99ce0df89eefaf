/*
 * Calls the resolver's status-effect checks directly on a small board and compares the events they
 * answer with exact lists. An event list is a stack whose last element is handled first, so
 * expected lists read from the bottom up. Some checks return their events, while armour wear,
 * thorns notifications and the results of a freeze roll land on the resolver's own stack, read
 * through inside(). Heroes and stacks must be in place before a check runs, and per-hero state
 * uses the hero's index in the list. The freeze tests build their own resolver because they need a
 * known first roll.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/random.h"
#include "game/data/events/attack_deal_damage_info.h"
#include "game/data/events/change_stack_info.h"
#include "game/resolver/event_resolver.h"
#include "game/resolver/resolver_probe.h"
#include "resolution_helpers.h"

namespace game {
namespace {

using fixtures::damage_event;
using fixtures::hero;
using fixtures::HeroRecipe;
using fixtures::stack_event;

// 0: left front, 1: right front, 2: right (1, 0) behind it.
class StatusEffects : public fixtures::ResolverTest {
protected:
    StatusEffects() : ResolverTest(11) {}
    void SetUp() override {
        chars = {hero({}, {0, 0}, true), hero({}, {0, 0}, false), hero({}, {1, 0}, false)};
        // Running an empty event list hands the board to the resolver, so this has to follow the
        // filling of chars; the tests index per-hero state such as freeze_states[1] straight
        // afterwards.
        run({});
    }
    // Changes the hero itself rather than going through a stack event, so a test that reads the
    // resolver's events afterwards finds just what the check added.
    void give(int hero, BuffStack::Type type, int amount) {
        chars[static_cast<size_t>(hero)]->change_stack(type, amount);
    }
};

TEST_F(StatusEffects, PoisonTickDropsTheStackThenDealsWhatItWas) {
    give(0, BuffStack::POISON, 3);
    // The stack drop is on top and is handled first, taking 3 down to 2. The damage still says 3
    // because its amount was fixed when the events were built.
    EXPECT_EQ(resolver->check_for_poison(0), (std::vector<Event>{damage_event(3, AttackDealDamageInfo::POISON, 0, 0, 0),
                                                                 stack_event(BuffStack::POISON, -1, 0, 0, 0)}));
    // A hero without poison and, below, a dead hero that still has some both give an empty list.
    EXPECT_TRUE(resolver->check_for_poison(1).empty());
    chars[0]->is_marked_dead = true;
    EXPECT_TRUE(resolver->check_for_poison(0).empty());
}

TEST_F(StatusEffects, PassingStacksOnHits) {
    // Both stacks are larger than what a ranged hit passes on, so a partial transfer and a whole
    // one give different numbers.
    give(1, BuffStack::POISONING, 5);
    give(2, BuffStack::FREEZING, 7);
    // Ranged: at most 2 poisoning, the target shown changing itself.
    EXPECT_EQ(resolver->check_for_poisoning(1, 0), (std::vector<Event>{stack_event(BuffStack::POISON, 2, 0, 0),
                                                                       stack_event(BuffStack::POISONING, -2, 1, 1)}));
    // Thrown: the attacker is the source of the change.
    EXPECT_EQ(resolver->check_for_poisoning(1, 0, true)[0], stack_event(BuffStack::POISON, 2, 1, 0));
    // Melee passes the whole stack.
    EXPECT_EQ(
        resolver->check_for_poisoning(1, 0, false, false),
        (std::vector<Event>{stack_event(BuffStack::POISON, 5, 0, 0), stack_event(BuffStack::POISONING, -5, 1, 1)}));
    // What the victim gains is what the attacker loses: 3 of the 7 freezing move over and 4 stay.
    // The loss is on top, so it is handled before the gain.
    EXPECT_EQ(resolver->check_for_freezing(2, 0), (std::vector<Event>{stack_event(BuffStack::FREEZE, 3, 0, 0),
                                                                      stack_event(BuffStack::FREEZING, -3, 2, 2)}));
    // Hero 1 holds poisoning but no freezing, so it has nothing to pass on here.
    EXPECT_TRUE(resolver->check_for_freezing(1, 0).empty());
    // A dead victim gets nothing.
    chars[0]->is_marked_dead = true;
    EXPECT_TRUE(resolver->check_for_poisoning(1, 0).empty());
    EXPECT_TRUE(resolver->check_for_freezing(2, 0).empty());
}

TEST_F(StatusEffects, BurningSetsTheVictimsCellAlightEvenOnAKillingBlow) {
    give(0, BuffStack::BURNING, 10);
    // Poisoning and freezing give a dead victim nothing. Burning goes to the cell instead of the
    // hero, so this check must still answer.
    chars[1]->is_marked_dead = true;
    // The tile event has no receiver (-1); the attacker is its subject and the victim its target.
    // Of 10 burning, 4 go to the tile and the same 4 leave the attacker.
    EXPECT_EQ(resolver->check_for_burning(0, 1),
              (std::vector<Event>{Event(Event::BURN_TILE, 4, -1, 0, 1), stack_event(BuffStack::BURNING, -4, 0, 0)}));
    // With false as the last argument the whole stack of 10 goes to the tile.
    EXPECT_EQ(resolver->check_for_burning(0, 1, false)[0], Event(Event::BURN_TILE, 10, -1, 0, 1));
}

TEST_F(StatusEffects, ThornsHitBackWithTheWholeStackAndLoseOne) {
    give(1, BuffStack::THORNS, 3);
    auto answer = resolver->check_for_thorns(0, 1);
    // Handled from the back, the stack falls from 3 to 2 before the damage lands, yet the attacker
    // takes the full 3 that was there when it struck.
    EXPECT_EQ(answer, (std::vector<Event>{damage_event(3, AttackDealDamageInfo::THORNS, 1, 0),
                                          stack_event(BuffStack::THORNS, -1, 1, 1)}));
    // Below the answer: the thorns-reduced notifications, the holder's own first, then board order.
    EXPECT_EQ(inside(*resolver).events(),
              (std::vector<Event>{Event(Event::THORNS_REDUCED, 3, 2, 1, -1), Event(Event::THORNS_REDUCED, 3, 0, 1, -1),
                                  Event(Event::THORNS_REDUCED, 3, 1, 1, -1)}));
}

TEST_F(StatusEffects, NoThornsFromAFrozenHolderOrOnADeadAttacker) {
    give(1, BuffStack::THORNS, 3);
    inside(*resolver).world_state().freeze_states[1].frozen = true;
    EXPECT_TRUE(resolver->check_for_thorns(0, 1).empty());
    // Thawing the holder first leaves the dead attacker as the sole reason for the second empty
    // answer.
    inside(*resolver).world_state().freeze_states[1].frozen = false;
    chars[0]->is_marked_dead = true;
    EXPECT_TRUE(resolver->check_for_thorns(0, 1).empty());
    // The refusal must also be silent: no thorns-reduced notification may have been pushed on
    // either call.
    EXPECT_TRUE(inside(*resolver).events().empty());
}

TEST_F(StatusEffects, BurningTileWithSomeCleanse) {
    // The flag picks the side, true for left, so this tile lies under hero 0 and not under hero 1,
    // which has the same coordinates on the right.
    inside(*resolver).world_state().burn_tiles.get_or_add_tile({0, 0}, true).amount = 5;
    give(0, BuffStack::CLEANSE, 2);
    // Handled from the back: cleanse -2, tile -2, tile -2 (half of 3, rounded up), 3 burn damage,
    // then the burned notifications: board from the back to the front, the burned hero last.
    const std::vector<Event> expected = {
        Event(Event::EMIT_CHARACTER_BURNED, 3, 0, -1, 0),
        Event(Event::EMIT_CHARACTER_BURNED, 3, 1, -1, 0),
        Event(Event::EMIT_CHARACTER_BURNED, 3, 2, -1, 0),
        damage_event(3, AttackDealDamageInfo::BURN, 0, 0),
        Event(Event::BURN_TILE, -2, -1, 0, 0),
        Event(Event::BURN_TILE, -2, -1, 0, 0),
        stack_event(BuffStack::CLEANSE, -2, 0, 0, 0),
    };
    // The tile goes 5, 3, 1: cleanse removes 2, the remaining 3 set the damage, and half of that
    // 3, rounded up, burns off afterwards.
    EXPECT_EQ(resolver->check_for_burn(0), expected);
}

TEST_F(StatusEffects, CleanseSwallowsASmallTileAndSmallTilesLoseOne) {
    inside(*resolver).world_state().burn_tiles.get_or_add_tile({0, 0}, true).amount = 5;
    give(0, BuffStack::CLEANSE, 9);
    // Cleanse is spent only as far as the tile reaches: 5 of the 9 go and 4 stay. With the tile at
    // 0 there is neither damage nor a burned notification.
    EXPECT_EQ(resolver->check_for_burn(0), (std::vector<Event>{Event(Event::BURN_TILE, -5, -1, 0, 0),
                                                               stack_event(BuffStack::CLEANSE, -5, 0, 0, 0)}));
    // A tile on the other side's same cell does not touch the right-side hero of cell (0, 0)
    // until it has one of its own.
    EXPECT_TRUE(resolver->check_for_burn(1).empty());
    inside(*resolver).world_state().burn_tiles.get_or_add_tile({0, 0}, false).amount = 1;
    auto burn = resolver->check_for_burn(1);
    // Three notifications, one for each hero on the board, then the damage and the tile loss. The
    // size is asserted because fixed indices are read next.
    ASSERT_EQ(burn.size(), 5u);
    EXPECT_EQ(burn[3], damage_event(1, AttackDealDamageInfo::BURN, 1, 1));
    // Half of 1 rounded up is 1, so a tile of 1 deals its damage and is used up.
    EXPECT_EQ(burn[4], Event(Event::BURN_TILE, -1, -1, 1, 1));
    chars[1]->is_marked_dead = true;
    EXPECT_TRUE(resolver->check_for_burn(1).empty());
}

TEST_F(StatusEffects, ArmourWearsByHalfTheHitWithinItsStack) {
    struct Case {
        int armor;
        int damage;
        int loss;
    };
    // The loss is half the damage rounded down, but at least 1 and at most the stack: 7 gives 3, 1
    // would give 0 and is raised to 1, 10 would give 5 and is cut to the 2 there are.
    for (const Case& c : {Case{5, 7, 3}, Case{5, 1, 1}, Case{2, 10, 2}}) {
        // The cases share one resolver and one hero, so events and stacks left by the previous
        // case are wiped first; otherwise armour would add up from case to case.
        inside(*resolver).events().clear();
        chars[0]->get_stacks().clear();
        give(0, BuffStack::ARMOR, c.armor);
        resolver->reduce_armor_after_dmg(0, *chars[0], c.damage);
        EXPECT_EQ(inside(*resolver).events(), std::vector<Event>{stack_event(BuffStack::ARMOR, -c.loss, 0, 0)})
            << c.armor << " armour hit for " << c.damage;
    }
    inside(*resolver).events().clear();
    // Hero 1 has no armour, so even a hit of 9 must not produce an event with a loss of zero.
    resolver->reduce_armor_after_dmg(1, *chars[1], 9);
    EXPECT_TRUE(inside(*resolver).events().empty());
}

// Adds satyrs to the three-hero board. An enemy satyr contributes 0.5 per level on top of a base
// factor of 1.
class Satyrs : public StatusEffects {
protected:
    // Level follows from experience: in these tests 0 means level 1, 2 means level 2 and 5 means
    // level 3. The satyrs share cell (2, 2), which does not keep them from being counted side by
    // side.
    std::shared_ptr<Character> satyr(int experience, bool left) {
        auto s = hero({.type = CharacterData::SATYR}, {2, 2}, left);
        s->set_experience(experience);
        return s;
    }
};

TEST_F(Satyrs, EnemySatyrsStrengthenByTheirLevel) {
    // Levels 1 and 3 on the right side: the left side suffers 1 + 0.5 + 1.5.
    chars.push_back(satyr(0, false));
    chars.push_back(satyr(5, false));
    chars.push_back(satyr(2, true));  // an ally of the left side helps nobody there
    // The heroes were appended after the board was handed over, so the per-hero arrays must grow
    // by the same number, here 3. Without this, freeze_states[4] below would have no entry.
    resolver->update_support_arrays(3);
    EXPECT_DOUBLE_EQ(resolver->get_satyr_factor(true), 3.0);
    // The right side faces the one satyr of the left, level 2: 1 + 2 * 0.5.
    EXPECT_DOUBLE_EQ(resolver->get_satyr_factor(false), 2.0);
    // One of the two right-side satyrs is now dead and the other frozen; neither counts, and the
    // factor falls back to 1.
    chars[3]->is_marked_dead = true;
    inside(*resolver).world_state().freeze_states[4].frozen = true;
    EXPECT_DOUBLE_EQ(resolver->get_satyr_factor(true), 1.0);
    // Off the grid still counts.
    chars[5]->set_grid_pos(GridPos{-1, -1}, Character::FORCE_BATTLE);
    EXPECT_EQ(resolver->get_active_enemy_satyrs(false), std::vector<int>{5});
}

TEST_F(Satyrs, CopyingASatyrCountsWithTheCopiersLevel) {
    auto copy = std::make_shared<Character::EffectCopy>();
    copy->data = fixtures::definition({.type = CharacterData::SATYR});
    copy->type = CharacterData::SATYR;
    chars[1]->effect_copy = copy;
    // Experience 2 puts the copying hero at level 2, and that level sets the bonus: 1 + 2 * 0.5 =
    // 2. The hero's own type is not satyr.
    chars[1]->set_experience(2);
    EXPECT_DOUBLE_EQ(resolver->get_satyr_factor(true), 2.0);
}

TEST_F(Satyrs, SatyrScalesBurnDamageTruncated) {
    chars.push_back(satyr(0, false));
    resolver->update_support_arrays(1);
    inside(*resolver).world_state().burn_tiles.get_or_add_tile({0, 0}, true).amount = 3;
    auto burn = resolver->check_for_burn(0);
    // 3 times 1.5 is 4.5, dealt as 4.
    bool found = false;
    // The damage is looked up by type because the list also holds notifications and tile changes.
    // The flag makes the test fail if there is no damage event at all, which the loop alone would
    // let pass.
    for (const Event& e : burn)
        if (e.type == Event::DEAL_DAMAGE) {
            EXPECT_EQ(e, damage_event(4, AttackDealDamageInfo::BURN, 0, 0));
            found = true;
        }
    EXPECT_TRUE(found);
}

// A seed whose first freeze roll is the given number.
uint64_t seed_rolling(int64_t roll) {
    // The search has no upper bound and ends only when a seed matches, so roll must lie within 1
    // to 10. The probe makes a single draw per seed, which means the result holds for the first
    // draw and no later one.
    for (uint64_t seed = 1;; ++seed) {
        engine::Random probe(seed);
        if (probe.randi_range(1, 10) == roll) return seed;
    }
}

TEST(FreezeByChance, RollAtOrBelowTheScaledAmountFreezes) {
    struct Case {
        int amount;
        int64_t roll;
        bool frozen;
    };
    // The first two cases sit on either side of the limit: with 3 freeze a roll of 3 freezes and a
    // 4 does not. With 12 even the highest roll, 10, is low enough.
    for (const Case& c : {Case{3, 3, true}, Case{3, 4, false}, Case{12, 10, true}}) {
        engine::Random random(seed_rolling(c.roll));
        EventResolver resolver(random);
        EventResolver::CharacterList chars = {hero({}, {0, 0}, true), hero({}, {0, 0}, false)};
        // Resolving an empty list must not draw from random, or the roll the seed was picked for
        // would be gone before freeze_by_chance runs.
        resolver.resolve({}, chars);
        EXPECT_EQ(resolver.freeze_by_chance(0, c.amount), c.frozen) << c.amount << " rolled " << c.roll;
        ASSERT_EQ(inside(resolver).actions().size(), 1u);
        // The sign of the action's data tells the outcome: negative for frozen, positive for a
        // failed roll. The amount is not capped, so the last case reports -12.
        EXPECT_EQ(inside(resolver).actions()[0], Action(Action::FREEZE_CHANCE, c.frozen ? -c.amount : c.amount, 0));
        const FreezeState expected_state = c.frozen ? FreezeState{true, 4} : FreezeState{};
        EXPECT_EQ(inside(resolver).world_state().freeze_states[0], expected_state);
        // At most 10 freeze is spent on freezing: a stack of 3 is used up, while 12 loses 10 and
        // keeps 2.
        if (c.frozen) {
            // The frozen notifications run first (the hero's own first), then the stack drops.
            EXPECT_EQ(inside(resolver).events(),
                      (std::vector<Event>{stack_event(BuffStack::FREEZE, -std::min(c.amount, 10), 0, 0),
                                          Event(Event::EMIT_CHARACTER_FROZEN, 0, 1, -1, 0),
                                          Event(Event::EMIT_CHARACTER_FROZEN, 0, 0, -1, 0)}));
        } else {
            EXPECT_TRUE(inside(resolver).events().empty());
        }
    }
}

TEST(FreezeByChance, NothingToRollWithoutFreeze) {
    engine::Random random(5);
    // The twin starts from the same seed, so the two generators agree on their next number only if
    // the resolver has left its one untouched.
    engine::Random twin(5);
    EventResolver resolver(random);
    EventResolver::CharacterList chars = {hero({}, {0, 0}, true)};
    resolver.resolve({}, chars);
    EXPECT_FALSE(resolver.freeze_by_chance(0, 0));
    EXPECT_TRUE(inside(resolver).actions().empty());
    // No draw was made.
    EXPECT_EQ(random.next(), twin.next());
}

TEST(FreezeByChance, EnemySatyrRaisesTheChance) {
    // 3 freeze under a level-1 enemy satyr: 4.5, truncated to 4; a roll of 4 freezes.
    engine::Random random(seed_rolling(4));
    EventResolver resolver(random);
    EventResolver::CharacterList chars = {hero({}, {0, 0}, true), hero({.type = CharacterData::SATYR}, {0, 0}, false)};
    // This satyr is in the list from the start, so no update_support_arrays call is needed for it
    // to count.
    resolver.resolve({}, chars);
    EXPECT_TRUE(resolver.freeze_by_chance(0, 3));
    // The action carries the scaled amount, 4, and not the 3 that was passed in.
    EXPECT_EQ(inside(resolver).actions()[0], Action(Action::FREEZE_CHANCE, -4, 0));
}

TEST(EventLog, LinesNameTheEventAndItsHeroes) {
    engine::Random random(1);
    EventResolver resolver(random);
    EventResolver::CharacterList chars = {hero({}, {1, 2}, true), hero({}, {0, 0}, false)};
    chars[1]->is_marked_dead = true;
    resolver.resolve({}, chars);
    resolver.add_to_event_log(Event(Event::DEAL_DAMAGE, -7, 0, 1, -1));
    ASSERT_EQ(inside(resolver).event_log().size(), 1u);
    EXPECT_EQ(inside(resolver).event_log()[0],
              "DEAL_DAMAGE (rec: KNIGHT Lvl 1 [1, 2, left] alive, sub: KNIGHT Lvl 1 [0, 0, right] dead, "
              "tar: <none>, data: -7)");
    EXPECT_EQ(EventResolver::pretty_print_char(nullptr), "<none>");
    // A log that cannot be opened for writing is reported through the return value.
    EXPECT_FALSE(resolver.save_event_log("/nonexistent-folder/log.txt"));
}

}  // namespace
}  // namespace game
