/*
 * Checks the numbers that effect actions compute before any event is made of them. A static
 * get_amount turns an amount type, a modifier and the battle state into an int; the getters of the
 * single kinds add divided types, the headroom up to 999, own limits or a hero's bonus. The tests
 * call these functions directly with a receiver, whose effect acts, and another hero, the target.
 * Within a test the heroes, the environment and the action keep their changes from one expectation
 * to the next, so the order of the statements counts.
 */
#include <gtest/gtest.h>

#include "action_board.h"
#include "game/data/actions/character_effect_action_change_stack.h"
#include "game/data/actions/character_effect_action_change_stats.h"
#include "game/data/actions/character_effect_action_deal_damage.h"
#include "game/data/actions/character_effect_action_increment_burn.h"
#include "game/data/actions/character_effect_action_kill_and_absorb.h"
#include "game/data/actions/character_effect_action_replace_debuff_with_stats.h"

namespace game {
namespace {

using A = CharacterEffectAction;
using AT = CharacterEffectAction::AmountType;
using test::hero;

// GoogleTest builds a new fixture object for each test, so changed heroes or counts never leak
// into the next one. The last two arguments of hero() are health and attack: 7 and 3 for the
// receiver, 6 and 2 for the other hero. The expected values below are worked out from them.
class EffectActionAmount : public ::testing::Test {
protected:
    test::FakeEnvironment env;
    std::shared_ptr<Character> receiver = hero(CharacterData::ARCHER, {1, 0}, true, 7, 3);
    std::shared_ptr<Character> other = hero(CharacterData::GOLEM, {0, 0}, false, 6, 2);
};

TEST_F(EffectActionAmount, SharedAmountOfEveryType) {
    receiver->set_experience(2);  // level 2
    other->set_experience(4);
    env.empty_slots = 3;
    struct Case {
        AT type;
        double modifier;
        int expected;
    };
    // The value behind the type is multiplied by the modifier and truncated toward zero: health 7
    // times 0.5 is 3.5 and gives 3, and FLAT -1.7 gives -1, not -2.
    const Case cases[] = {
        {AT::FLAT, 1.5, 1},
        {AT::FLAT, -0.5, 0},
        {AT::FLAT, -1.7, -1},
        {AT::SELF_LEVEL, 1.5, 3},
        {AT::SELF_LEVEL, -0.5, -1},
        {AT::SELF_HEALTH, 0.5, 3},
        {AT::SELF_ATTACK, 2.0, 6},
        {AT::OTHER_EXPERIENCE, 1.0, 4},
        {AT::OTHER_HEALTH, 1.0, 6},
        {AT::OTHER_ATTACK, 2.5, 5},
        {AT::TRIGGER_AMOUNT, 2.0, 10},
        {AT::FILTER_COUNT, 1.0, 3},
        // Divided types count 1 in the shared computation: the modifier truncated.
        {AT::SELF_HEALTH_DIVIDED_BY, 2.7, 2},
        {AT::ALLIES_KILLED_DIVIDED_BY, 2.7, 2},
        {AT::EMPTY_SLOTS, 2.0, 6},
        {AT::ONE_OR_MORE_EMPTY_SLOTS, 2.0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(A::amount_type_name(static_cast<int>(c.type)));
        // The 5 is the trigger amount and the 3 the filter count, which is why TRIGGER_AMOUNT with
        // 2.0 gives 10 and FILTER_COUNT with 1.0 gives 3.
        EXPECT_EQ(A::get_amount(env, *receiver, other.get(), 5, 3, c.type, c.modifier), c.expected);
    }
}

TEST_F(EffectActionAmount, LevelHealthAndSlotEdges) {
    // 1.5 times level 3 is 4; 0.5 times the level is 0 at level 1 and 1 at levels 2 and 3.
    receiver->set_experience(5);
    EXPECT_EQ(A::get_amount(env, *receiver, nullptr, 0, 0, AT::SELF_LEVEL, 1.5), 4);
    // Experience 0, 2 and 5 mean levels 1, 2 and 3; the products 0.5, 1.0 and 1.5 truncate to 0, 1
    // and 1.
    const int experience_for_level[] = {0, 2, 5};
    const int expected[] = {0, 1, 1};
    for (int i = 0; i < 3; ++i) {
        receiver->set_experience(experience_for_level[i]);
        EXPECT_EQ(A::get_amount(env, *receiver, nullptr, 0, 0, AT::SELF_LEVEL, 0.5), expected[i]);
    }
    // Health below 0 counts 0, on the receiver and on the other hero.
    receiver->set_health(-3);
    other->set_health(-2);
    // Without the floor, -3 times 4.0 would give -12 and turn a gain into a loss.
    EXPECT_EQ(A::get_amount(env, *receiver, other.get(), 0, 0, AT::SELF_HEALTH, 4.0), 0);
    EXPECT_EQ(A::get_amount(env, *receiver, other.get(), 0, 0, AT::OTHER_HEALTH, 4.0), 0);
    // Without another hero its values count 0.
    EXPECT_EQ(A::get_amount(env, *receiver, nullptr, 0, 0, AT::OTHER_ATTACK, 4.0), 0);
    // No free slot: 0 for both slot types.
    env.empty_slots = 0;
    // This type is a yes-or-no factor: 3 free slots with modifier 2.0 gave 2 in the table above,
    // where EMPTY_SLOTS gave 6.
    EXPECT_EQ(A::get_amount(env, *receiver, nullptr, 0, 0, AT::ONE_OR_MORE_EMPTY_SLOTS, 2.0), 0);
    EXPECT_EQ(A::get_amount(env, *receiver, nullptr, 0, 0, AT::EMPTY_SLOTS, 2.0), 0);
}

// Permanent and battle health are stored side by side. SELF_HEALTH picks one by is_in_battle, so
// flipping that flag alone moves the result from 9 to 4.
TEST_F(EffectActionAmount, CurrentValuesFollowTheBattleState) {
    receiver->set_health(4, Character::FORCE_PERMA);
    receiver->set_health(9, Character::FORCE_BATTLE);
    EXPECT_EQ(A::get_amount(env, *receiver, nullptr, 0, 0, AT::SELF_HEALTH, 1.0), 9);
    receiver->is_in_battle = false;
    EXPECT_EQ(A::get_amount(env, *receiver, nullptr, 0, 0, AT::SELF_HEALTH, 1.0), 4);
}

TEST_F(EffectActionAmount, HugeProductsStayWithinInt) {
    // 2^50 times 4 is 2^52, far beyond int. The limit has to come before the conversion, because
    // casting an out-of-range double to int is undefined in C++.
    EXPECT_EQ(A::get_amount(env, *receiver, nullptr, int64_t{1} << 50, 0, AT::TRIGGER_AMOUNT, 4.0),
              std::numeric_limits<int>::max());
    EXPECT_EQ(A::get_amount(env, *receiver, nullptr, 0, 0, AT::FLAT, -1e30), std::numeric_limits<int>::min());
}

TEST_F(EffectActionAmount, DividedAmountsReplaceTheSharedOne) {
    CharacterEffectActionChangeStats stats;
    // Sets three fields of the shared action and reads the amount. The other hero's health of 6
    // leaves a headroom of 993, so none of the results below is cut by it.
    auto health = [&](AT type, double modifier, double divisor) {
        stats.health_type = type;
        stats.health_modifier = modifier;
        stats.divisor = divisor;
        return stats.get_health_amount(env, *receiver, other.get(), 0, 0);
    };
    // Modifier 2, battle health 7, divisor 3: multiplier 2, amount 4.
    EXPECT_EQ(health(AT::SELF_HEALTH_DIVIDED_BY, 2.0, 3.0), 4);
    // Modifier 1, battle attack 5, divisor 2: 2.
    receiver->set_attack(5);
    EXPECT_EQ(health(AT::SELF_ATTACK_DIVIDED_BY, 1.0, 2.0), 2);
    // The battle health counts even outside a battle.
    receiver->is_in_battle = false;
    receiver->set_health(30, Character::FORCE_PERMA);
    receiver->set_health(7, Character::FORCE_BATTLE);
    // The permanent 30 would give 15; 3 comes from the battle health, 7 / 2. Plain SELF_HEALTH
    // differs here, as it follows is_in_battle.
    EXPECT_EQ(health(AT::SELF_HEALTH_DIVIDED_BY, 1.0, 2.0), 3);
    receiver->set_health(-4, Character::FORCE_BATTLE);
    EXPECT_EQ(health(AT::SELF_HEALTH_DIVIDED_BY, 1.0, 2.0), 0);
    // Allies killed of the receiver's side.
    env.allies_killed_left = 5;
    env.allies_killed_right = 1;
    // The receiver stands on the left, so the 5 is used: 5 / 2 truncates to 2. The right side's 1
    // would give 0.
    EXPECT_EQ(health(AT::ALLIES_KILLED_DIVIDED_BY, 1.0, 2.0), 2);
    // Cleanse 4 / 2 = 2, times 3.
    receiver->change_stack(BuffStack::CLEANSE, 4);
    EXPECT_EQ(health(AT::SELF_CLEANSE_DIVIDED_BY, 3.0, 2.0), 6);
    // Thorns is not supported by this kind: the modifier truncated.
    receiver->change_stack(BuffStack::THORNS, 6);
    // Were thorns divided here, 6 / 2 = 3 times 2.5 would give 7.
    EXPECT_EQ(health(AT::SELF_THORNS_DIVIDED_BY, 2.5, 2.0), 2);
    // A divisor of 0 (refused by the content check) gains nothing instead of dividing by zero.
    EXPECT_EQ(health(AT::SELF_HEALTH_DIVIDED_BY, 2.0, 0.0), 0);

    CharacterEffectActionDealDamage damage;
    damage.damage_type = AT::SELF_THORNS_DIVIDED_BY;
    damage.divisor = 2.0;
    // Damage does support thorns: the 6 set above, divided by 2, times the default modifier of 1.
    EXPECT_EQ(damage.get_damage_amount(env, *receiver, other.get(), 0, 0), 3);
    // Allies killed is not supported by damage.
    damage.damage_type = AT::ALLIES_KILLED_DIVIDED_BY;
    damage.damage_modifier = 1.9;
    EXPECT_EQ(damage.get_damage_amount(env, *receiver, other.get(), 0, 0), 1);
}

TEST_F(EffectActionAmount, HeadroomAndOwnLimits) {
    CharacterEffectActionChangeStats stats;
    stats.health_modifier = 2.0;
    stats.attack_modifier = 1.0;
    other->set_health(998);
    other->set_attack(5);
    // The room is that of the hero who gains: 999 - 998 leaves 1 of the 2 health, while attack 5
    // leaves its gain of 1 whole.
    EXPECT_EQ(stats.get_health_amount(env, *receiver, other.get(), 0, 0), 1);
    EXPECT_EQ(stats.get_attack_amount(env, *receiver, other.get(), 0, 0), 1);
    other->set_health(999);
    EXPECT_EQ(stats.get_health_amount(env, *receiver, other.get(), 0, 0), 0);
    // Already above 999: no headroom, and a gain never becomes a loss.
    other->set_health(1005);
    EXPECT_EQ(stats.get_health_amount(env, *receiver, other.get(), 0, 0), 0);
    // A negative amount passes unchanged.
    stats.health_modifier = -4.0;
    EXPECT_EQ(stats.get_health_amount(env, *receiver, other.get(), 0, 0), -4);
    // max_value 3 limits 5 to 3; 0 limits every positive amount to 0.
    stats.health_modifier = 5.0;
    other->set_health(6);
    stats.max_value = 3;
    EXPECT_EQ(stats.get_health_amount(env, *receiver, other.get(), 0, 0), 3);
    // Health 6 leaves ample room, so this 0 comes from the own limit alone.
    stats.max_value = 0;
    EXPECT_EQ(stats.get_health_amount(env, *receiver, other.get(), 0, 0), 0);

    CharacterEffectActionChangeStack stack;
    stack.buff_type = BuffStack::ARMOR;
    stack.amount_modifier = 4.0;
    other->change_stack(BuffStack::ARMOR, 997);
    // Each of the two stack types has its own room: 997 armour leaves 2 of the 4, and the thorns
    // that follow pass in full.
    EXPECT_EQ(stack.get_buff_amount(env, *receiver, other.get(), 0, 0), 2);
    stack.buff_type = BuffStack::THORNS;
    EXPECT_EQ(stack.get_buff_amount(env, *receiver, other.get(), 0, 0), 4);

    CharacterEffectActionIncrementBurn burn;
    burn.amount_modifier = 6.0;
    burn.max_value = 2;
    EXPECT_EQ(burn.get_burn_amount(env, *receiver, nullptr, 0, 0), 2);
    // With -1 the own limit is off, and the cap of 999 still holds although no other hero is
    // passed.
    burn.max_value = -1;
    burn.amount_modifier = 5000.0;
    EXPECT_EQ(burn.get_burn_amount(env, *receiver, nullptr, 0, 0), 999);

    // No own limit, only the headroom.
    CharacterEffectActionReplaceDebuffWithStats replace;
    replace.health_modifier = 10.0;
    other->set_health(995);
    EXPECT_EQ(replace.get_health_amount(env, *receiver, other.get(), 0, 0), 4);
}

// The bonus depends on the acting hero, not on the target: 0 + 2 and 3 + 2 for the hunter, a plain
// 3 for the archer against the same hero. Even a modifier of 0 therefore deals damage.
TEST_F(EffectActionAmount, ElfHunterAddsTwoToEveryDamage) {
    auto hunter = hero(CharacterData::ELF_HUNTER, {0, 0}, true, 5, 2);
    CharacterEffectActionDealDamage damage;
    damage.damage_modifier = 0.0;
    EXPECT_EQ(damage.get_damage_amount(env, *hunter, other.get(), 0, 0), 2);
    damage.damage_modifier = 3.0;
    EXPECT_EQ(damage.get_damage_amount(env, *hunter, other.get(), 0, 0), 5);
    EXPECT_EQ(damage.get_damage_amount(env, *receiver, other.get(), 0, 0), 3);
}

TEST_F(EffectActionAmount, KillAndAbsorbTakesAShareOfTheVictim) {
    CharacterEffectActionKillAndAbsorb absorb;
    absorb.multiplier = 0.5;
    other->set_health(7);
    other->set_attack(4);
    // Half of 7 is 3.5 and truncates to 3; half of attack 4 is 2, where the receiver's own attack
    // of 3 would give 1.
    EXPECT_EQ(absorb.get_health_amount(env, *receiver, other.get(), 0, 0), 3);
    EXPECT_EQ(absorb.get_attack_amount(env, *receiver, other.get(), 0, 0), 2);
}

}  // namespace
}  // namespace game
