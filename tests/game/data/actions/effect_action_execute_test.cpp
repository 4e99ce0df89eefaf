/*
 * Runs execute of the action kinds on a small board and compares the returned events, including
 * their order. That list is used as a stack: the last event is handled first, so targets appear in
 * reverse. An event carries its details packed in one integer, which the tests build with the same
 * info classes. Besides the events, the tests follow the draws from the board's seeded random
 * source, counters in its environment and the world state passed along with the context.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "action_board.h"
#include "game/data/actions/character_effect_action_attack.h"
#include "game/data/actions/character_effect_action_burn_tile.h"
#include "game/data/actions/character_effect_action_burn_tile_and_trigger.h"
#include "game/data/actions/character_effect_action_change_stack.h"
#include "game/data/actions/character_effect_action_change_stats.h"
#include "game/data/actions/character_effect_action_coin_gain.h"
#include "game/data/actions/character_effect_action_copy_effect.h"
#include "game/data/actions/character_effect_action_deal_damage.h"
#include "game/data/actions/character_effect_action_gain_income.h"
#include "game/data/actions/character_effect_action_gain_more_rewards.h"
#include "game/data/actions/character_effect_action_gain_reroll.h"
#include "game/data/actions/character_effect_action_gain_slot.h"
#include "game/data/actions/character_effect_action_increase_buffs.h"
#include "game/data/actions/character_effect_action_increase_charges.h"
#include "game/data/actions/character_effect_action_increase_experience.h"
#include "game/data/actions/character_effect_action_increment_burn.h"
#include "game/data/actions/character_effect_action_kill_and_absorb.h"
#include "game/data/actions/character_effect_action_replace_debuff_with_stats.h"
#include "game/data/actions/character_effect_action_reroll_one.h"
#include "game/data/actions/character_effect_action_reroll_shop.h"
#include "game/data/actions/character_effect_action_satyr.h"
#include "game/data/actions/character_effect_action_steal_stacks.h"
#include "game/data/actions/character_effect_action_trigger_burn.h"
#include "game/data/actions/character_effect_action_trigger_effect.h"
#include "game/data/actions/character_effect_action_trigger_stack.h"
#include "game/data/actions/character_effect_action_use_throwable_buffs.h"
#include "game/data/events/attack_deal_damage_info.h"
#include "game/data/events/change_charges_info.h"
#include "game/data/events/change_stack_info.h"
#include "game/data/events/change_stats_info.h"
#include "game/data/events/delayed_damage_info.h"
#include "game/data/events/trigger_effect_info.h"
#include "game/data/events/world_state.h"

namespace game {
namespace {

using F = CharacterFilter;
using AT = CharacterEffectAction::AmountType;
using E = Event;
using namespace test;

// Builds an action, lets the caller set fields while it is still mutable, and returns it as
// constant. C has to be named in the call because it cannot be deduced from a lambda; naming it
// also fixes the type of auto& in the lambdas.
template <typename C>
std::shared_ptr<const CharacterEffectAction> make(std::function<void(C&)> set = {}) {
    auto action = std::make_shared<C>();
    // Calling an empty std::function throws, so an action with default fields skips the call.
    if (set) set(*action);
    return action;
}

// An event of a per-target kind run by L0: (data; none, L0, target).
Event to(E::EventType type, int64_t data, int target) {
    return Event(type, data, -1, L0, target);
}
// Here L0 stands in the first hero slot, whereas to() puts it in the second. An expectation with
// the right heroes in the wrong slots fails.
Event prevented() {
    return Event(E::ACTION_PREVENTED, 0, L0);
}

std::shared_ptr<const F> enemies() {
    return filter(F::ENEMIES);
}
std::shared_ptr<const F> allies() {
    return filter(F::ALLIES);
}

// One row of the table: the action, the arguments of execute and the events expected from L0. An
// empty list means no event at all, which is not the same as a single prevented event.
struct Case {
    std::string name;
    std::shared_ptr<const CharacterEffectAction> action;
    // For subject and target, -1 means no hero. Most kinds ignore both, while trigger effect and
    // delayed damage hand them on in their event.
    int subject;
    int target;
    // The trigger amount: TRIGGER_AMOUNT computes with it, and trigger effect passes it on by
    // default.
    int64_t amount;
    std::vector<Event> expected;
};

// Per-target kinds whose filter is left unset find no targets, and most of them answer with a
// prevented event; trigger burn gives nothing. Kinds that act for the player, such as coin gain or
// reroll, need no filter.
std::vector<Case> cases() {
    // Health 2 is set by the case, attack 1 is the default modifier, and the mode is packed in
    // with them.
    const int64_t stats_21_perma = ChangeStatsInfo(2, 1, Character::FORCE_PERMA).get_serialized();
    ChangeStackInfo armour(BuffStack::ARMOR, 2);
    armour.stats_mode = Character::FORCE_BATTLE;
    // Holds the filter itself, the amount 3 and selector 0, not a list of targets.
    const int64_t delayed_3 = DelayedDamageInfo(enemies()->get_serialized(), 3, 0).get_serialized();
    // The same record with the largest amount its field can take, expected when the modifier asks
    // for 300.
    const int64_t delayed_255 = DelayedDamageInfo(enemies()->get_serialized(), 255, 0).get_serialized();
    // The event is compared by its packed integer, so ranged and true damage have to be set here
    // too; leaving one out would change the number.
    AttackDealDamageInfo kill(6);
    kill.is_ranged = true;
    kill.damage_type = AttackDealDamageInfo::TRUE_DAMAGE;
    return {
        {"attack each enemy, the first in board order handled first",
         make<CharacterEffectActionAttack>([](auto& a) { a.filter = enemies(); }),
         -1,
         -1,
         0,
         {to(E::ATTACK, 0, R1), to(E::ATTACK, 0, R0)}},
        {"attack without a filter", make<CharacterEffectActionAttack>(), -1, -1, 0, {prevented()}},
        {"change stats of every ally",
         make<CharacterEffectActionChangeStats>([](auto& a) {
             // Three allies give three events. Read from the end, L0 is handled first, then L2,
             // then L1.
             a.filter = allies();
             a.health_modifier = 2;
             a.stats_mode = Character::FORCE_PERMA;
         }),
         -1,
         -1,
         0,
         {to(E::CHANGE_STATS, stats_21_perma, L1), to(E::CHANGE_STATS, stats_21_perma, L2),
          to(E::CHANGE_STATS, stats_21_perma, L0)}},
        {"change stats without targets", make<CharacterEffectActionChangeStats>(), -1, -1, 0, {prevented()}},
        {"change stack of every enemy",
         make<CharacterEffectActionChangeStack>([](auto& a) {
             a.filter = enemies();
             a.buff_type = BuffStack::ARMOR;
             a.amount_modifier = 2;
             // The mode is part of the packed data, so it has to match the one set in armour
             // above.
             a.stats_mode = Character::FORCE_BATTLE;
         }),
         -1,
         -1,
         0,
         {to(E::CHANGE_STACK, armour.get_serialized(), R1), to(E::CHANGE_STACK, armour.get_serialized(), R0)}},
        {"coin gain of 0 still gains",
         make<CharacterEffectActionCoinGain>([](auto& a) { a.amount_modifier = 0; }),
         -1,
         -1,
         0,
         {Event(E::COIN_GAIN, 0, L0)}},
        {"coin gain of the trigger amount",
         make<CharacterEffectActionCoinGain>([](auto& a) { a.amount_type = AT::TRIGGER_AMOUNT; }),
         -1,
         -1,
         3,
         {Event(E::COIN_GAIN, 3, L0)}},
        {"coin gain by the allies counted",
         make<CharacterEffectActionCoinGain>([](auto& a) {
             // The count filter is separate from the target filter: it matches three allies, L0
             // included, and 3 times the default modifier of 1 gives 3 coins.
             a.amount_type = AT::FILTER_COUNT;
             a.count_filter = allies();
         }),
         -1,
         -1,
         0,
         {Event(E::COIN_GAIN, 3, L0)}},
        {"experience for every ally",
         make<CharacterEffectActionIncreaseExperience>([](auto& a) {
             a.filter = allies();
             // The row passes a trigger amount of 2, and each ally receives these 2 in full; they
             // are not shared out.
             a.amount_type = AT::TRIGGER_AMOUNT;
         }),
         -1,
         -1,
         2,
         {to(E::INCREASE_EXPERIENCE, 2, L1), to(E::INCREASE_EXPERIENCE, 2, L2), to(E::INCREASE_EXPERIENCE, 2, L0)}},
        {"gain slot", make<CharacterEffectActionGainSlot>(), -1, -1, 0, {Event(E::GAIN_SLOT, 1, L0)}},
        {"gain reroll",
         make<CharacterEffectActionGainReroll>([](auto& a) { a.amount_modifier = 2; }),
         -1,
         -1,
         0,
         {Event(E::GAIN_REROLL, 2, L0)}},
        {"gain income",
         make<CharacterEffectActionGainIncome>([](auto& a) { a.amount_modifier = 3; }),
         -1,
         -1,
         0,
         {Event(E::GAIN_INCOME, 3, L0)}},
        {"reroll one", make<CharacterEffectActionRerollOne>(), -1, -1, 0, {Event(E::REROLL_ONE)}},
        {"reroll shop", make<CharacterEffectActionRerollShop>(), -1, -1, 0, {Event(E::REROLL_SHOP)}},
        {"throwable buffs",
         make<CharacterEffectActionUseThrowableBuffs>(),
         -1,
         -1,
         0,
         {Event(E::USE_THROWABLE_BUFFS, 0, -1, L0)}},
        {"increase buffs of every enemy",
         make<CharacterEffectActionIncreaseBuffs>([](auto& a) { a.filter = enemies(); }),
         -1,
         -1,
         0,
         {to(E::INCREASE_BUFFS, 1, R1), to(E::INCREASE_BUFFS, 1, R0)}},
        {"increase buffs without targets", make<CharacterEffectActionIncreaseBuffs>(), -1, -1, 0, {prevented()}},
        {"copy the effect of the enemy opposite",
         make<CharacterEffectActionCopyEffect>([](auto& a) { a.filter = filter(F::ENEMIES, F::SELF); }),
         -1,
         -1,
         0,
         {to(E::COPY_EFFECT, 0, R0)}},
        {"copy effect without a target clears the copy",
         make<CharacterEffectActionCopyEffect>(),
         -1,
         -1,
         0,
         {Event(E::COPY_EFFECT, 0, -1, L0), prevented()}},
        {"steal stacks of every enemy",
         make<CharacterEffectActionStealStacks>([](auto& a) {
             // The 2 is the amount per target, so both enemies appear with 2.
             a.filter = enemies();
             a.amount_modifier = 2;
         }),
         -1,
         -1,
         0,
         {to(E::STEAL_STACKS, 2, R1), to(E::STEAL_STACKS, 2, R0)}},
        {"trigger effect carrying the trigger amount",
         make<CharacterEffectActionTriggerEffect>(),
         R0,
         R1,
         9,
         {Event(E::TRIGGER_EFFECT, 9, L0, R0, R1)}},
        {"trigger effect carrying a blank trigger record",
         make<CharacterEffectActionTriggerEffect>([](auto& a) { a.amount_is_info = false; }),
         R0,
         R1,
         9,
         {Event(E::TRIGGER_EFFECT, TriggerEffectInfo::DEFAULT_SERIALIZED, L0, R0, R1)}},
        {"burn tiles under every enemy",
         make<CharacterEffectActionBurnTile>([](auto& a) {
             // The amount is the event's plain data here, without an info class to pack it.
             a.filter = enemies();
             a.amount_modifier = 3;
         }),
         -1,
         -1,
         0,
         {to(E::BURN_TILE, 3, R1), to(E::BURN_TILE, 3, R0)}},
        {"burn and trigger tiles under every enemy",
         make<CharacterEffectActionBurnTileAndTrigger>([](auto& a) {
             a.filter = enemies();
             a.amount_modifier = 3;
         }),
         -1,
         -1,
         0,
         {to(E::BURN_TILE_AND_TRIGGER, 3, R1), to(E::BURN_TILE_AND_TRIGGER, 3, R0)}},
        {"burn tile without targets", make<CharacterEffectActionBurnTile>(), -1, -1, 0, {prevented()}},
        {"increment burn",
         make<CharacterEffectActionIncrementBurn>([](auto& a) { a.amount_modifier = 2; }),
         -1,
         -1,
         0,
         {Event(E::INCREMENT_BURN, 2, L0)}},
        {"trigger burn of every enemy",
         make<CharacterEffectActionTriggerBurn>([](auto& a) { a.filter = enemies(); }),
         -1,
         -1,
         0,
         {Event(E::CHECK_FOR_BURN, 0, R1), Event(E::CHECK_FOR_BURN, 0, R0)}},
        {"trigger burn without targets does nothing", make<CharacterEffectActionTriggerBurn>(), -1, -1, 0, {}},
        {"replace debuff with stats never acts", make<CharacterEffectActionReplaceDebuffWithStats>(), -1, -1, 0, {}},
        {"satyr acts in the resolver only", make<CharacterEffectActionSatyr>(), -1, -1, 0, {}},
        {"deal damage later to the enemies",
         make<CharacterEffectActionDealDamage>([](auto& a) {
             // One event covers all enemies because the filter travels inside it. R0 and R1 are
             // only the subject and target of this call, handed on unchanged.
             a.filter = enemies();
             a.damage_modifier = 3;
         }),
         R0,
         R1,
         0,
         {Event(E::DELAYED_DEAL_DAMAGE, delayed_3, L0, R0, R1)}},
        {"deal damage later to the weakest enemy: the selector travels with the filter",
         make<CharacterEffectActionDealDamage>([](auto& a) {
             a.filter = enemies();
             // The selector is packed beside the filter instead of being applied here, so the
             // event names no chosen enemy.
             a.filter_selector = CharacterEffectAction::LOWEST_HEALTH;
             a.damage_modifier = 3;
         }),
         -1,
         -1,
         0,
         {Event(
             E::DELAYED_DEAL_DAMAGE,
             DelayedDamageInfo(enemies()->get_serialized(), 3, CharacterEffectAction::LOWEST_HEALTH).get_serialized(),
             L0)}},
        {"deal damage of 0 is prevented",
         make<CharacterEffectActionDealDamage>([](auto& a) {
             a.filter = enemies();
             // An amount of 0 gives a prevented event here, whereas a coin gain of 0 still gives
             // its own event.
             a.damage_modifier = 0;
         }),
         R0,
         R1,
         0,
         {prevented()}},
        {"deal damage without targets is prevented",
         make<CharacterEffectActionDealDamage>([](auto& a) { a.damage_modifier = 3; }),
         R0,
         R1,
         0,
         {prevented()}},
        {"deal damage beyond its field is limited to 255",
         make<CharacterEffectActionDealDamage>([](auto& a) {
             a.filter = enemies();
             // 300 does not fit the amount field, so it is limited to 255 rather than spilling
             // into the neighbouring bits.
             a.damage_modifier = 300;
         }),
         R0,
         R1,
         0,
         {Event(E::DELAYED_DEAL_DAMAGE, delayed_255, L0, R0, R1)}},
        {"kill the first enemy and absorb half of it",
         make<CharacterEffectActionKillAndAbsorb>([](auto& a) {
             // Both enemies match, but only R0 is taken. The stat gain is listed before the
             // damage, so on the stack the damage is handled first and the gain of 3 health and 1
             // attack after it. That gain is already fixed in its event and does not depend on
             // what the damage leaves.
             a.filter = enemies();
             a.multiplier = 0.5;
         }),
         -1,
         -1,
         0,
         {Event(E::CHANGE_STATS, ChangeStatsInfo(3, 1, Character::AUTO).get_serialized(), -1, L0, L0),
          Event(E::DEAL_DAMAGE, kill.get_serialized(), -1, L0, R0)}},
        {"kill and absorb without a victim", make<CharacterEffectActionKillAndAbsorb>(), -1, -1, 0, {prevented()}},
    };
}

TEST(EffectActionExecute, EveryKindGivesItsEventsInStackOrder) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        // A new board for each row keeps changed heroes and used random draws away from the next
        // row.
        ActionBoard board;
        EXPECT_EQ(c.action->execute(board.context(), board.chars, L0, c.subject, c.target, c.amount), c.expected);
    }
}

TEST(EffectActionExecute, ZeroChangesArePreventedInPlace) {
    ActionBoard board;
    // Health and attack are both full, so neither part of the gain has room. With room left in one
    // of them the change would not be zero.
    board.at(L2).set_health(999);
    board.at(L2).set_attack(999);
    auto stats = make<CharacterEffectActionChangeStats>([](auto& a) { a.filter = allies(); });
    // Both modifiers are left at 1, and so is the mode at its default.
    const int64_t one_one = ChangeStatsInfo(1, 1).get_serialized();
    // The prevented event takes the place L2 would have had between L1 and L0. The list keeps its
    // length, and the other allies gain as usual.
    EXPECT_EQ(stats->execute(board.context(), board.chars, L0),
              (std::vector<Event>{to(E::CHANGE_STATS, one_one, L1), prevented(), to(E::CHANGE_STATS, one_one, L0)}));

    // Stacks have the same ceiling: at 999 the 2 poison shrink to 0. R0 is the only target, so the
    // prevented event stands alone.
    board.at(R0).change_stack(BuffStack::POISON, 999);
    auto poison = make<CharacterEffectActionChangeStack>([](auto& a) {
        a.filter = filter(F::ENEMIES, F::SELF);
        a.buff_type = BuffStack::POISON;
        a.amount_modifier = 2;
    });
    EXPECT_EQ(poison->execute(board.context(), board.chars, L0), (std::vector<Event>{prevented()}));
}

TEST(EffectActionExecute, ChargesSkipHeroesWithoutALimit) {
    ActionBoard board;
    // Gives L1 a limit; the other two allies keep unlimited charges and are passed over without an
    // event.
    board.at(L1).set_charges(2);
    auto charges = make<CharacterEffectActionIncreaseCharges>([](auto& a) {
        a.filter = allies();
        a.stats_mode = Character::FORCE_BATTLE;
    });
    EXPECT_EQ(charges->execute(board.context(), board.chars, L0),
              (std::vector<Event>{
                  to(E::CHANGE_CHARGES, ChangeChargesInfo(1, Character::FORCE_BATTLE).get_serialized(), L1)}));
    // Its only target has unlimited charges: no event at all, not a prevented one.
    auto only_self = make<CharacterEffectActionIncreaseCharges>([](auto& a) { a.filter = filter(F::ALLIES, F::SELF); });
    EXPECT_TRUE(only_self->execute(board.context(), board.chars, L0).empty());
    // With no target at all the answer is a prevented event, so finding nobody and finding only
    // unlimited heroes can be told apart.
    EXPECT_EQ(make<CharacterEffectActionIncreaseCharges>()->execute(board.context(), board.chars, L0),
              (std::vector<Event>{prevented()}));
}

TEST(EffectActionExecute, TriggerStackChoosesAHolderOfTheStack) {
    ActionBoard board;
    auto trigger = make<CharacterEffectActionTriggerStack>([](auto& a) {
        a.filter = enemies();
        a.buff_type = BuffStack::POISON;
    });
    // Both enemies match the filter but neither holds poison, so nobody is left to choose.
    EXPECT_EQ(trigger->execute(board.context(), board.chars, L0), (std::vector<Event>{prevented()}));

    board.at(R1).change_stack(BuffStack::POISON, 2);
    // A new board has its random source back at the start of SEED, so the draws of the next call
    // can be counted exactly.
    ActionBoard fresh;
    fresh.at(R1).change_stack(BuffStack::POISON, 2);
    EXPECT_EQ(trigger->execute(fresh.context(), fresh.chars, L0),
              (std::vector<Event>{Event(E::TRIGGER_STACK, 0, -1, L0, R1)}));
    // Selecting all takes no draw; the choice among the one holder takes one.
    engine::Random reference(ActionBoard::SEED);
    // The range has one value, yet the call still advances the generator, just as the choice among
    // one holder does.
    reference.randi_range(0, 0);
    // Equal next values show that both generators have advanced by the same number of draws.
    EXPECT_EQ(fresh.random.next(), reference.next());

    // Two holders: one draw decides.
    ActionBoard two;
    two.at(R0).change_stack(BuffStack::POISON, 1);
    two.at(R1).change_stack(BuffStack::POISON, 2);
    engine::Random pick(ActionBoard::SEED);
    // The order R0, R1 is part of the expectation: the drawn number is an index into the holders,
    // so another order would name the other hero for the same seed.
    const int holders[] = {R0, R1};
    EXPECT_EQ(trigger->execute(two.context(), two.chars, L0),
              (std::vector<Event>{Event(E::TRIGGER_STACK, 0, -1, L0, holders[pick.randi_range(0, 1)])}));
}

// Rerolling the shop has no use for targets, but the random selection among the two enemies still
// takes its draw. Skipping it would shift the later results from the same source, so the draw is
// part of the behaviour.
TEST(EffectActionExecute, SelectorsDrawForKindsThatIgnoreTheSelection) {
    ActionBoard board;
    auto reroll = make<CharacterEffectActionRerollShop>([](auto& a) {
        a.filter = enemies();
        a.filter_selector = CharacterEffectAction::SELECT_RANDOM;
    });
    EXPECT_EQ(reroll->execute(board.context(), board.chars, L0), (std::vector<Event>{Event(E::REROLL_SHOP)}));
    engine::Random reference(ActionBoard::SEED);
    // Mirrors the choice between two enemies, indices 0 and 1.
    reference.randi_range(0, 1);
    EXPECT_EQ(board.random.next(), reference.next());
}

// This kind changes the environment directly and returns no event. Two calls add up to 2, so
// executing it again is not harmless.
TEST(EffectActionExecute, MoreRewardsActAtOnce) {
    ActionBoard board;
    auto more = make<CharacterEffectActionGainMoreRewards>();
    EXPECT_TRUE(more->execute(board.context(), board.chars, L0).empty());
    EXPECT_TRUE(more->execute(board.context(), board.chars, L0).empty());
    EXPECT_EQ(board.environment.more_rewards, 2);
}

TEST(EffectActionExecute, BadIndicesAreTakenAsAbsent) {
    ActionBoard board;
    auto trigger = make<CharacterEffectActionTriggerEffect>();
    // Without a valid acting hero there is nothing to run, so the result is empty and not even a
    // prevented event.
    EXPECT_TRUE(trigger->execute(board.context(), board.chars, 17).empty());
    // A bad subject or target only loses its place: 40 and 41 become -1, and the effect still
    // triggers with its amount of 5.
    EXPECT_EQ(trigger->execute(board.context(), board.chars, L0, 40, 41, 5),
              (std::vector<Event>{Event(E::TRIGGER_EFFECT, 5, L0, -1, -1)}));
    // The base record has no kind and never runs.
    CharacterEffectAction base;
    // The filter does find targets, so the empty result comes from the missing kind and not from a
    // missing target.
    base.filter = enemies();
    EXPECT_TRUE(base.execute(board.context(), board.chars, L0).empty());
}

TEST(EffectActionExecute, TheResolutionsWorldStateReachesTheFilters) {
    ActionBoard board;
    // The helper returns a constant filter, so it is copied before the freeze test is set on it.
    auto frozen_enemies = std::make_shared<F>(*filter(F::ENEMIES));
    frozen_enemies->freeze_state = F::STATE_WITH;
    auto attack = make<CharacterEffectActionAttack>([&](auto& a) { a.filter = frozen_enemies; });
    WorldState world;
    // The states are looked up by hero index, so there has to be one for each place on the board.
    world.freeze_states.resize(board.chars.size());
    world.freeze_states[R1].frozen = true;
    // The context holds plain pointers, so the world has to live at least as long as the call.
    // Only R1 is frozen, and R0 drops out.
    EXPECT_EQ(attack->execute(EffectActionContext{board.random, &board.environment, &world}, board.chars, L0),
              (std::vector<Event>{to(E::ATTACK, 0, R1)}));
    // Outside a resolution every hero passes the freeze test.
    EXPECT_EQ(attack->execute(board.context(), board.chars, L0),
              (std::vector<Event>{to(E::ATTACK, 0, R1), to(E::ATTACK, 0, R0)}));
}

}  // namespace
}  // namespace game
