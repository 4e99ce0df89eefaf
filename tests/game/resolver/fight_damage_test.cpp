// Fights, attacks, damage and death, driven through single events.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/data/character_filter.h"
#include "game/data/events/attack_deal_damage_info.h"
#include "game/data/events/change_stack_info.h"
#include "game/data/events/delayed_damage_info.h"
#include "game/data/events/fight_info.h"
#include "game/resolver/event_resolver.h"
#include "resolution_helpers.h"

namespace game {
namespace {

using fixtures::give;
using fixtures::only;
using fixtures::plain;
using fixtures::types_of;
using A = Action;

using fixtures::damage_event;
using fixtures::L;
using fixtures::R;
// The two zeros stand for damage not yet dealt; this is the payload a fight starts with and that
// FIGHT_PREPARE repeats.
int64_t fight_data(int row) {
    FightInfo info(0, 0);
    info.row = row;
    return info.get_serialized();
}

// Event arguments run type, data, receiver, subject, target. An attack names its two heroes as
// subject and target and leaves the receiver at -1.
Event attack(int attacker, int target) {
    return Event(Event::ATTACK, 0, -1, attacker, target);
}

// run treats its list as a stack, so the event listed last is handled first. Tests that loop over
// cases call fresh before each one, so that stats and kills start from nothing.
class FightDamage : public fixtures::ResolverTest {};

TEST_F(FightDamage, FightWhereBothBlowsKill) {
    chars = {plain(3, 3, {0, 0}, L), plain(3, 3, {0, 0}, R)};
    // The fight is handled first and the death check after it. The heroes killed are therefore
    // still on the grid while both blows land, and leave it only in the check.
    auto actions = run({Event(Event::CHECK_CHARACTERS_DIED), Event(Event::FIGHT, fight_data(0), -1, 0, 1)});
    // FightInfo takes the damage the subject deals, then the damage the target deals. Both heroes
    // have 3 health and take 3, so both flags are set: a killed hero's own blow still counts.
    FightInfo dealt(3, 3);
    dealt.row = 0;
    dealt.subject_does_last_hit = true;
    dealt.target_does_last_hit = true;
    EXPECT_EQ(actions, (std::vector<Action>{
                           A(A::FIGHT_PREPARE, fight_data(0), 0, 1),
                           A(A::FIGHT_DEAL_DAMAGE, dealt.get_serialized(), 0, 1),
                           A(A::KILL, 0, 0, 1),
                           A(A::KILL, 0, 1, 0),
                           // The latest kill is removed first.
                           A(A::REMOVE_FROM_GRID, 0, 0),
                           A(A::REMOVE_FROM_GRID, 0, 1),
                       }));
    EXPECT_EQ(inside(*resolver).world_state().left_side_deaths, 1);
    EXPECT_EQ(inside(*resolver).world_state().right_side_deaths, 1);
    EXPECT_FALSE(chars[0]->is_on_grid());
    EXPECT_FALSE(chars[1]->is_on_grid());
    EXPECT_EQ(resolver->stats()[0].damage_dealt_attack, 3);
    EXPECT_EQ(resolver->stats()[1].damage_dealt_attack, 3);
}

// The fight's follow-ups in order: the armour wear of the hit hero, then thorns answering
// (stack first, damage after, through the attacker's armour, already worn).
TEST_F(FightDamage, FightWearsArmourBeforeThornsAnswer) {
    chars = {plain(10, 2, {0, 0}, L), plain(10, 4, {0, 0}, R)};
    give(*chars[0], BuffStack::THORNS, 3);
    give(*chars[1], BuffStack::ARMOR, 1);
    auto actions = run({Event(Event::FIGHT, fight_data(0), -1, 0, 1)});
    FightInfo dealt(1, 4);
    dealt.row = 0;
    dealt.subject_reduction_from_armor = 1;
    // The damage equals the thorns stack of 3 as it was before the -1 change recorded just ahead
    // of it.
    AttackDealDamageInfo thorns(3);
    thorns.damage_type = AttackDealDamageInfo::THORNS;
    thorns.is_ranged = true;
    EXPECT_EQ(actions, (std::vector<Action>{
                           A(A::FIGHT_PREPARE, fight_data(0), 0, 1),
                           A(A::FIGHT_DEAL_DAMAGE, dealt.get_serialized(), 0, 1),
                           A(A::CHANGE_STACK, ChangeStackInfo(BuffStack::ARMOR, -1).get_serialized(), 1, 1),
                           A(A::CHANGE_STACK, ChangeStackInfo(BuffStack::THORNS, -1).get_serialized(), 0, 0),
                           A(A::DEAL_DAMAGE, thorns.get_serialized(), 0, 1),
                       }));
    EXPECT_EQ(chars[0]->get_health(), 6);
    // Thorns do their full 3 because the single armour is already gone. Worn afterwards, it would
    // have taken 1 off and left the hero at 7.
    EXPECT_EQ(chars[1]->get_health(), 10 - 1 - 3);
    EXPECT_EQ(resolver->stats()[0].damage_dealt_thorns, 3);
    // Attack stats count the blow before armour: 2 here, although 1 got through.
    EXPECT_EQ(resolver->stats()[0].damage_dealt_attack, 2);
    EXPECT_EQ(resolver->stats()[1].damage_dealt_attack, 4);
}

TEST_F(FightDamage, AttackAgainstArmourAndHealth) {
    struct Case {
        const char* what;
        int attack;
        int power;
        int health;
        int armor;
        int dealt;
        // The part of the blow the armour held back, counted after the minimum of 1 damage: 5
        // against 7 gives 5 - 1 = 4, and 1 against 3 gives 1 - 1 = 0.
        int reduction;
        int armor_after;
        bool kills;
    };
    // Damage is attack plus power less armour, but at least 1. The wear is a separate amount from
    // the reduction: 5 on 7 armour holds back 4 yet wears 2. A killing hit leaves the armour as it
    // was, so 6 on 4 health with 2 armour ends with the 2 still there.
    const std::vector<Case> cases = {
        {"5 on 7 armour deals 1, wears 2", 5, 0, 10, 7, 1, 4, 5, false},
        {"1 on armour still deals 1 and wears 1", 1, 0, 10, 3, 1, 0, 2, false},
        {"hit to exactly 0 health kills", 4, 0, 4, 0, 4, 0, 0, true},
        {"power adds to attack", 2, 3, 10, 0, 5, 0, 0, false},
        {"armour 2 hit for 10 loses both", 10, 0, 20, 2, 8, 2, 0, false},
        {"a killing hit wears no armour", 6, 0, 4, 2, 4, 2, 2, true},
    };
    for (const auto& c : cases) {
        fresh();
        chars = {plain(5, c.attack, {0, 0}, L), plain(c.health, 1, {0, 0}, R)};
        if (c.power) give(*chars[0], BuffStack::POWER, c.power);
        if (c.armor) give(*chars[1], BuffStack::ARMOR, c.armor);
        auto actions = run({attack(0, 1)});
        AttackDealDamageInfo info(c.dealt);
        info.reduction_from_armor = c.reduction;
        info.is_last_hit = c.kills;
        ASSERT_GE(actions.size(), 2u) << c.what;
        EXPECT_EQ(actions[0], A(A::ATTACK_PREPARE, 0, 0, 1)) << c.what;
        EXPECT_EQ(actions[1], A(A::ATTACK_DEAL_DAMAGE, info.get_serialized(), 0, 1)) << c.what;
        EXPECT_EQ(chars[1]->get_health(), c.health - c.dealt) << c.what;
        EXPECT_EQ(chars[1]->get_stack_amount(BuffStack::ARMOR), c.armor_after) << c.what;
        EXPECT_EQ(chars[1]->is_marked_dead, c.kills) << c.what;
        EXPECT_EQ(only(actions, A::KILL).size(), c.kills ? 1u : 0u) << c.what;
        EXPECT_EQ(resolver->stats()[0].damage_dealt_attack, c.attack + c.power) << c.what;
    }
}

TEST_F(FightDamage, FrozenFrontHeroIsAttackedOnceWithoutCounterHit) {
    chars = {plain(5, 2, {0, 0}, L), plain(5, 3, {0, 0}, R)};
    give(*chars[1], BuffStack::FREEZE, 12);  // always freezes
    // CHECK_FREEZE takes the frozen hero as receiver and has to run before the row fights,
    // otherwise that hero would strike as usual. The other hero then makes an attack instead of a
    // fight, so it loses no health while the frozen one drops from 5 to 3.
    auto actions = run({Event(Event::FIGHT_ROW, 0), Event(Event::CHECK_FREEZE, 0, 1)});
    EXPECT_EQ(types_of(actions),
              (std::vector<A::ActionType>{A::FREEZE_CHANCE, A::FREEZE, A::CHANGE_STACK, A::ACTION_PREVENTED,
                                          A::ATTACK_PREPARE, A::ATTACK_DEAL_DAMAGE}));
    EXPECT_EQ(actions[3].subject, 1);
    EXPECT_EQ(actions[4], A(A::ATTACK_PREPARE, 0, 0, 1));
    EXPECT_EQ(chars[1]->get_health(), 3);
    EXPECT_EQ(chars[0]->get_health(), 5);
}

TEST_F(FightDamage, TwoFrozenFrontHeroesStrikeNobody) {
    chars = {plain(5, 2, {0, 0}, L), plain(5, 3, {0, 0}, R)};
    give(*chars[0], BuffStack::FREEZE, 12);
    give(*chars[1], BuffStack::FREEZE, 12);
    // Hero 0 is checked first, yet the prevented actions come out with hero 1 first: their order
    // belongs to the row step and not to the freeze checks.
    auto actions =
        run({Event(Event::FIGHT_ROW, 0), Event(Event::CHECK_FREEZE, 0, 1), Event(Event::CHECK_FREEZE, 0, 0)});
    auto prevented = only(actions, A::ACTION_PREVENTED);
    ASSERT_EQ(prevented.size(), 2u);
    EXPECT_EQ(prevented[0].subject, 1);  // the right front hero's first
    EXPECT_EQ(prevented[1].subject, 0);
    EXPECT_TRUE(only(actions, A::ATTACK_DEAL_DAMAGE).empty());
    EXPECT_TRUE(only(actions, A::FIGHT_DEAL_DAMAGE).empty());
}

TEST_F(FightDamage, FrontHeroWithoutOpponentAttacksTheNearestRow) {
    struct Case {
        int row;
        std::vector<int> enemy_rows;
        int expected_row;  // -1: nobody
    };
    // With two rows equally near, the higher number wins: from row 1 with enemies in 0 and 2 the
    // hit goes to row 2. From row 2 with enemies in 0 and 1 it goes to the nearer row 1.
    const std::vector<Case> cases = {
        {1, {0, 2}, 2}, {0, {1, 2}, 1}, {0, {2}, 2}, {2, {0, 1}, 1}, {2, {0}, 0}, {1, {}, -1},
    };
    for (const auto& c : cases) {
        fresh();
        chars = {plain(5, 2, {0, c.row}, L)};
        for (int row : c.enemy_rows) chars.push_back(plain(5, 1, {0, row}, R));
        auto actions = run({Event(Event::FIGHT_ROW, c.row)});
        auto hits = only(actions, A::ATTACK_DEAL_DAMAGE);
        if (c.expected_row < 0) {
            EXPECT_TRUE(actions.empty()) << "row " << c.row;
            continue;
        }
        ASSERT_EQ(hits.size(), 1u) << "row " << c.row;
        EXPECT_EQ(chars[static_cast<size_t>(hits[0].target)]->get_grid_pos().y, c.expected_row) << "row " << c.row;
        // Between two front-column heroes, across rows too, a hit is melee.
        EXPECT_FALSE(AttackDealDamageInfo::deserialize(hits[0].data).is_ranged) << "row " << c.row;
    }
}

TEST_F(FightDamage, RangedAttackPassesLessPoisoning) {
    struct Case {
        int attacker_column;
        bool ranged;
        int passed;
    };
    // From column 0 the attack is melee and hands over the whole stack of 5; from column 1 or 2 it
    // is ranged and hands over 2, which leaves 3.
    for (const Case& c : {Case{1, true, 2}, Case{2, true, 2}, Case{0, false, 5}}) {
        fresh();
        chars = {plain(5, 1, {c.attacker_column, 0}, L), plain(10, 1, {0, 0}, R)};
        give(*chars[0], BuffStack::POISONING, 5);
        auto actions = run({attack(0, 1)});
        auto hits = only(actions, A::ATTACK_DEAL_DAMAGE);
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(AttackDealDamageInfo::deserialize(hits[0].data).is_ranged, c.ranged);
        auto changes = only(actions, A::CHANGE_STACK);
        ASSERT_EQ(changes.size(), 2u);
        EXPECT_EQ(changes[0],
                  A(A::CHANGE_STACK, ChangeStackInfo(BuffStack::POISONING, -c.passed).get_serialized(), 0, 0));
        EXPECT_EQ(changes[1], A(A::CHANGE_STACK, ChangeStackInfo(BuffStack::POISON, c.passed).get_serialized(), 1, 1));
        EXPECT_EQ(chars[0]->get_stack_amount(BuffStack::POISONING), 5 - c.passed);
    }
}

TEST_F(FightDamage, PoisonDamageGrowsWithActiveEnemySatyrs) {
    struct Case {
        const char* what;
        int satyr_experience;  // -1: no satyr
        bool satyr_dead;
        int dealt;
    };
    // The product is cut down to a whole number: 3 x 1.5 = 4.5 deals 4 and 3 x 2.5 = 7.5 deals 7.
    // Experience 0, 2 and 5 give levels 1, 2 and 3.
    const std::vector<Case> cases = {
        {"no satyr", -1, false, 3},
        {"level 1 satyr: 3 x 1.5", 0, false, 4},
        {"level 2 satyr: 3 x 2.0", 2, false, 6},
        {"level 3 satyr: 3 x 2.5", 5, false, 7},
        {"dead satyr adds nothing", 2, true, 3},
    };
    for (const auto& c : cases) {
        fresh();
        chars = {plain(20, 1, {0, 0}, R)};
        if (c.satyr_experience >= 0) {
            chars.push_back(plain(5, 1, {1, 0}, L, CharacterData::SATYR));
            chars[1]->set_experience(c.satyr_experience, Character::FORCE_BATTLE);
            chars[1]->is_marked_dead = c.satyr_dead;
        }
        // The poisoned hero is both subject and target, so the satyr on the left counts as an
        // enemy of the hero that suffers the poison.
        auto actions = run({damage_event(3, AttackDealDamageInfo::POISON, 0, 0)});
        ASSERT_EQ(actions.size(), 1u) << c.what;
        AttackDealDamageInfo info = AttackDealDamageInfo::deserialize(actions[0].data);
        EXPECT_EQ(info.amount, c.dealt) << c.what;
        EXPECT_EQ(info.damage_type, AttackDealDamageInfo::POISON) << c.what;
        EXPECT_TRUE(info.is_ranged) << c.what;
        EXPECT_EQ(chars[0]->get_health(), 20 - c.dealt) << c.what;
    }
}

TEST_F(FightDamage, ShopDamageTakesBattleOnlyHealthFirst) {
    struct Case {
        int perma;
        int battle;
        int perma_after;
        int battle_after;
    };
    // With 8 battle and 5 permanent health, the surplus of 3 absorbs the 3 damage and the
    // permanent value stays 5. Without a surplus both fall from 5 to 2.
    for (const Case& c : {Case{5, 8, 5, 5}, Case{5, 5, 2, 2}}) {
        fresh();
        chars = {plain(5, 1, {1, 0}, L), plain(c.perma, 1, {0, 0}, L)};
        // Out of battle, damage can reach permanent health too. The battle value is then set on
        // its own, leaving the permanent one at what plain gave it.
        for (auto& hero : chars) hero->is_in_battle = false;
        chars[1]->set_health(c.battle, Character::FORCE_BATTLE);
        run({damage_event(3, AttackDealDamageInfo::STANDARD, 0, 1)});
        EXPECT_EQ(chars[1]->get_health(Character::FORCE_PERMA), c.perma_after);
        EXPECT_EQ(chars[1]->get_health(Character::FORCE_BATTLE), c.battle_after);
        EXPECT_EQ(resolver->stats()[0].damage_dealt_ranged, 3);
    }
}

TEST_F(FightDamage, TwoKillsOfOneStepAreRemovedLatestFirst) {
    chars = {plain(5, 5, {0, 0}, L), plain(5, 5, {0, 1}, L), plain(1, 1, {0, 0}, R), plain(1, 1, {0, 1}, R)};
    // The stack runs attack(0, 2) first, then attack(1, 3), then the death check. Hero 3 is the
    // later kill and so leaves the grid first.
    auto actions = run({Event(Event::CHECK_CHARACTERS_DIED), attack(1, 3), attack(0, 2)});
    auto removed = only(actions, A::REMOVE_FROM_GRID);
    ASSERT_EQ(removed.size(), 2u);
    EXPECT_EQ(removed[0].subject, 3);
    EXPECT_EQ(removed[1].subject, 2);
    EXPECT_TRUE(inside(*resolver).kills().empty());
}

// A target killed by a reaction to the attack is neither hit nor killed a second time.
TEST_F(FightDamage, AttackOnATargetKilledMeanwhileResets) {
    fixtures::HeroRecipe reacting;
    reacting.health = 4;
    reacting.trigger = EffectTrigger::ON_ATTACK;
    // The reaction aims 10 true damage at its own hero, more than its 4 health. It is handled
    // between ATTACK_PREPARE and the hit, which then finds the target already marked dead.
    reacting.actions = {fixtures::scripted([](int receiver, int, int, int64_t) {
        return std::vector<Event>{damage_event(10, AttackDealDamageInfo::TRUE_DAMAGE, receiver, receiver)};
    })};
    chars = {plain(5, 2, {0, 0}, L), fixtures::hero(reacting, {0, 0}, R)};
    auto actions = run({Event(Event::CHECK_CHARACTERS_DIED), attack(0, 1)});
    EXPECT_EQ(types_of(actions), (std::vector<A::ActionType>{A::ATTACK_PREPARE, A::SHOW_TOOLTIP, A::DEAL_DAMAGE,
                                                             A::KILL, A::RESET_FIGHT, A::REMOVE_FROM_GRID}));
    EXPECT_EQ(actions[4].subject, 0);
    EXPECT_EQ(inside(*resolver).world_state().right_side_deaths, 1);
    EXPECT_EQ(resolver->stats()[0].damage_dealt_attack, 0);
}

TEST_F(FightDamage, DamageToAHeroAlreadyDeadOrGoneDoesNothing) {
    chars = {plain(5, 2, {0, 0}, L), plain(5, 2, {0, 0}, R), plain(5, 2, {-1, -1}, R)};
    // Hero 1 is dead but still on the grid, and hero 2 has left it without being marked: two
    // separate reasons to drop the damage.
    chars[1]->is_marked_dead = true;
    auto actions = run(
        {damage_event(3, AttackDealDamageInfo::STANDARD, 0, 1), damage_event(3, AttackDealDamageInfo::STANDARD, 0, 2)});
    EXPECT_TRUE(actions.empty());
    EXPECT_EQ(chars[1]->get_health(), 5);
    EXPECT_EQ(chars[2]->get_health(), 5);
    EXPECT_TRUE(inside(*resolver).kills().empty());
}

// The fighter still standing steps back; with both killed nobody does.
TEST_F(FightDamage, FightWithAFighterKilledMeanwhileResets) {
    struct Case {
        bool left_dead;
        bool right_dead;
        std::vector<Action> expected;
    };
    const std::vector<Case> cases = {
        {true, false, {A(A::RESET_FIGHT, 0, 1)}},
        {false, true, {A(A::RESET_FIGHT, 0, 0)}},
        {true, true, {}},
    };
    for (const auto& c : cases) {
        fresh();
        chars = {plain(5, 2, {0, 0}, L), plain(5, 2, {0, 0}, R)};
        chars[0]->is_marked_dead = c.left_dead;
        chars[1]->is_marked_dead = c.right_dead;
        // Enters at the damage step, as if a fighter had died after FIGHT_PREPARE. Were the flags
        // missed, health would fall below the 5 checked here.
        auto actions = run({Event(Event::DEAL_DAMAGE_FROM_FIGHT, fight_data(0), -1, 0, 1)});
        EXPECT_EQ(actions, c.expected) << c.left_dead << c.right_dead;
        EXPECT_EQ(chars[0]->get_health(), 5);
        EXPECT_EQ(chars[1]->get_health(), 5);
    }
}

TEST_F(FightDamage, DelayedDamageChoosesItsTargetsWhenItRuns) {
    // The filter is read relative to the event's receiver, hero 0, so enemies means the right
    // side.
    CharacterFilter enemies;
    enemies.teams = CharacterFilter::ENEMIES;
    enemies.positions = CharacterFilter::POSITIONS_ALL;
    struct Case {
        const char* what;
        std::vector<int> enemy_health;
        CharacterEffectAction::FilterSelector selector;
        std::vector<int> hit;
    };
    const std::vector<Case> cases = {
        {"nobody to choose: no action", {}, CharacterEffectAction::ALL, {}},
        {"all in board order", {10, 4}, CharacterEffectAction::ALL, {1, 2}},
        {"lowest health", {10, 4}, CharacterEffectAction::LOWEST_HEALTH, {2}},
        {"highest health", {10, 4}, CharacterEffectAction::HIGHEST_HEALTH, {1}},
    };
    for (const auto& c : cases) {
        fresh();
        chars = {plain(5, 2, {0, 0}, L)};
        for (size_t i = 0; i < c.enemy_health.size(); ++i)
            chars.push_back(plain(c.enemy_health[i], 1, {0, static_cast<int>(i)}, R));
        const DelayedDamageInfo info(enemies.get_serialized(), 3, c.selector);
        // Subject and target are -1 because no target is known yet; the filter and selector in the
        // payload pick it as the event is handled.
        auto actions = run({Event(Event::DELAYED_DEAL_DAMAGE, info.get_serialized(), 0, -1, -1)});
        auto hits = only(actions, A::DEAL_DAMAGE);
        ASSERT_EQ(hits.size(), c.hit.size()) << c.what;
        for (size_t i = 0; i < hits.size(); ++i) {
            EXPECT_EQ(hits[i].subject, 0) << c.what;
            EXPECT_EQ(hits[i].target, c.hit[i]) << c.what;
            EXPECT_EQ(AttackDealDamageInfo::deserialize(hits[i].data).amount, 3) << c.what;
        }
        // Hero 0 stands in column 0, yet this damage is credited as ranged: two targets give 3 x 2
        // = 6, and no target gives 0.
        EXPECT_EQ(resolver->stats()[0].damage_dealt_ranged, 3 * static_cast<int>(c.hit.size())) << c.what;
    }
}

TEST_F(FightDamage, WholeBattleOfTwoFrontHeroes) {
    chars = {plain(10, 3, {0, 0}, L), plain(5, 2, {0, 0}, R)};
    auto actions = run({Event(Event::START_BATTLE)});
    // Row 0 fights twice (turns 0 and 1): 3 + 3 kills the right hero, which hit back once.
    EXPECT_EQ(only(actions, A::FIGHT_DEAL_DAMAGE).size(), 2u);
    EXPECT_EQ(only(actions, A::KILL), (std::vector<Action>{A(A::KILL, 0, 0, 1)}));
    EXPECT_EQ(only(actions, A::REMOVE_FROM_GRID), (std::vector<Action>{A(A::REMOVE_FROM_GRID, 0, 1)}));
    ASSERT_FALSE(actions.empty());
    // With the left hero alone standing the result is 1, and nothing is recorded after it.
    EXPECT_EQ(actions.back(), A(A::BATTLE_RESULT, 1));
    // Both fights cost it 2 health, 10 - 2 - 2: the blow of the hero killed in the second one
    // still lands.
    EXPECT_EQ(chars[0]->get_health(), 6);
    EXPECT_FALSE(resolver->was_aborted());
}

}  // namespace
}  // namespace game
