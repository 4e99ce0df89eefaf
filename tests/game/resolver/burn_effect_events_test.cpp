// Burn tiles and the effect-driven events: thrown buffs, raised and stolen
// stacks, copied effects, and effects or poison triggered out of turn.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/data/events/attack_deal_damage_info.h"
#include "game/data/events/burn_tile_action_info.h"
#include "game/data/events/change_stack_info.h"
#include "game/resolver/event_resolver.h"
#include "resolution_helpers.h"

namespace game {
namespace {

using fixtures::give;
using fixtures::only;
using fixtures::plain;
using fixtures::types_of;
using A = Action;

using fixtures::L;
using fixtures::R;
using fixtures::stack;
// Builds the data a BURN_TILE action is expected to carry. Here x runs across both sides: 0 to 2
// are the left side's columns and 3 to 5 the right side's, so tile(4, 2, 2) means the right side's
// cell {1, 2} with an amount of 2. A negative amount stands for burn taken off the tile.
int64_t tile(int x, int y, int amount) {
    return BurnTileActionInfo(GridPos{x, y}, amount).get_serialized();
}

// Adds nothing to the shared fixture except a suite name for these tests.
class BurnEffectEvents : public fixtures::ResolverTest {};

// A burn of 5 meets 2 cleanse. The cleanse is used up first and only the remaining 3 reach the
// tile, while a second hero listens for the debuff to show what is reported and when.
TEST_F(BurnEffectEvents, CleanseAbsorbsABurnBeforeItIsAnnounced) {
    fixtures::HeroRecipe watcher;
    watcher.trigger = EffectTrigger::ON_DEBUFF_GAINED;
    int64_t heard = 0;
    // Starts at -1 because the expected reading is 0; a watcher that never ran would otherwise
    // look like a pass.
    int cleanse_seen = -1;
    // The script runs in the middle of the resolution, so it reads hero 0's cleanse as it stands
    // when the debuff is reported, not as it ends up.
    watcher.actions = {fixtures::scripted([&](int, int, int, int64_t amount) {
        heard = amount;
        cleanse_seen = chars[0]->get_stack_amount(BuffStack::CLEANSE);
        return std::vector<Event>{};
    })};
    chars = {plain(9, 1, {0, 0}, L), fixtures::hero(watcher, {1, 0}, L)};
    give(*chars[0], BuffStack::CLEANSE, 2);
    auto actions = run({Event(Event::BURN_TILE, 5, -1, 1, 0)});
    // The action shows the burn left after cleansing, 5 - 2 = 3, and the stored tile below agrees
    // with it.
    EXPECT_EQ(only(actions, A::BURN_TILE), (std::vector<Action>{A(A::BURN_TILE, tile(0, 0, 3), 1, 0)}));
    EXPECT_EQ(only(actions, A::CHANGE_STACK),
              (std::vector<Action>{A(A::CHANGE_STACK, stack(BuffStack::CLEANSE, -2), 0, 0)}));
    EXPECT_EQ(inside(*resolver).world_state().burn_tiles.get_tile({0, 0}, L)->amount, 3);
    // The watcher is told the full 5, not the 3 that landed, and by then the cleanse is already
    // spent.
    EXPECT_EQ(heard, 5);
    EXPECT_EQ(cleanse_seen, 0);
}

TEST_F(BurnEffectEvents, RightSideTilesAreStoredThreeColumnsOn) {
    chars = {plain(9, 1, {1, 2}, R)};
    auto actions = run({Event(Event::BURN_TILE, 2, -1, -1, 0)});
    // Column 1 on the right side is announced as 3 + 1 = 4; the row stays as it is. The burn has
    // no source hero, hence the subject -1.
    EXPECT_EQ(actions, (std::vector<Action>{A(A::BURN_TILE, tile(4, 2, 2), -1, 0)}));
    // The lookup takes the cell in its own side's columns plus the side, so the shift by three
    // must not be applied here.
    EXPECT_EQ(inside(*resolver).world_state().burn_tiles.get_tile({1, 2}, R)->amount, 2);
}

// Initial events run from the last to the first, so both burns are in place before the increment
// listed ahead of them. The raise then goes through the tiles by row: {1, 0} comes before {0, 2},
// although {0, 2} was set alight first.
TEST_F(BurnEffectEvents, IncrementBurnRaisesBurningEnemyTilesRowByRow) {
    chars = {plain(9, 1, {0, 0}, L), plain(9, 1, {0, 2}, R), plain(9, 1, {1, 0}, R), plain(9, 1, {2, 1}, R)};
    // Tiles created (0, 2) first, then (1, 0); the third burns nothing.
    auto actions = run({Event(Event::INCREMENT_BURN, 2, 0), Event(Event::BURN_TILE, 1, -1, 0, 2),
                        Event(Event::BURN_TILE, 1, -1, 0, 1)});
    // Skips the two actions of the burns themselves. What follows announces the amount added, 2,
    // and not the new total.
    EXPECT_EQ(std::vector<Action>(actions.begin() + 2, actions.end()),
              (std::vector<Action>{A(A::BURN_TILE, tile(4, 0, 2), 0, -1), A(A::BURN_TILE, tile(3, 2, 2), 0, -1)}));
    // 1 from the burn and 2 from the increment. The enemy at {2, 1} stands on no burning tile, and
    // the increment must not create one there.
    EXPECT_EQ(inside(*resolver).world_state().burn_tiles.get_tile({1, 0}, R)->amount, 3);
    EXPECT_EQ(inside(*resolver).world_state().burn_tiles.get_tile({2, 1}, R), nullptr);
}

// The only burning tile lies under the hero asking for the increment. It stays at 3, and a
// prevented action naming that hero is announced instead.
TEST_F(BurnEffectEvents, IncrementBurnWithoutBurningEnemyTileIsPrevented) {
    chars = {plain(9, 1, {0, 0}, L), plain(9, 1, {0, 0}, R)};
    // Own tiles do not count.
    auto actions = run({Event(Event::INCREMENT_BURN, 2, 0), Event(Event::BURN_TILE, 3, -1, 1, 0)});
    EXPECT_EQ(types_of(actions), (std::vector<A::ActionType>{A::BURN_TILE, A::ACTION_PREVENTED}));
    EXPECT_EQ(actions[1].subject, 0);
    EXPECT_EQ(inside(*resolver).world_state().burn_tiles.get_tile({0, 0}, L)->amount, 3);
}

// The tile is laid with 4, then loses 2 as it triggers, yet the damage is the full 4 it held
// before that loss: 9 - 4 = 5 health. The burn's data must match in type and range flag too, since
// actions are compared by their serialized form.
TEST_F(BurnEffectEvents, BurnTileAndTriggerBurnsAtOnce) {
    chars = {plain(9, 1, {0, 0}, L), plain(9, 1, {0, 0}, R)};
    auto actions = run({Event(Event::BURN_TILE_AND_TRIGGER, 4, -1, 0, 1)});
    AttackDealDamageInfo burn(4);
    burn.damage_type = AttackDealDamageInfo::BURN;
    burn.is_ranged = true;
    EXPECT_EQ(actions, (std::vector<Action>{A(A::BURN_TILE, tile(3, 0, 4), 0, 1), A(A::BURN_TILE, tile(3, 0, -2), 1, 1),
                                            A(A::DEAL_DAMAGE, burn.get_serialized(), 1, 1)}));
    EXPECT_EQ(chars[1]->get_health(), 5);
}

TEST_F(BurnEffectEvents, ThrowableBuffsNeedABattleAndALivingEnemy) {
    struct Case {
        const char* what;
        bool in_battle;
        bool enemy_dead;
        bool thrown;
    };
    // Each refused case lacks one condition only: the shop phase has a living enemy, and the fight
    // without a living enemy is in battle. A failure therefore points at the condition that was
    // ignored.
    for (const Case& c : {Case{"shop phase", false, false, false}, Case{"no living enemy", true, true, false},
                          Case{"battle", true, false, true}}) {
        // The heroes are made anew for each case, so stacks, poison and death marks do not carry
        // over to the next.
        chars = {plain(9, 1, {0, 0}, L), plain(9, 1, {0, 0}, R)};
        chars[0]->is_in_battle = c.in_battle;
        chars[1]->is_marked_dead = c.enemy_dead;
        give(*chars[0], BuffStack::POISONING, 5);
        auto actions = run({Event(Event::USE_THROWABLE_BUFFS, 0, -1, 0)});
        if (!c.thrown) {
            EXPECT_TRUE(actions.empty()) << c.what;
            continue;
        }
        // Thrown stacks are ranged (at most 2 poisoning) and name the thrower as their source.
        EXPECT_EQ(actions, (std::vector<Action>{A(A::CHANGE_STACK, stack(BuffStack::POISONING, -2), 0, 0),
                                                A(A::CHANGE_STACK, stack(BuffStack::POISON, 2), 0, 1)}))
            << c.what;
    }
}

// Three draws among the living enemies in list order, for poison, freeze and burn in that order;
// the burn is thrown first, the poison last.
TEST_F(BurnEffectEvents, ThrowableBuffsDrawPoisonThenFreezeThenBurnTargets) {
    // Several seeds vary which enemies are drawn, including whether two throws share a target.
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        chars = {plain(9, 1, {0, 0}, L), plain(9, 1, {0, 0}, R), plain(9, 1, {0, 1}, R), plain(9, 1, {0, 2}, R)};
        give(*chars[0], BuffStack::POISONING, 1);
        give(*chars[0], BuffStack::FREEZING, 1);
        give(*chars[0], BuffStack::BURNING, 1);
        // Predicts the targets with a second generator on the same seed. It has to be a separate
        // object, because drawing from the resolver's own would advance its sequence. These three
        // draws must keep the order poison, freeze, burn, or the prediction no longer fits.
        engine::Random mirror(seed);
        // The draw is an index among three living enemies; adding 1 skips the thrower at index 0
        // of the list.
        const int poisoned = 1 + static_cast<int>(mirror.randi_range(0, 2));
        const int frozen = 1 + static_cast<int>(mirror.randi_range(0, 2));
        const int burned = 1 + static_cast<int>(mirror.randi_range(0, 2));
        engine::Random draws(seed);
        EventResolver thrower(draws);
        auto actions = thrower.resolve({Event(Event::USE_THROWABLE_BUFFS, 0, -1, 0)}, chars);
        // Enemy n stands in row n - 1 of the right side's first column, so a burn drawn for hero 3
        // is expected at tile(3, 2, 1). Each throw first takes the stack from the thrower and then
        // applies its result to the target.
        EXPECT_EQ(actions, (std::vector<Action>{
                               A(A::CHANGE_STACK, stack(BuffStack::BURNING, -1), 0, 0),
                               A(A::BURN_TILE, tile(3, burned - 1, 1), 0, burned),
                               A(A::CHANGE_STACK, stack(BuffStack::FREEZING, -1), 0, 0),
                               A(A::CHANGE_STACK, stack(BuffStack::FREEZE, 1), 0, frozen),
                               A(A::CHANGE_STACK, stack(BuffStack::POISONING, -1), 0, 0),
                               A(A::CHANGE_STACK, stack(BuffStack::POISON, 1), 0, poisoned),
                           }))
            << "seed " << seed;
    }
}

// Each good stack the hero already has grows by 2, so thorns go from 3 to 5. Poison is passed
// over, and thorns, given after armor, are announced before it.
TEST_F(BurnEffectEvents, IncreaseBuffsRaisesGoodStacksLastFirst) {
    chars = {plain(9, 1, {0, 0}, L), plain(9, 1, {1, 0}, L)};
    give(*chars[1], BuffStack::ARMOR, 1);
    give(*chars[1], BuffStack::POISON, 2);
    give(*chars[1], BuffStack::THORNS, 3);
    auto actions = run({Event(Event::INCREASE_BUFFS, 2, -1, 0, 1)});
    EXPECT_EQ(actions, (std::vector<Action>{A(A::CHANGE_STACK, stack(BuffStack::THORNS, 2), 0, 1),
                                            A(A::CHANGE_STACK, stack(BuffStack::ARMOR, 2), 0, 1)}));
    EXPECT_EQ(chars[1]->get_stack_amount(BuffStack::POISON), 2);
    EXPECT_EQ(chars[1]->get_stack_amount(BuffStack::THORNS), 5);
}

// The amount limits each kind of stack separately and is not shared between them: of 5 thorns 3
// are taken, and of 2 armor both, 5 stacks in all with an amount of 3. For each kind the thief's
// gain comes before the victim's loss, and both name the victim as subject. Poison stays where it
// is.
TEST_F(BurnEffectEvents, StealStacksTakesGoodStacksUpToTheAmount) {
    chars = {plain(9, 1, {0, 0}, L), plain(9, 1, {0, 0}, R)};
    give(*chars[1], BuffStack::ARMOR, 2);
    give(*chars[1], BuffStack::THORNS, 5);
    give(*chars[1], BuffStack::POISON, 4);
    auto actions = run({Event(Event::STEAL_STACKS, 3, -1, 0, 1)});
    EXPECT_EQ(actions, (std::vector<Action>{
                           A(A::CHANGE_STACK, stack(BuffStack::THORNS, 3), 1, 0),
                           A(A::CHANGE_STACK, stack(BuffStack::THORNS, -3), 1, 1),
                           A(A::CHANGE_STACK, stack(BuffStack::ARMOR, 2), 1, 0),
                           A(A::CHANGE_STACK, stack(BuffStack::ARMOR, -2), 1, 1),
                       }));
    EXPECT_EQ(chars[0]->get_stack_amount(BuffStack::THORNS), 3);
    EXPECT_EQ(chars[0]->get_stack_amount(BuffStack::ARMOR), 2);
    EXPECT_EQ(chars[1]->get_stack_amount(BuffStack::THORNS), 2);
    EXPECT_EQ(chars[1]->get_stack_amount(BuffStack::ARMOR), 0);
    EXPECT_EQ(chars[1]->get_stack_amount(BuffStack::POISON), 4);
}

TEST_F(BurnEffectEvents, CopyEffectTakesWhatTheModelCopied) {
    fixtures::HeroRecipe original;
    original.type = CharacterData::WIZARD;
    original.charges = 2;
    original.trigger = EffectTrigger::ON_START_OF_BATTLE;
    chars = {plain(9, 1, {0, 0}, L), plain(9, 1, {1, 0}, L), fixtures::hero(original, {2, 0}, L)};
    inside(*resolver).setup().game_round = 4;
    // The last event runs first: hero 1 copies hero 2, then hero 0 copies hero 1. In the other
    // order hero 0 would find no copy on hero 1 to take over.
    auto actions = run({Event(Event::COPY_EFFECT, 0, -1, 0, 1), Event(Event::COPY_EFFECT, 0, -1, 1, 2)});
    EXPECT_EQ(actions, (std::vector<Action>{A(A::COPY_EFFECT, 0, 1, 2), A(A::COPY_EFFECT, 0, 0, 1)}));
    ASSERT_TRUE(chars[0]->effect_copy);
    EXPECT_EQ(chars[0]->effect_copy->type, CharacterData::WIZARD);
    // Hero 0 copied hero 1 but holds hero 2's data, so a copy of a copy leads to the original. The
    // round set above is recorded with it, and the charges come along.
    EXPECT_EQ(chars[0]->effect_copy->data, chars[2]->data);
    EXPECT_EQ(chars[0]->effect_copy->game_round, 4);
    EXPECT_EQ(chars[0]->get_charges(), 2);

    // A source of -1 means there is nothing to copy, and it removes the copy the hero had.
    run({Event(Event::COPY_EFFECT, 0, -1, 0, -1)});
    EXPECT_FALSE(chars[0]->effect_copy);
}

TEST_F(BurnEffectEvents, CopyMadeDuringTheResolutionAnswersInIt) {
    // Hero 0 waits for nothing of its own; once it copies hero 1 it answers what hero 1 answers.
    fixtures::HeroRecipe model;
    model.trigger = EffectTrigger::ON_ARMOR_GAINED;
    auto copied_action = fixtures::tooltip_action();
    model.actions = {copied_action};
    chars = {plain(9, 1, {0, 0}, L), fixtures::hero(model, {1, 0}, L)};
    inside(*resolver).setup().game_round = 4;
    // The last initial event runs first: the copy, then the notification to hero 0.
    run({Event(Event::ARMOR_GAINED, 1, 0, -1, 0), Event(Event::COPY_EFFECT, 0, -1, 0, 1)});
    // The armor notification is addressed to hero 0, which has no such trigger of its own, so the
    // run comes from the fresh copy. Were listeners settled before the resolution began, the count
    // would stay 0.
    EXPECT_EQ(copied_action->runs, 1);
}

// The stack drops from 3 to 2 first, but the damage still uses the 3 held before the drop: 9 - 3 =
// 6 health.
TEST_F(BurnEffectEvents, TriggerStackTicksPoisonOnce) {
    chars = {plain(9, 1, {0, 0}, L), plain(9, 1, {0, 0}, R)};
    give(*chars[1], BuffStack::POISON, 3);
    auto actions = run({Event(Event::TRIGGER_STACK, 0, -1, 0, 1)});
    ASSERT_EQ(types_of(actions), (std::vector<A::ActionType>{A::CHANGE_STACK, A::DEAL_DAMAGE}));
    EXPECT_EQ(actions[0], A(A::CHANGE_STACK, stack(BuffStack::POISON, -1), 1, 1));
    EXPECT_EQ(AttackDealDamageInfo::deserialize(actions[1].data).amount, 3);
    EXPECT_EQ(chars[1]->get_health(), 6);
    EXPECT_EQ(chars[1]->get_stack_amount(BuffStack::POISON), 2);
}

TEST_F(BurnEffectEvents, TriggeredEffectRunsWithoutSpendingACharge) {
    fixtures::HeroRecipe runner;
    runner.trigger = EffectTrigger::ON_START_OF_BATTLE;
    runner.charges = 1;
    runner.actions = {fixtures::tooltip_action()};
    chars = {plain(9, 1, {0, 0}, L), fixtures::hero(runner, {1, 0}, L)};
    // Starting from 0 charges shows both halves of the rule: the effect runs with nothing left to
    // spend, and the count is still 0 afterwards. No start of battle is raised either, so the
    // event bypasses the hero's own trigger.
    chars[1]->set_charges(0, Character::FORCE_BATTLE);
    auto actions = run({Event(Event::TRIGGER_EFFECT, 0, 0, -1, 1)});
    EXPECT_EQ(actions, (std::vector<Action>{A(A::SHOW_TOOLTIP, 0, 1)}));
    EXPECT_EQ(chars[1]->get_charges(), 0);
}

}  // namespace
}  // namespace game
