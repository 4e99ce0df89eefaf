/*
 * Checks how heroes collect triggers, queue up and have their pending triggers turned into one
 * batch of events. collect_triggers stores a trigger and queues the hero; execute_triggers takes
 * what is pending and builds the batch, deciding at that moment which triggers still fire. A batch
 * is a stack: the tooltip is at the back and handled first, and LEAVE_TRIGGER_QUEUE at the front
 * is handled last and closes the batch. Most tests call these two steps by hand, while the last
 * two run the whole loop to show when a batch gets its turn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/random.h"
#include "game/data/events/change_charges_info.h"
#include "game/data/events/trigger_effect_info.h"
#include "game/resolver/event_resolver.h"
#include "game/resolver/resolver_probe.h"
#include "resolution_helpers.h"

namespace game {
namespace {

using fixtures::hero;
using fixtures::HeroRecipe;

// Hero 0 (left, front) acts; hero 1 (right, front) is the other one on the board.
class TriggerCollection : public fixtures::ResolverTest {
protected:
    TriggerCollection() : ResolverTest(3) {}
    // The acting hero comes first so that it gets index 0, which the tests use throughout. The
    // empty run hands the new board to the resolver before anything is collected.
    void place(const HeroRecipe& actor) {
        chars = {hero(actor, {0, 0}, true), hero({}, {0, 0}, false)};
        run({});
    }
    // Two receivers are involved: the hero whose effect fired, which is stored in the info and is
    // also the event's subject, and emission_receiver, the hero being told about it.
    Event effect_triggered(int receiver, int subject, int target, int64_t amount, int emission_receiver) {
        return Event::with_trigger_effect_info(Event::EMIT_EFFECT_TRIGGERED,
                                               TriggerEffectInfo(receiver, subject, target, amount), emission_receiver,
                                               receiver, -1);
    }
    // As the loop does: the hero leaves the queue, then its batch is built.
    std::vector<Event> take_batch(int receiver) { return resolver->execute_triggers(receiver); }
    // index is the position of the action in the hero's list of actions, and amount is passed on
    // from the trigger.
    Event action_event(int index, int64_t amount, int receiver, int subject, int target) {
        return Event::character_action(CharacterActionInfo(index, amount), receiver, subject, target);
    }

    // Counts its runs, so a test can tell whether the action was carried out or merely announced.
    std::shared_ptr<fixtures::ScriptedAction> mark = fixtures::tooltip_action();
};

TEST_F(TriggerCollection, OneChargeAndThreePendingTriggersFireTheLastOnce) {
    place({.trigger = EffectTrigger::ON_ROW_ACTIVATED, .actions = {mark}, .charges = 1});
    for (int amount : {10, 20, 30}) resolver->collect_triggers(EffectTrigger::ON_ROW_ACTIVATED, 0, 1, -1, amount);
    // Three triggers make one queue entry, while all three stay pending until the batch is built.
    EXPECT_EQ(resolver->trigger_queue().waiting(), (std::vector<int>{0}));
    ASSERT_EQ(resolver->trigger_queue().pending(0).size(), 3u);

    // Read from the bottom, this is the order of handling: tooltip, the action with amount 30, the
    // charge loss, the effect and charge notifications, the burn check, and finally leaving the
    // queue. The amounts 10 and 20 do not appear because the single charge pays for one trigger,
    // the latest.
    const std::vector<Event> expected = {
        Event(Event::LEAVE_TRIGGER_QUEUE),
        Event(Event::CHECK_FOR_BURN, 0, 0),
        // CHARGES_REDUCED to the receiver first (it is handled last of the pair, being the stack top).
        Event(Event::CHARGES_REDUCED, 0, 1, -1, 0),
        Event(Event::CHARGES_REDUCED, 0, 0, -1, 0),
        effect_triggered(0, 1, -1, 30, 1),
        effect_triggered(0, 1, -1, 30, 0),
        Event(Event::CHANGE_CHARGES, ChangeChargesInfo(-1, Character::FORCE_BATTLE).get_serialized(), 0, 0, 0),
        action_event(0, 30, 0, 1, -1),
        Event(Event::SHOW_TOOLTIP, 0, 0),
    };
    EXPECT_EQ(resolver->execute_triggers(0), expected);
    // The two triggers that found no charge are dropped together with the one that fired; they do
    // not wait for a later charge.
    EXPECT_TRUE(resolver->trigger_queue().pending(0).empty());
}

TEST_F(TriggerCollection, UnlimitedEffectFiresForEveryTriggerInCollectedOrder) {
    place({.trigger = EffectTrigger::ON_ROW_ACTIVATED, .actions = {mark}});
    resolver->collect_triggers(EffectTrigger::ON_ROW_ACTIVATED, 0, -1, -1, 1);
    resolver->collect_triggers(EffectTrigger::ON_ROW_ACTIVATED, 0, -1, -1, 2);
    auto batch = resolver->execute_triggers(0);
    // Handled order (from the top): tooltip, first trigger's action, its notifications, its burn
    // check, then the second trigger's, then the closing event.
    std::vector<int64_t> amounts;
    // Walks from the back because that is the order of handling; read forwards, the amounts would
    // come out as 2, 1.
    for (auto it = batch.rbegin(); it != batch.rend(); ++it)
        if (it->type == Event::CHARACTER_ACTION) amounts.push_back(it->get_character_action_info().amount);
    EXPECT_EQ(amounts, (std::vector<int64_t>{1, 2}));
    EXPECT_EQ(batch.back().type, Event::SHOW_TOOLTIP);
    EXPECT_EQ(batch.front().type, Event::LEAVE_TRIGGER_QUEUE);
    // An effect without a charge limit spends nothing, so nobody is told of a reduction.
    EXPECT_EQ(
        std::count_if(batch.begin(), batch.end(), [](const Event& e) { return e.type == Event::CHARGES_REDUCED; }), 0);
}

TEST_F(TriggerCollection, FrozenAfterCollectingLosesItsTriggers) {
    place({.trigger = EffectTrigger::ON_ROW_ACTIVATED, .actions = {mark}});
    resolver->collect_triggers(EffectTrigger::ON_ROW_ACTIVATED, 0);
    // The freeze comes after collecting, so the trigger is already pending and it is the building
    // of the batch that must refuse it.
    inside(*resolver).world_state().freeze_states[0] = FreezeState{true, 4};
    // The closing event is present even though nothing fires; without it the batch would never be
    // closed.
    EXPECT_EQ(resolver->execute_triggers(0),
              (std::vector<Event>{Event(Event::LEAVE_TRIGGER_QUEUE), Event(Event::ACTION_PREVENTED, 0, 0)}));
    // The triggers are gone for good and do not fire after a thaw.
    EXPECT_TRUE(resolver->trigger_queue().pending(0).empty());
}

TEST_F(TriggerCollection, FrozenOrOffTheGridHeroesCollectNothing) {
    place({.trigger = EffectTrigger::ON_ROW_ACTIVATED, .actions = {mark}});
    inside(*resolver).world_state().freeze_states[0].frozen = true;
    resolver->collect_triggers(EffectTrigger::ON_ROW_ACTIVATED, 0);
    EXPECT_TRUE(resolver->trigger_queue().waiting().empty());
    // Thawed again, so that in the loop the position alone can be what keeps the hero from
    // collecting.
    inside(*resolver).world_state().freeze_states[0].frozen = false;
    // The second cell has just one negative coordinate, which is enough to count as off the grid.
    for (GridPos cell : {GridPos{-1, -1}, GridPos{0, -1}}) {
        chars[0]->set_grid_pos(cell, Character::FORCE_BATTLE);
        resolver->collect_triggers(EffectTrigger::ON_ROW_ACTIVATED, 0);
        EXPECT_FALSE(resolver->gets_triggered(EffectTrigger::ON_ROW_ACTIVATED, 0));
    }
    EXPECT_TRUE(resolver->trigger_queue().waiting().empty());
    EXPECT_TRUE(resolver->trigger_queue().pending(0).empty());
}

TEST_F(TriggerCollection, NoChargeLeftMeansNothingFiresAndNoTooltip) {
    place({.trigger = EffectTrigger::ON_ROW_ACTIVATED, .actions = {mark}, .charges = 2});
    // The level grants 2 charges, but what is left in this battle decides. With 0 left the batch
    // holds nothing but its closing event.
    chars[0]->set_charges(0, Character::FORCE_BATTLE);
    resolver->collect_triggers(EffectTrigger::ON_ROW_ACTIVATED, 0);
    EXPECT_EQ(resolver->execute_triggers(0), std::vector<Event>{Event(Event::LEAVE_TRIGGER_QUEUE)});
}

TEST_F(TriggerCollection, LevelWithZeroChargesCountsChargesGainedInBattle) {
    // A level of 0 charges fires only on charges gained since; one gained charge answers one
    // trigger, the last collected, with one charge event and one emission of its own.
    place({.trigger = EffectTrigger::ON_ROW_ACTIVATED, .actions = {mark}, .charges = 0});
    // A limit of 0 is not the same as no limit: when charges is left out the effect is unlimited,
    // whereas here the hero may fire only as often as it has gained charges, once in this case.
    chars[0]->set_charges(1, Character::FORCE_BATTLE);
    for (int amount : {10, 20, 30}) resolver->collect_triggers(EffectTrigger::ON_ROW_ACTIVATED, 0, 1, -1, amount);
    const std::vector<Event> batch = resolver->execute_triggers(0);
    auto count = [&](Event::EventType type) {
        return std::count_if(batch.begin(), batch.end(), [type](const Event& e) { return e.type == type; });
    };
    EXPECT_EQ(count(Event::CHARACTER_ACTION), 1);
    EXPECT_EQ(count(Event::CHANGE_CHARGES), 1);
    // One charge was spent, and each of the two heroes on the board is told of it.
    EXPECT_EQ(count(Event::CHARGES_REDUCED), 2);
    // Guards the index below, since size() - 2 is unsigned and would wrap around on a shorter
    // batch.
    ASSERT_GE(batch.size(), 2u);
    // The place just under the tooltip belongs to the first action to be handled.
    EXPECT_EQ(batch[batch.size() - 2], action_event(0, 30, 0, 1, -1));
}

TEST_F(TriggerCollection, InvalidTriggerIsSkippedWhenTheBatchIsBuilt) {
    // Hero 0 stands behind a free cell of its row; hero 2 is about to step into it.
    auto place_behind_free_cell = [&] {
        // Hero 0 is at depth 1 of row 0 with nobody in front of it on the left. Hero 1 has the
        // coordinates (0, 0) as well, but on the right side, so it does not fill the cell. Hero 2
        // waits in row 1.
        chars = {hero({.trigger = EffectTrigger::ON_EMPTY_SLOT_AHEAD, .actions = {mark}}, {1, 0}, true),
                 hero({}, {0, 0}, false), hero({}, {0, 1}, true)};
        run({});
        // The check travels with the trigger and is evaluated when the batch is built, not when
        // the trigger is collected.
        resolver->collect_triggers(EffectTrigger::ON_EMPTY_SLOT_AHEAD, 0, -1, -1, 0,
                                   TriggerEvent::Check::FREE_CELL_AHEAD);
    };
    auto fires = [](const std::vector<Event>& batch) {
        return std::count_if(batch.begin(), batch.end(),
                             [](const Event& e) { return e.type == Event::CHARACTER_ACTION; });
    };
    place_behind_free_cell();
    EXPECT_EQ(fires(take_batch(0)), 1) << "the cell is still free";

    // The board is set up anew because the first trigger has been taken; this one is collected
    // while the cell is still free.
    place_behind_free_cell();
    // The move happens between collecting and building, so the stored check now fails and no
    // tooltip or action is produced.
    chars[2]->set_grid_pos({0, 0});
    EXPECT_EQ(take_batch(0), std::vector<Event>{Event(Event::LEAVE_TRIGGER_QUEUE)});
}

TEST_F(TriggerCollection, LoopBreakerFiresOncePerSourceUntilTheNextRowStep) {
    place({.trigger = EffectTrigger::ON_BUFF_GAINED, .actions = {mark}});
    auto fired = [&](const std::vector<Event>& batch) {
        std::vector<int64_t> amounts;
        for (const Event& e : batch)
            if (e.type == Event::CHARACTER_ACTION) amounts.push_back(e.get_character_action_info().amount);
        return amounts;
    };
    // The two triggers agree in receiver, subject and target and differ only in amount, so they
    // count as the same source.
    resolver->collect_triggers(EffectTrigger::ON_BUFF_GAINED, 0, 1, 0, 5);
    resolver->collect_triggers(EffectTrigger::ON_BUFF_GAINED, 0, 1, 0, 6);
    // The later one of the pair wins.
    EXPECT_EQ(fired(take_batch(0)), std::vector<int64_t>{6});
    // The key is receiver, subject, target. It is recorded when the batch is built, before any of
    // its events have been handled.
    EXPECT_TRUE(inside(*resolver).already_triggered().contains({0, 1, 0}));

    resolver->collect_triggers(EffectTrigger::ON_BUFF_GAINED, 0, 1, 0, 7);
    // The trigger can still be collected, but its key is already on record, so the batch contains
    // just the closing event.
    EXPECT_EQ(take_batch(0), std::vector<Event>{Event(Event::LEAVE_TRIGGER_QUEUE)});
    // Another source still gets an answer.
    resolver->collect_triggers(EffectTrigger::ON_BUFF_GAINED, 0, 0, 0, 8);
    EXPECT_EQ(fired(take_batch(0)), std::vector<int64_t>{8});

    // A row step forgets who answered.
    resolver->handle_event(Event(Event::CHECK_END_OF_BATTLE));
    // Removes whatever the row step pushed, which is of no interest here.
    inside(*resolver).events().clear();
    resolver->collect_triggers(EffectTrigger::ON_BUFF_GAINED, 0, 1, 0, 9);
    EXPECT_EQ(fired(take_batch(0)), std::vector<int64_t>{9});
}

TEST_F(TriggerCollection, HeroQueuesOnceWhateverItCollects) {
    chars = {hero({.trigger = EffectTrigger::ON_ROW_ACTIVATED, .actions = {mark}}, {0, 0}, true),
             hero({.trigger = EffectTrigger::ON_ROW_ACTIVATED, .actions = {mark}}, {0, 0}, false)};
    run({});
    resolver->collect_triggers(EffectTrigger::ON_ROW_ACTIVATED, 1);
    resolver->collect_triggers(EffectTrigger::ON_ROW_ACTIVATED, 0);
    resolver->collect_triggers(EffectTrigger::ON_ROW_ACTIVATED, 1);
    // The order is that of the first trigger: hero 1 came first, and its later trigger neither
    // moves it nor adds a second entry.
    EXPECT_EQ(resolver->trigger_queue().waiting(), (std::vector<int>{1, 0}));
    EXPECT_EQ(resolver->trigger_queue().pending(1).size(), 2u);
    // A hero whose batch was taken queues again at the back.
    take_batch(1);
    resolver->collect_triggers(EffectTrigger::ON_ROW_ACTIVATED, 1);
    // Hero 0 has been waiting since before hero 1 was taken, so it is now ahead.
    EXPECT_EQ(resolver->trigger_queue().waiting(), (std::vector<int>{0, 1}));
}

class EffectCopies : public TriggerCollection {
protected:
    // Hero 0's own effect answers the start of the battle; the copied one answers row activations.
    void SetUp() override {
        // Placing comes first because it creates the heroes; the copy is then attached to the new
        // hero 0.
        place({.trigger = EffectTrigger::ON_START_OF_BATTLE, .actions = {own_action}});
        copied_definition =
            fixtures::definition({.trigger = EffectTrigger::ON_ROW_ACTIVATED, .actions = {copied_action}});
        // Its game_round is left for the tests to choose, since the comparison with the current
        // round decides which effect has priority.
        copy = std::make_shared<Character::EffectCopy>();
        copy->data = copied_definition;
        copy->type = copied_definition->type;
        chars[0]->effect_copy = copy;
        // The current round is 4, so a copy with game_round 4 is from this round and one with 3 is
        // an older one.
        inside(*resolver).setup().game_round = 4;
    }
    // The own and the copied effect get separate actions, so their run counts show which of the
    // two was carried out.
    std::shared_ptr<fixtures::ScriptedAction> own_action = fixtures::tooltip_action();
    std::shared_ptr<fixtures::ScriptedAction> copied_action = fixtures::tooltip_action();
    std::shared_ptr<CharacterData> copied_definition;
    std::shared_ptr<Character::EffectCopy> copy;
};

TEST_F(EffectCopies, CopyOfThisRoundReplacesTheOwnEffect) {
    copy->game_round = 4;
    // A copy from this round silences the own effect completely, even for a trigger the copy does
    // not answer.
    EXPECT_FALSE(resolver->gets_triggered(EffectTrigger::ON_START_OF_BATTLE, 0));
    EXPECT_TRUE(resolver->gets_triggered(EffectTrigger::ON_ROW_ACTIVATED, 0));
    // gets_triggered leaves a trace: the flag tells whether the copy was the one that answered.
    EXPECT_TRUE(copy->can_trigger);
}

TEST_F(EffectCopies, OlderCopyServesOnlyWhereTheOwnEffectIsSilent) {
    copy->game_round = 3;
    // With an older copy the own effect is asked first. It answers the start of battle, so the
    // copy's flag stays false; the row activation finds no answer there and falls through to the
    // copy.
    EXPECT_TRUE(resolver->gets_triggered(EffectTrigger::ON_START_OF_BATTLE, 0));
    EXPECT_FALSE(copy->can_trigger);
    EXPECT_TRUE(resolver->gets_triggered(EffectTrigger::ON_ROW_ACTIVATED, 0));
    EXPECT_TRUE(copy->can_trigger);
    // Neither effect listens for the end of the battle, so there is nothing to fall back on.
    EXPECT_FALSE(resolver->gets_triggered(EffectTrigger::ON_END_OF_BATTLE, 0));
}

TEST_F(EffectCopies, EachTriggerRunsTheEffectThatAnsweredIt) {
    // Own effect answers first, the copy second; the copy's flag then says "copy", yet the first
    // trigger must still run the own effect.
    copy->game_round = 3;
    resolver->collect_triggers(EffectTrigger::ON_START_OF_BATTLE, 0);
    resolver->collect_triggers(EffectTrigger::ON_ROW_ACTIVATED, 0);
    // From here the test does the loop's work by hand: the batch goes onto the event stack, is
    // marked as open, and is then handled from the back.
    inside(*resolver).events() = resolver->execute_triggers(0);
    inside(*resolver).triggers().open_batch();
    while (!inside(*resolver).events().empty()) {
        // The event is copied and popped before it is handled, because handling may push new
        // events and so move the vector's storage.
        Event event = inside(*resolver).events().back();
        inside(*resolver).events().pop_back();
        resolver->handle_event(event);
    }
    // Both run once. Had the effect been picked from the copy's flag at the time of handling, the
    // copied action would have run twice and the own one not at all.
    EXPECT_EQ(own_action->runs, 1);
    EXPECT_EQ(copied_action->runs, 1);
    // Handling LEAVE_TRIGGER_QUEUE, the last event of the batch, has closed it.
    EXPECT_FALSE(resolver->trigger_queue().batch_open());
}

TEST_F(EffectCopies, ActionOfAVanishedCopyIsPrevented) {
    copy->game_round = 4;
    resolver->collect_triggers(EffectTrigger::ON_ROW_ACTIVATED, 0);
    auto batch = resolver->execute_triggers(0);
    // The tooltip is at the back, so the action is next to last. It is taken out to be handled
    // alone, after the copy has gone.
    const Event pending = batch[batch.size() - 2];
    ASSERT_EQ(pending.type, Event::CHARACTER_ACTION);
    // The event itself remembers which effect it came from, so it does not depend on the copy's
    // flag later on.
    EXPECT_TRUE(pending.from_copied_effect);
    // The fixture still holds the copy, but what matters is that the hero no longer has one.
    chars[0]->effect_copy.reset();
    // Cleared so that the comparison below sees only what handling this one event pushed.
    inside(*resolver).events().clear();
    resolver->handle_event(pending);
    EXPECT_EQ(inside(*resolver).events(), std::vector<Event>{Event(Event::ACTION_PREVENTED, 0, 0)});
    EXPECT_EQ(copied_action->runs, 0);
}

TEST_F(TriggerCollection, ActionIndexBeyondTheLevelIsPrevented) {
    place({.trigger = EffectTrigger::ON_ROW_ACTIVATED, .actions = {mark}});
    // The hero has a single action, at index 0, so index 3 points past the end and must be
    // answered with a prevented action instead of a lookup.
    resolver->handle_event(action_event(3, 0, 0, -1, -1));
    EXPECT_EQ(inside(*resolver).events(), std::vector<Event>{Event(Event::ACTION_PREVENTED, 0, 0)});
    EXPECT_EQ(mark->runs, 0);
}

TEST_F(TriggerCollection, OutsideABatchAnEffectAnswersBeforeTheNextNotification) {
    // Two end-of-battle notifications; hero 0's is handled first. Its batch must run before hero
    // 1 is even asked.
    std::vector<size_t> pending_of_other;
    // While one hero's action runs, this notes how many triggers the other has pending; 1 -
    // receiver is the other of the two heroes.
    auto look = fixtures::scripted([&](int receiver, int, int, int64_t) {
        pending_of_other.push_back(resolver->trigger_queue().pending(1 - receiver).size());
        return std::vector<Event>{};
    });
    chars = {hero({.trigger = EffectTrigger::ON_END_OF_BATTLE, .actions = {look}}, {0, 0}, true),
             hero({.trigger = EffectTrigger::ON_END_OF_BATTLE, .actions = {look}}, {0, 0}, false)};
    // The notification to hero 0 is last in the list and therefore handled first.
    auto actions = run({Event(Event::EMIT_END_OF_BATTLE, 0, 1), Event(Event::EMIT_END_OF_BATTLE, 0, 0)});
    // If both heroes were notified before any batch ran, the first entry would be 1, because hero
    // 1's trigger would already be waiting.
    EXPECT_EQ(pending_of_other, (std::vector<size_t>{0, 0}));
    EXPECT_EQ(actions, (std::vector<Action>{Action(Action::SHOW_TOOLTIP, 0, 0), Action(Action::SHOW_TOOLTIP, 0, 1)}));
}

TEST_F(TriggerCollection, InsideABatchTriggersWaitForItsEnd) {
    // Hero 0's effect makes hero 1 notice something (an end-of-battle notification to hero 1):
    // hero 1 only collects, and its batch runs after hero 0's batch closed.
    std::vector<bool> batch_open_when_1_runs;
    // The returned events are handled from the back too: hero 1 is notified first, then hero 0's
    // extra tooltip is shown.
    auto poke = fixtures::scripted([](int, int, int, int64_t) {
        return std::vector<Event>{Event(Event::SHOW_TOOLTIP, 0, 0), Event(Event::EMIT_END_OF_BATTLE, 0, 1)};
    });
    auto look = fixtures::scripted([&](int, int, int, int64_t) {
        batch_open_when_1_runs.push_back(resolver->trigger_queue().batch_open());
        return std::vector<Event>{};
    });
    chars = {hero({.trigger = EffectTrigger::ON_START_OF_BATTLE, .actions = {poke}}, {0, 0}, true),
             hero({.trigger = EffectTrigger::ON_END_OF_BATTLE, .actions = {look}}, {0, 0}, false)};
    // Starts a chain: the notification opens hero 0's batch, whose action notifies hero 1. If hero
    // 1 answered at once, its tooltip would come between the two of hero 0 instead of after them.
    auto actions = run({Event(Event::EMIT_START_OF_BATTLE, 0, 0)});
    // Hero 0: batch tooltip, then its action's tooltip after the notification to hero 1 only
    // collected; then hero 1's batch with its own tooltip.
    EXPECT_EQ(actions, (std::vector<Action>{Action(Action::SHOW_TOOLTIP, 0, 0), Action(Action::SHOW_TOOLTIP, 0, 0),
                                            Action(Action::SHOW_TOOLTIP, 0, 1)}));
    // Hero 1's batch is open while its action runs, hero 0's had closed before.
    EXPECT_EQ(batch_open_when_1_runs, std::vector<bool>{true});
}

}  // namespace
}  // namespace game
