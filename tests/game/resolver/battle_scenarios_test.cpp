// Whole battles worked out by hand, action by action.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/battle/battle.h"
#include "game/data/events/attack_deal_damage_info.h"
#include "game/data/events/change_charges_info.h"
#include "game/data/events/change_stack_info.h"
#include "game/data/events/change_stats_info.h"
#include "game/data/events/fight_info.h"
#include "game/data/events/grid_pos_info.h"
#include "game/resolver/event_resolver.h"
#include "game/resolver/resolver_probe.h"
#include "resolution_helpers.h"

namespace game {
namespace {

using fixtures::damage_event;
using fixtures::hero;
using fixtures::HeroRecipe;
using fixtures::scripted;
using fixtures::stack_event;

// The row travels inside the packed data; the damages and last-hit flags keep their defaults,
// since no blow has fallen yet.
Action fight_prepare(int row, int left, int right) {
    FightInfo info;
    info.row = row;
    return Action(Action::FIGHT_PREPARE, info.get_serialized(), left, right);
}

// The left hero is the action's subject and the right one its target, so left_kills goes to the
// subject's flag. One action carries both blows of the fight.
Action fight_blows(int row, int left, int right, int left_deals, int right_deals, bool left_kills, bool right_kills) {
    FightInfo info(left_deals, right_deals);
    info.row = row;
    info.subject_does_last_hit = left_kills;
    info.target_does_last_hit = right_kills;
    return Action(Action::FIGHT_DEAL_DAMAGE, info.get_serialized(), left, right);
}

// Every hit built here is marked ranged, thorns and poison included; the blows of a fight come
// from fight_blows instead. The flag is part of the packed data, so a hit without it would not
// compare equal.
Action hit(int amount, AttackDealDamageInfo::DamageType type, int source, int victim, bool last_hit = false) {
    AttackDealDamageInfo info(amount);
    info.damage_type = type;
    info.is_ranged = true;
    info.is_last_hit = last_hit;
    return Action(Action::DEAL_DAMAGE, info.get_serialized(), source, victim);
}

// A hero that changes its own stack is both source and hero. Losses are negative amounts:
// poisoning that leaves hero 0 is -3 with 0 in both places.
Action stack(BuffStack::Type type, int amount, int source, int hero) {
    return Action(Action::CHANGE_STACK, ChangeStackInfo(type, amount).get_serialized(), source, hero);
}

// The row goes into data, leaving subject and target at -1.
Action row(int r) {
    return Action(Action::ACTIVATE_ROW, r);
}
Action kill(int killer, int victim) {
    return Action(Action::KILL, 0, killer, victim);
}
// The hero that leaves is the subject here, while kill has its victim as the target.
Action removed(int hero) {
    return Action(Action::REMOVE_FROM_GRID, 0, hero);
}
Action tooltip(int hero) {
    return Action(Action::SHOW_TOOLTIP, 0, hero);
}

// The actions up to and including the first row activation.
std::vector<Action> until_first_row(const std::vector<Action>& actions) {
    std::vector<Action> out;
    for (const Action& a : actions) {
        // Copied before the test, so the activation itself ends the result. Without one, the whole
        // list comes back.
        out.push_back(a);
        if (a.type == Action::ACTIVATE_ROW) break;
    }
    return out;
}

class BattleScenario : public fixtures::ResolverTest {
protected:
    BattleScenario() : ResolverTest(99) {}

    std::vector<Action> fight() {
        // Kept in the fixture too, so that tests can look at parts of the battle after fight
        // returns.
        actions = run({Event(Event::START_BATTLE)});
        return actions;
    }
    // One total per hero, in the order of chars.
    std::vector<int> damage_totals() const {
        std::vector<int> totals;
        for (const CharacterStats& s : resolver->stats()) totals.push_back(s.total_damage_dealt());
        return totals;
    }

