// Stat, stack, charge and freeze events.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/data/events/burn_tile_action_info.h"
#include "game/data/events/change_charges_info.h"
#include "game/data/events/change_stack_info.h"
#include "game/data/events/change_stats_info.h"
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
using fixtures::stack_event;

// Fixture for the stack tests. Unlike a local variable, the list of amounts outlives one round of
// a loop, and fresh() is not overridden here, so looping tests that use a listener clear it
// themselves.
class StackEvents : public fixtures::ResolverTest {
protected:
    // A hero answering one trigger kind; it notes the amounts it was given.
    std::shared_ptr<Character> listener(EffectTrigger::Trigger kind, GridPos cell, bool left) {
        fixtures::HeroRecipe recipe;
        recipe.trigger = kind;
        // Returns no events, so a listener adds no follow-up of its own to the resolution being
        // checked.
        recipe.actions = {fixtures::scripted([this](int, int, int, int64_t amount) {
            heard.push_back(amount);
            return std::vector<Event>{};
        })};
        return fixtures::hero(recipe, cell, left);
    }

    std::vector<int64_t> heard;
};

// A loss is clipped so that 1 attack remains: 3 with a change of -5 applies -2. At 1 attack a loss
// applies 0 but still yields an action. The gained trigger fires for a real gain alone.
TEST_F(StackEvents, AttackNeverFallsBelowOne) {
    struct Case {
        int attack;
        int change;
        int applied;
        bool announced;
    };
    for (const Case& c : {Case{3, -5, -2, false}, Case{3, 2, 2, true}, Case{1, -1, 0, false}}) {
        fresh();
        heard.clear();
        chars = {plain(5, c.attack, {0, 0}, L), listener(EffectTrigger::ON_ATTACK_GAINED, {1, 0}, L)};
        auto actions = run({Event(Event::CHANGE_STATS, ChangeStatsInfo(0, c.change).get_serialized(), -1, 1, 0)});
        ASSERT_FALSE(actions.empty());
        // The action carries the applied change, not the requested one.
        EXPECT_EQ(actions[0], A(A::CHANGE_STATS, ChangeStatsInfo(0, c.applied).get_serialized(), 1, 0));
        EXPECT_EQ(chars[0]->get_attack(), c.attack + c.applied);
        EXPECT_EQ(heard, c.announced ? std::vector<int64_t>{c.applied} : std::vector<int64_t>{});
    }
}

// The permanent change is added to both values and not copied from one to the other. Health starts
// at 5 permanent and 7 in battle, so a change of 2 gives 7 and 9.
TEST_F(StackEvents, PermanentStatChangeMovesTheBattleValueToo) {
    chars = {plain(5, 2, {0, 0}, L)};
    fixtures::to_shop(*chars[0]);
    chars[0]->set_health(7, Character::FORCE_BATTLE);
    run({Event(Event::CHANGE_STATS, ChangeStatsInfo(2, 1, Character::FORCE_PERMA).get_serialized(), -1, 0, 0)});
    EXPECT_EQ(chars[0]->get_health(Character::FORCE_PERMA), 7);
    EXPECT_EQ(chars[0]->get_health(Character::FORCE_BATTLE), 9);
    EXPECT_EQ(chars[0]->get_attack(Character::FORCE_BATTLE), 3);
}

// Cleanse is used up one for one against an incoming bad stack. Poison 3 against cleanse 2 leaves
// 1 poison and no cleanse; poison 2 against cleanse 5 applies 0 and keeps 3 cleanse.
TEST_F(StackEvents, CleanseAbsorbsBadStacksAfterTheNotifications) {
    struct Case {
        int poison;
        int cleanse;
        int applied;
        int cleanse_after;
    };
    for (const Case& c : {Case{3, 2, 1, 0}, Case{2, 5, 0, 3}}) {
        fresh();
        heard.clear();
        chars = {plain(9, 1, {0, 0}, L), listener(EffectTrigger::ON_DEBUFF_GAINED, {1, 0}, L)};
        give(*chars[0], BuffStack::CLEANSE, c.cleanse);
        auto actions = run({stack_event(BuffStack::POISON, c.poison, 0, 0)});
        // The poison change comes first, even when its amount is 0, and the cleanse spent on it
        // follows.
        EXPECT_EQ(
            only(actions, A::CHANGE_STACK),
            (std::vector<Action>{A(A::CHANGE_STACK, stack(BuffStack::POISON, c.applied), 0, 0),
                                 A(A::CHANGE_STACK, stack(BuffStack::CLEANSE, -std::min(c.poison, c.cleanse)), 0, 0)}));
        EXPECT_EQ(chars[0]->get_stack_amount(BuffStack::POISON), c.applied);
        EXPECT_EQ(chars[0]->get_stack_amount(BuffStack::CLEANSE), c.cleanse_after);
        // The notification carries the whole request.
        EXPECT_EQ(heard, (std::vector<int64_t>{stack(BuffStack::POISON, c.poison)}));
    }
}

// Cleanse takes one unit per turn from the burning tile, then freeze, then poison, and repeats.
// With 3 cleanse against tile 4, freeze 1 and poison 2, each loses 1. With 9, all 7 units go and 2
// cleanse stay. The reductions are summed into one action per kind.
TEST_F(StackEvents, CleanseGainedCleansRoundRobinWithTheTile) {
    struct Case {
        const char* what;
        int cleanse;
        int poison_after;
        int freeze_after;
        int tile_after;
        std::vector<Action> reductions;  // after the cleanse's own change
        int cleanse_kept;
    };
    const std::vector<Case> cases = {
        {"one pass of three",
         3,
         1,
         0,
         3,
         {A(A::BURN_TILE, BurnTileActionInfo({0, 0}, -1).get_serialized(), 0, 0),
          A(A::CHANGE_STACK, stack(BuffStack::FREEZE, -1), 0, 0),
          A(A::CHANGE_STACK, stack(BuffStack::POISON, -1), 0, 0)},
         0},
        {"everything cleaned, the rest stays",
         9,
         0,
         0,
         0,
         {A(A::BURN_TILE, BurnTileActionInfo({0, 0}, -4).get_serialized(), 0, 0),
          A(A::CHANGE_STACK, stack(BuffStack::FREEZE, -1), 0, 0),
          A(A::CHANGE_STACK, stack(BuffStack::POISON, -2), 0, 0)},
         2},
    };
    for (const auto& c : cases) {
        fresh();
        chars = {plain(9, 1, {0, 0}, L)};
        give(*chars[0], BuffStack::POISON, 2);
        give(*chars[0], BuffStack::FREEZE, 1);
        // The initial events are resolved from the last to the first, so the tile is burning
        // before the cleanse arrives.
        auto actions = run({stack_event(BuffStack::CLEANSE, c.cleanse, 0, 0), Event(Event::BURN_TILE, 4, -1, 0, 0)});
        ASSERT_EQ(actions.size(), 2 + c.reductions.size()) << c.what;
        // The cleanse's own action reports what is left after cleaning, not the amount that was
        // given.
        EXPECT_EQ(actions[1], A(A::CHANGE_STACK, stack(BuffStack::CLEANSE, c.cleanse_kept), 0, 0)) << c.what;
        EXPECT_EQ(std::vector<Action>(actions.begin() + 2, actions.end()), c.reductions) << c.what;
        EXPECT_EQ(chars[0]->get_stack_amount(BuffStack::POISON), c.poison_after) << c.what;
        EXPECT_EQ(chars[0]->get_stack_amount(BuffStack::FREEZE), c.freeze_after) << c.what;
        EXPECT_EQ(chars[0]->get_stack_amount(BuffStack::CLEANSE), c.cleanse_kept) << c.what;
        // In the second case the tile is read back with amount 0, so the lookup is expected to
        // find a tile that has been cleaned completely.
        EXPECT_EQ(inside(*resolver).world_state().burn_tiles.get_tile({0, 0}, L)->amount, c.tile_after) << c.what;
    }
}