    std::vector<Action> actions;
};

TEST_F(BattleScenario, OneOnOneMutualKillIsADraw) {
    chars = {hero({.health = 3, .attack = 3}, {0, 0}, true), hero({.health = 3, .attack = 3}, {0, 0}, false)};
    // Both blows fall in the same step: 3 against 3 health sets both last-hit flags, and each hero
    // still gets its kill. With nobody left the result is 0; elsewhere 1 is a win for the left
    // side and -1 for the right.
    EXPECT_EQ(fight(), (std::vector<Action>{
                           row(0),
                           fight_prepare(0, 0, 1),
                           fight_blows(0, 0, 1, 3, 3, true, true),
                           kill(0, 1),
                           kill(1, 0),
                           // Removed in reverse order of recording.
                           removed(0),
                           removed(1),
                           Action(Action::END_OF_BATTLE, 0),
                           Action(Action::BATTLE_RESULT, 0),
                       }));
    EXPECT_EQ(damage_totals(), (std::vector<int>{3, 3}));
    EXPECT_FALSE(resolver->was_aborted());
}

TEST_F(BattleScenario, TwoOnTwoWithABufferAndADamageResponder) {
    // 0 left front; 1 left behind it, raising 0 by +1/+2 at the start; 2 right front;
    // 3 right behind it, answering the first damage dealt with 2 damage to its dealer (one charge).
    auto buff = scripted([](int receiver, int, int, int64_t) {
        return std::vector<Event>{
            Event(Event::CHANGE_STATS, ChangeStatsInfo(1, 2).get_serialized(), receiver, receiver, 0)};
    });
    auto answer = scripted([](int receiver, int subject, int, int64_t) {
        // For this trigger the subject is the dealer of the damage, so aiming at the subject hits
        // back at hero 0.
        return std::vector<Event>{damage_event(2, AttackDealDamageInfo::STANDARD, receiver, subject)};
    });
    chars = {
        hero({.health = 4, .attack = 2}, {0, 0}, true),
        hero({.health = 2, .attack = 1, .trigger = EffectTrigger::ON_START_OF_BATTLE, .actions = {buff}}, {1, 0}, true),
        hero({.health = 6, .attack = 3}, {0, 0}, false),
        hero({.health = 3, .attack = 1, .trigger = EffectTrigger::ON_DAMAGE_DEALT, .actions = {answer}, .charges = 1},
             {1, 0}, false)};
    // The buff raises 0 to 5 health and 4 attack. It takes 3 and has 2 left, just what 3's answer
    // deals, hence the last hit. The answer costs 3 its single charge, so the blows of the second
    // fight don't wake it. There 1 hits for 1, leaving 2 with 1 health, and loses its own 2 health
    // to a blow of 3.
    EXPECT_EQ(fight(), (std::vector<Action>{
                           tooltip(1),
                           Action(Action::CHANGE_STATS, ChangeStatsInfo(1, 2).get_serialized(), 1, 0),
                           row(0),
                           fight_prepare(0, 0, 2),
                           // 0 hits with 4 (2 + 2), 2 with 3: 0 keeps 2, 2 keeps 2.
                           fight_blows(0, 0, 2, 4, 3, false, false),
                           // The first damage notification (4 from 0 to 2) wakes 3, which finishes 0.
                           tooltip(3),
                           hit(2, AttackDealDamageInfo::STANDARD, 3, 0, true),
                           kill(3, 0),
                           Action(Action::CHANGE_CHARGES, -1, 3, 3),
                           removed(0),
                           // 1 steps up into the empty front cell.
                           Action(Action::MOVE_TO, GridPosInfo(GridPos{0, 0}).get_serialized(), 1),
                           row(1),
                           row(2),
                           row(0),
                           fight_prepare(0, 1, 2),
                           fight_blows(0, 1, 2, 1, 3, false, true),
                           kill(2, 1),
                           removed(1),
                           Action(Action::END_OF_BATTLE, 0),
                           Action(Action::BATTLE_RESULT, -1),
                       }));
    // 2 is credited with 3 from each fight, 1 with its single blow, 0 with the raised 4, and 3
    // with its answer.
    EXPECT_EQ(damage_totals(), (std::vector<int>{4, 1, 6, 2}));
    // The raise lasts for the battle only: the permanent attack is still the 2 it began with.
    EXPECT_EQ(chars[0]->get_attack(Character::FORCE_PERMA), 2);
}

TEST_F(BattleScenario, OneChargeAnswersOnlyTheLastOfThreeHits) {
    // 1 opens with hits of 1, 2 and 3 on 2; 3 (one charge) collects all three while that batch
    // runs and gains armour equal to the damage of the trigger it answers: the last one, 3.
    auto volley = scripted([](int receiver, int, int, int64_t) {
        // Events returned later run earlier, so the list is written backwards: the hit of 1 comes
        // first and the hit of 3 last.
        return std::vector<Event>{damage_event(3, AttackDealDamageInfo::STANDARD, receiver, 2),
                                  damage_event(2, AttackDealDamageInfo::STANDARD, receiver, 2),
                                  damage_event(1, AttackDealDamageInfo::STANDARD, receiver, 2)};
    });
    // The last argument is the amount of the trigger being answered, which for damage is the
    // damage dealt.
    auto armour = scripted([](int receiver, int, int, int64_t amount) {
        return std::vector<Event>{stack_event(BuffStack::ARMOR, static_cast<int>(amount), receiver, receiver)};
    });
    chars = {
        hero({.health = 20, .attack = 1}, {0, 0}, true),
        hero({.health = 5, .attack = 1, .trigger = EffectTrigger::ON_START_OF_BATTLE, .actions = {volley}}, {1, 0},
             true),
        hero({.health = 20, .attack = 1}, {0, 0}, false),
        hero({.health = 5, .attack = 1, .trigger = EffectTrigger::ON_DAMAGE_DEALT, .actions = {armour}, .charges = 1},
             {1, 0}, false)};
    fight();
    // All three hits finish before 3 acts. Its one charge then buys one run, for the hit of 3, and
    // the triggers of the hits of 1 and 2 get none.
    EXPECT_EQ(until_first_row(actions), (std::vector<Action>{
                                            tooltip(1),
                                            hit(1, AttackDealDamageInfo::STANDARD, 1, 2),
                                            hit(2, AttackDealDamageInfo::STANDARD, 1, 2),
                                            hit(3, AttackDealDamageInfo::STANDARD, 1, 2),
                                            tooltip(3),
                                            stack(BuffStack::ARMOR, 3, 3, 3),
                                            Action(Action::CHANGE_CHARGES, -1, 3, 3),
                                            row(0),
                                        }));
    EXPECT_EQ(armour->runs, 1);
    EXPECT_EQ(chars[3]->get_charges(Character::FORCE_BATTLE), 0);
    EXPECT_EQ(actions.back().type, Action::BATTLE_RESULT);
    EXPECT_FALSE(resolver->was_aborted());
}

TEST_F(BattleScenario, HeroFrozenWithTriggersPendingOnlyWiggles) {
    // 1's opening hit wakes 3 (it answers damage), then 1 gives 3 twelve freeze and has it roll:
    // twelve always freezes. 3's batch then only shows the prevented action.
    auto freeze = scripted([](int receiver, int, int, int64_t) {
        // Run from the end: the hit queues 3's trigger, then the twelve freeze arrive, then 3
        // rolls. The hit has to come first, because the test needs the trigger waiting when the
        // freeze takes hold.
        return std::vector<Event>{Event(Event::CHECK_FREEZE, 0, 3), stack_event(BuffStack::FREEZE, 12, receiver, 3),
                                  damage_event(2, AttackDealDamageInfo::STANDARD, receiver, 2)};
    });
    // Must not run before the first row: if it did, a tooltip of 3 would appear in place of the
    // prevented action.
    auto never = fixtures::tooltip_action();
    chars = {
        hero({.health = 20, .attack = 1}, {0, 0}, true),
        hero({.health = 5, .attack = 1, .trigger = EffectTrigger::ON_START_OF_BATTLE, .actions = {freeze}}, {1, 0},
             true),
        hero({.health = 20, .attack = 1}, {0, 0}, false),
        hero({.health = 5, .attack = 1, .trigger = EffectTrigger::ON_DAMAGE_DEALT, .actions = {never}}, {1, 0}, false)};
    fight();
    // The negated chance, -12, marks a successful roll. Freezing uses up 10 of the stack, leaving
    // 2.
    EXPECT_EQ(until_first_row(actions), (std::vector<Action>{
                                            tooltip(1),
                                            hit(2, AttackDealDamageInfo::STANDARD, 1, 2),
                                            stack(BuffStack::FREEZE, 12, 1, 3),
                                            Action(Action::FREEZE_CHANCE, -12, 3),
                                            Action(Action::FREEZE, 0, 3),
                                            stack(BuffStack::FREEZE, -10, 3, 3),
                                            Action(Action::ACTION_PREVENTED, 0, 3),
                                            row(0),
                                        }));
    EXPECT_EQ(actions.back().type, Action::BATTLE_RESULT);
}

TEST_F(BattleScenario, PoisoningAndThorns) {
    // 0 hits for 2 and poisons with 3 on its first blow; 1 hits for 1 and carries 2 thorns.
    chars = {hero({.health = 10, .attack = 2, .stack_type = BuffStack::POISONING, .stack_amount = 3}, {0, 0}, true),
             hero({.health = 10, .attack = 1, .stack_type = BuffStack::THORNS, .stack_amount = 2}, {0, 0}, false)};
    // 1's health goes from 10 to 8 after the first blow, 5 after 3 poison, 3 after the second
    // blow, 1 after 2 poison, and the third blow kills it. 0 loses 1 + 2, then 1 + 1, then 1,
    // ending at 4. Thorns run out after two fights, and the poisoning was passed on whole in the
    // first, so the later fights lack those steps.
    EXPECT_EQ(fight(), (std::vector<Action>{
                           row(0),
                           fight_prepare(0, 0, 1),
                           fight_blows(0, 0, 1, 2, 1, false, false),
                           // Thorns: the stack drops by one, the whole stack hits back.
                           stack(BuffStack::THORNS, -1, 1, 1),
                           hit(2, AttackDealDamageInfo::THORNS, 1, 0),
                           // Poisoning passes whole on a melee blow: it leaves first, then arrives.
                           stack(BuffStack::POISONING, -3, 0, 0),
                           stack(BuffStack::POISON, 3, 1, 1),
                           row(1),
                           row(2),
                           row(0),
                           // The tick: the stack drops, then the poison it had is dealt.
                           stack(BuffStack::POISON, -1, 1, 1),
                           hit(3, AttackDealDamageInfo::POISON, 1, 1),
                           fight_prepare(0, 0, 1),
                           fight_blows(0, 0, 1, 2, 1, false, false),
                           stack(BuffStack::THORNS, -1, 1, 1),
                           hit(1, AttackDealDamageInfo::THORNS, 1, 0),
                           row(1),
                           row(2),
                           row(0),
                           stack(BuffStack::POISON, -1, 1, 1),
                           hit(2, AttackDealDamageInfo::POISON, 1, 1),
                           fight_prepare(0, 0, 1),
                           // 1 is down to 1 health: 0's blow kills it.
                           fight_blows(0, 0, 1, 2, 1, true, false),
                           kill(0, 1),
                           removed(1),
                           Action(Action::END_OF_BATTLE, 0),
                           Action(Action::BATTLE_RESULT, 1),
                       }));
    // The totals below count blows at full strength: 0's last blow of 2 against 1 remaining health
    // still counts as 2.
    EXPECT_EQ(chars[0]->get_health(Character::FORCE_BATTLE), 4);
    // 0: three blows of 2. 1: three blows of 1 and thorns of 2 and 1; poison is nobody's.
    EXPECT_EQ(damage_totals(), (std::vector<int>{6, 6}));
}

TEST_F(BattleScenario, BuffCycleEndsByTheLoopBreaker) {
    // 0 and 1 answer every buff anyone gains by giving the other one armour; 2 starts it by
    // armouring 0. Each answers each source and target once per row step, so the exchange dies out.
    auto armour_to = [](int other) {
        // Captured by value, since the script runs during the battle, after armour_to has
        // returned.
        return scripted([other](int receiver, int, int, int64_t) {
            return std::vector<Event>{stack_event(BuffStack::ARMOR, 1, receiver, other)};
        });
    };
    chars = {hero({.health = 9, .attack = 2, .trigger = EffectTrigger::ON_BUFF_GAINED, .actions = {armour_to(1)}},
                  {0, 0}, true),
             hero({.health = 9, .attack = 2, .trigger = EffectTrigger::ON_BUFF_GAINED, .actions = {armour_to(0)}},
                  {1, 0}, true),
             hero({.health = 9, .attack = 2, .trigger = EffectTrigger::ON_START_OF_BATTLE, .actions = {armour_to(0)}},
                  {2, 0}, true),
             hero({.health = 2, .attack = 1}, {0, 0}, false)};
    fight();
    // Gains that repeat a source and target within the same row step are answered once: 1 gives 0
    // armour twice, yet 0 answers (1 -> 0) a single time. When 0's two gifts reach 1, just (1 ->
    // 0) is still open for it, and its answer to that is a pair both have already dealt with.
    EXPECT_EQ(until_first_row(actions), (std::vector<Action>{
                                            tooltip(2),
                                            stack(BuffStack::ARMOR, 1, 2, 0),
                                            // 0 answers (2 -> 0).
                                            tooltip(0),
                                            stack(BuffStack::ARMOR, 1, 0, 1),
                                            // 1 answers (2 -> 0) and (0 -> 1).
                                            tooltip(1),
                                            stack(BuffStack::ARMOR, 1, 1, 0),
                                            stack(BuffStack::ARMOR, 1, 1, 0),
                                            // 0 answers (0 -> 1) and once (1 -> 0).
                                            tooltip(0),
                                            stack(BuffStack::ARMOR, 1, 0, 1),
                                            stack(BuffStack::ARMOR, 1, 0, 1),
                                            // 1 answers (1 -> 0) once; (0 -> 1) it answered already.
                                            tooltip(1),
                                            stack(BuffStack::ARMOR, 1, 1, 0),
                                            row(0),
                                        }));
    // 0 gained 4 and wore 1 away in its one fight (a blow of 1: at least 1); 1 gained 3.
    EXPECT_EQ(chars[0]->get_stack_amount(BuffStack::ARMOR), 3);
    EXPECT_EQ(chars[1]->get_stack_amount(BuffStack::ARMOR), 3);
    // 0's blow of 2 takes the right hero's 2 health in the first fight, so the left side wins and
    // the armour wears only once.
    EXPECT_EQ(actions.back(), Action(Action::BATTLE_RESULT, 1));
    EXPECT_FALSE(resolver->was_aborted());
}

TEST_F(BattleScenario, EffectTriggeredCycleIsStoppedInOrder) {
    // Two heroes that answer every effect that fires, their own included: no loop breaker covers
    // this, and every firing queues two more, so the pending events outgrow their bound and the
    // battle stops as an aborted draw.
    auto nothing = fixtures::tooltip_action();
    // Hero 0 only sets things off: its start-of-battle effect is the first firing, which both
    // other heroes answer, and from then on each answers the other and itself.
    chars = {hero({.health = 9, .attack = 1, .trigger = EffectTrigger::ON_START_OF_BATTLE, .actions = {nothing}},
                  {1, 0}, true),
             hero({.health = 9, .attack = 1, .trigger = EffectTrigger::ON_EFFECT_TRIGGERED, .actions = {nothing}},
                  {0, 0}, true),
             hero({.health = 9, .attack = 1, .trigger = EffectTrigger::ON_EFFECT_TRIGGERED, .actions = {nothing}},
                  {0, 0}, false)};
    engine::log::Capture log;
    fight();
    EXPECT_TRUE(resolver->was_aborted());
    EXPECT_TRUE(log.contains("endless loop"));
    // Guards the size() - 2 below, which would wrap around on a shorter list.
    ASSERT_GE(actions.size(), 2u);
    // Only the ending is compared: an aborted battle closes with the same two actions as one
    // fought to the end.
    EXPECT_EQ(actions[actions.size() - 2], Action(Action::END_OF_BATTLE, 0));
    EXPECT_EQ(actions.back(), Action(Action::BATTLE_RESULT, 0));
}

TEST_F(BattleScenario, ResolveBattleReportsTheStopToTheCaller) {
    auto nothing = fixtures::tooltip_action();
    // The same three heroes as in the test before, this time as squads, so the stop has to travel
    // through Battle::Data instead of being read from the resolver.
    Squad left;
    left.chars = {hero({.health = 9, .attack = 1, .trigger = EffectTrigger::ON_START_OF_BATTLE, .actions = {nothing}},
                       {1, 0}, true),
                  hero({.health = 9, .attack = 1, .trigger = EffectTrigger::ON_EFFECT_TRIGGERED, .actions = {nothing}},
                       {0, 0}, true)};
    Squad right;
    right.chars = {hero({.health = 9, .attack = 1, .trigger = EffectTrigger::ON_EFFECT_TRIGGERED, .actions = {nothing}},
                        {0, 0}, false)};
    Battle::Data data = Battle::resolve_battle(left, right, random, 1);
    // A draw that was fought out also has the result 0, so this flag is what tells the two apart.
    EXPECT_TRUE(data.was_aborted);
    EXPECT_EQ(data.get_result(), 0);
    // Two left heroes and one right hero: each has its entry even though the battle was stopped.
    EXPECT_EQ(data.damage_dealt_total.size(), 3u);
}

TEST_F(BattleScenario, FirstPoisonCloudComesAtTheTenthTurn) {
    // With 1 attack against 30000 health neither hero can fall early, so the battle lasts until
    // the turn limit set below.
    chars = {hero({.health = 30000, .attack = 1}, {0, 0}, true), hero({.health = 30000, .attack = 1}, {0, 0}, false)};
    // Must be set before fight, which runs the whole battle. Turns 10 to 13 each bring a cloud,
    // which gives the four doubling values checked below: 2, 4, 8 and 16.
    inside(*resolver).setup().max_battle_turns = 13;
    fight();
    std::vector<int64_t> clouds;
    for (size_t i = 0; i < actions.size(); ++i) {
        if (actions[i].type != Action::APPLY_POISON_CLOUD) continue;
        clouds.push_back(actions[i].data);
        // Right after a row-0 activation.
        ASSERT_GT(i, 0u);
        // The assertion above keeps i - 1 from wrapping around at the start of the list.
        EXPECT_EQ(actions[i - 1], row(0));
    }
    EXPECT_EQ(clouds, (std::vector<int64_t>{2, 4, 8, 16}));
    // The tenth row-0 activation is the first with a cloud.
    int rows_zero_before_cloud = 0;
    // Stops at the first cloud, and the activation just before that cloud is counted, so 10 means
    // that turn 10 has the first cloud and turns 1 to 9 have none.
    for (const Action& a : actions) {
        if (a.type == Action::APPLY_POISON_CLOUD) break;
        if (a == row(0)) ++rows_zero_before_cloud;
    }
    EXPECT_EQ(rows_zero_before_cloud, 10);
}

}  // namespace
}  // namespace game