// The relic adds 1 to a good stack, turning 2 armour into 3. The other cases each change one
// condition that must switch this off: the ignore flag, a hero in battle, or a bad stack.
TEST_F(StackEvents, BuffRelicRaisesGoodStacksInTheShopOnly) {
    struct Case {
        const char* what;
        BuffStack::Type type;
        bool in_battle;
        bool ignore_relic;
        int applied;
    };
    const std::vector<Case> cases = {
        {"shop armour", BuffStack::ARMOR, false, false, 3},
        {"ignore flag", BuffStack::ARMOR, false, true, 2},
        {"in battle", BuffStack::ARMOR, true, false, 2},
        {"bad kind", BuffStack::POISON, false, false, 2},
    };
    for (const auto& c : cases) {
        fresh();
        chars = {plain(5, 1, {0, 0}, L)};
        chars[0]->is_in_battle = c.in_battle;
        inside(*resolver).setup().buff_increase_relic_amount = 1;
        ChangeStackInfo info(c.type, 2);
        // Has to be set before the info is serialized, since the event carries nothing but the
        // packed value.
        info.ignore_buff_relic = c.ignore_relic;
        auto actions = run({Event(Event::CHANGE_STACK, info.get_serialized(), -1, 0, 0)});
        ASSERT_FALSE(actions.empty()) << c.what;
        EXPECT_EQ(actions[0], A(A::CHANGE_STACK, stack(c.type, c.applied), 0, 0)) << c.what;
        EXPECT_EQ(chars[0]->get_stack_amount(c.type), c.applied) << c.what;
    }
}

// Before the first row step, at turn -1, gained freeze just piles up. From turn 0 on the gain
// leads to a roll at once. Freezing consumes 10 stacks, so 2 of the 12 remain, which is the second
// stack change in the list.
TEST_F(StackEvents, FreezeGainedRollsOnlyOnceRowStepsHaveBegun) {
    for (int turn : {-1, 0}) {
        fresh();
        chars = {plain(5, 1, {0, 0}, L)};
        inside(*resolver).current_turn() = turn;
        auto actions = run({stack_event(BuffStack::FREEZE, 12, 0, 0)});
        if (turn < 0) {
            EXPECT_EQ(types_of(actions), (std::vector<A::ActionType>{A::CHANGE_STACK}));
        } else {
            EXPECT_EQ(types_of(actions),
                      (std::vector<A::ActionType>{A::CHANGE_STACK, A::FREEZE_CHANCE, A::FREEZE, A::CHANGE_STACK}));
            EXPECT_TRUE(resolver->is_frozen(0));
            EXPECT_EQ(chars[0]->get_stack_amount(BuffStack::FREEZE), 2);
        }
    }
}

// A frozen hero thaws after four decrements, or after three once its row has been capped. The
// cases sit on both sides of each limit.
TEST_F(StackEvents, FreezeCountersThawAfterTheirTurns) {
    struct Case {
        bool capped;
        int decrements;
        bool thawed;
    };
    for (const Case& c : {Case{false, 3, false}, Case{false, 4, true}, Case{true, 3, true}, Case{true, 2, false}}) {
        fresh();
        chars = {plain(5, 1, {0, 1}, L), plain(5, 1, {0, 0}, R)};
        give(*chars[0], BuffStack::FREEZE, 12);
        // Events are resolved from the back of this list, so it is built in reverse: the freeze
        // check runs first, then the caps, then the decrements.
        std::vector<Event> initial(static_cast<size_t>(c.decrements), Event(Event::DECREMENT_FREEZE_COUNTERS));
        if (c.capped) initial.emplace_back(Event::ENSURE_CORRECT_FREEZE_TURNS, 1);
        // The other row's cap does not reach the hero.
        initial.emplace_back(Event::ENSURE_CORRECT_FREEZE_TURNS, 0);
        // Must stay last in the list. Placed at the front, it would freeze the hero after the caps
        // and decrements had already run.
        initial.emplace_back(Event::CHECK_FREEZE, 0, 0);
        auto actions = run(initial);
        EXPECT_EQ(only(actions, A::UNFREEZE).size(), c.thawed ? 1u : 0u);
        EXPECT_EQ(resolver->is_frozen(0), !c.thawed);
    }
}

// The order of the rolls does not follow the index: hero 2 in column 0 comes before hero 0 in
// column 1. Hero 1 has enough freeze but stands in row 0, so it stays unfrozen.
TEST_F(StackEvents, FreezeRowRollsTheRowInBoardOrder) {
    chars = {plain(5, 1, {1, 1}, L), plain(5, 1, {0, 0}, L), plain(5, 1, {0, 1}, R)};
    for (auto& hero : chars) give(*hero, BuffStack::FREEZE, 12);
    auto actions = run({Event(Event::CHECK_FREEZE_ROW, 1)});
    auto rolls = only(actions, A::FREEZE);
    ASSERT_EQ(rolls.size(), 2u);
    EXPECT_EQ(rolls[0].subject, 2);
    EXPECT_EQ(rolls[1].subject, 0);
    EXPECT_FALSE(resolver->is_frozen(1));
}

// Twelve stacks would freeze a hero in battle; in the shop the check must not even produce an
// action for the chance.
TEST_F(StackEvents, FreezeIsRolledInBattleOnly) {
    chars = {plain(5, 1, {0, 0}, L)};
    fixtures::to_shop(*chars[0]);
    give(*chars[0], BuffStack::FREEZE, 12);
    EXPECT_TRUE(run({Event(Event::CHECK_FREEZE, 0, 0)}).empty());
}

// The cloud starts at 2 and doubles with each event, so the fourteenth gives 16384. The next would
// be 32768, which is cut to 32767, and it then stays there.
TEST_F(StackEvents, PoisonCloudDoublesUpToItsField) {
    chars = {plain(5, 1, {0, 0}, L), plain(5, 1, {0, 0}, R), plain(5, 1, {-1, -1}, R)};
    chars[1]->is_marked_dead = true;  // not yet removed: still poisoned
    auto actions = run(std::vector<Event>(16, Event(Event::APPLY_POISON_CLOUD)));
    auto clouds = only(actions, A::APPLY_POISON_CLOUD);
    ASSERT_EQ(clouds.size(), 16u);
    EXPECT_EQ(clouds[0].data, 2);
    EXPECT_EQ(clouds[1].data, 4);
    EXPECT_EQ(clouds[2].data, 8);
    EXPECT_EQ(clouds[13].data, 16384);
    EXPECT_EQ(clouds[14].data, 32767);
    EXPECT_EQ(clouds[15].data, 32767);
    auto poisoned = only(actions, A::CHANGE_STACK_FROM_POISON_CLOUD);
    // Sixteen clouds reach two heroes each. The third hero is off the grid at row -1 and gets
    // nothing.
    ASSERT_EQ(poisoned.size(), 32u);
    EXPECT_EQ(poisoned[0], A(A::CHANGE_STACK_FROM_POISON_CLOUD, stack(BuffStack::POISON, 2), 0, 0));
    EXPECT_EQ(poisoned[1], A(A::CHANGE_STACK_FROM_POISON_CLOUD, stack(BuffStack::POISON, 2), 1, 1));
    EXPECT_EQ(chars[2]->get_stack_amount(BuffStack::POISON), 0);
}

// Both modes start with 2 charges so that a change in the wrong one would show. The action carries
// the bare -1 without the mode.
TEST_F(StackEvents, ChargesChangeInTheirMode) {
    chars = {plain(5, 1, {0, 0}, L)};
    chars[0]->set_charges(2, Character::FORCE_PERMA);
    chars[0]->set_charges(2, Character::FORCE_BATTLE);
    auto actions =
        run({Event(Event::CHANGE_CHARGES, ChangeChargesInfo(-1, Character::FORCE_BATTLE).get_serialized(), -1, 0, 0)});
    EXPECT_EQ(actions, (std::vector<Action>{A(A::CHANGE_CHARGES, -1, 0, 0)}));
    EXPECT_EQ(chars[0]->get_charges(Character::FORCE_BATTLE), 1);
    EXPECT_EQ(chars[0]->get_charges(Character::FORCE_PERMA), 2);
}

// A loss is cut to what is held: -5 on 2 armour applies -2. Losing thorns the hero does not have
// still yields an action, with amount 0. Armour comes first because the last initial event is
// resolved first.
TEST_F(StackEvents, LosingMoreThanHeldTakesWhatIsThere) {
    chars = {plain(5, 1, {0, 0}, L)};
    give(*chars[0], BuffStack::ARMOR, 2);
    auto actions = run({stack_event(BuffStack::THORNS, -3, 0, 0), stack_event(BuffStack::ARMOR, -5, 0, 0)});
    EXPECT_EQ(only(actions, A::CHANGE_STACK),
              (std::vector<Action>{A(A::CHANGE_STACK, stack(BuffStack::ARMOR, -2), 0, 0),
                                   A(A::CHANGE_STACK, stack(BuffStack::THORNS, 0), 0, 0)}));
    // Neither the emptied armour nor the missing thorns may leave an entry with zero or less
    // behind.
    EXPECT_TRUE(chars[0]->get_stacks().empty());
}

}  // namespace
}  // namespace game
