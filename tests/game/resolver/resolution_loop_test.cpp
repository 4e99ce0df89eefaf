#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/data/character_filter.h"
#include "game/data/events/change_stack_info.h"
#include "game/resolver/event_resolver.h"
#include "game/resolver/resolver_probe.h"
#include "resolution_helpers.h"

namespace game {
namespace {

using fixtures::hero;
using fixtures::HeroRecipe;
using fixtures::only;
using fixtures::stack_event;

class ResolutionLoop : public fixtures::ResolverTest {};

TEST_F(ResolutionLoop, InitialEventsRunLastFirst) {
    chars = {hero({}, {0, 0}, true), hero({}, {0, 0}, false)};
    auto actions = run({Event(Event::SHOW_TOOLTIP, 0, 0), Event(Event::SHOW_TOOLTIP, 0, 1)});
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0], Action(Action::SHOW_TOOLTIP, 0, 1));
    EXPECT_EQ(actions[1], Action(Action::SHOW_TOOLTIP, 0, 0));
    EXPECT_EQ(resolver->outcome(), EventResolver::Outcome::FINISHED);
    EXPECT_EQ(resolver->handled_event_count(), 2);
}

TEST_F(ResolutionLoop, EventsWithoutHandlerAreDropped) {
    chars = {hero({}, {0, 0}, true)};
    const int health = chars[0]->get_health();
    auto actions = run({Event(Event::FIGHT_ADD_ACTION_DEAL_DAMAGE, 5, 0, 0, 0), Event(Event::GAIN_MORE_REWARDS, 1, 0),
                        Event(Event::CHECK_FOR_DOUBLE_TRIGGER, 0, 0)});
    EXPECT_TRUE(actions.empty());
    EXPECT_EQ(chars[0]->get_health(), health);
    EXPECT_FALSE(resolver->was_aborted());
}

TEST_F(ResolutionLoop, SupportListsHaveOneEntryPerHero) {
    chars = {hero({}, {0, 0}, true), hero({}, {1, 0}, true), hero({}, {0, 0}, false)};
    run({});
    EXPECT_EQ(inside(*resolver).stats().size(), 3u);
    EXPECT_EQ(resolver->trigger_queue().hero_count(), 3u);
    EXPECT_EQ(inside(*resolver).world_state().freeze_states.size(), 3u);
    resolver->update_support_arrays(0);
    EXPECT_EQ(inside(*resolver).stats().size(), 3u);
    resolver->update_support_arrays(2);
    EXPECT_EQ(inside(*resolver).stats().size(), 5u);
    EXPECT_EQ(inside(*resolver).world_state().freeze_states.back(), FreezeState{});
}

struct EndCase {
    const char* what;
    bool left;
    bool right;
    int64_t result;
};

TEST_F(ResolutionLoop, BattleWithAnEmptySideEndsAtTheFirstRowStep) {
    for (const EndCase& c : {EndCase{"only left", true, false, 1}, EndCase{"only right", false, true, -1},
                             EndCase{"nobody", false, false, 0}}) {
        fresh();
        chars.clear();
        if (c.left) chars.push_back(hero({}, {0, 0}, true));
        if (c.right) chars.push_back(hero({}, {0, 0}, false));
        auto actions = run({Event(Event::START_BATTLE)});
        ASSERT_EQ(actions.size(), 2u) << c.what;
        EXPECT_EQ(actions[0], Action(Action::END_OF_BATTLE, 0)) << c.what;
        EXPECT_EQ(actions[1], Action(Action::BATTLE_RESULT, c.result)) << c.what;
        EXPECT_EQ(inside(*resolver).current_turn(), 0) << c.what;
        EXPECT_FALSE(resolver->was_aborted()) << c.what;
    }
}

TEST_F(ResolutionLoop, DeadHeroStillOnTheGridKeepsItsSidePresent) {
    chars = {hero({}, {0, 0}, true)};
    chars[0]->is_marked_dead = true;
    auto actions = run({Event(Event::CHECK_END_OF_BATTLE)});
    ASSERT_FALSE(actions.empty());
    EXPECT_EQ(actions.back(), Action(Action::BATTLE_RESULT, 1));
}

TEST_F(ResolutionLoop, StartOfBattleTriggersAllCollectBeforeTheFirstRuns) {
    // Each start-of-battle effect looks at the queue when it runs: the other heroes' triggers
    // must already be waiting behind it.
    std::vector<std::vector<int>> queue_seen;
    auto look = fixtures::scripted([&](int receiver, int, int, int64_t) {
        std::vector<int> queued(resolver->trigger_queue().waiting().begin(), resolver->trigger_queue().waiting().end());
        queue_seen.push_back(queued);
        return std::vector<Event>{Event(Event::SHOW_TOOLTIP, 0, receiver)};
    });
    HeroRecipe starter{.trigger = EffectTrigger::ON_START_OF_BATTLE, .actions = {look}};
    // Board order: 1 (column 0, left), 2 (column 0, right), 0 (column 1, left).
    chars = {hero(starter, {1, 0}, true), hero(starter, {0, 0}, true), hero(starter, {0, 0}, false)};
    auto actions = run({Event(Event::START_BATTLE)});
    ASSERT_EQ(queue_seen.size(), 3u);
    EXPECT_EQ(queue_seen[0], (std::vector<int>{2, 0}));
    EXPECT_EQ(queue_seen[1], (std::vector<int>{0}));
    EXPECT_TRUE(queue_seen[2].empty());
    // Each batch: the tooltip of the batch, then the effect's own mark.
    auto tooltips = only(actions, Action::SHOW_TOOLTIP);
    ASSERT_GE(tooltips.size(), 6u);
    EXPECT_EQ(tooltips[0].subject, 1);
    EXPECT_EQ(tooltips[1].subject, 1);
    EXPECT_EQ(tooltips[2].subject, 2);
    EXPECT_EQ(tooltips[4].subject, 0);
}

TEST_F(ResolutionLoop, RowStepsCycleAndTheTurnCapEndsTheBattleAsAnAbortedDraw) {
    // Heroes far too strong to fall within the cap.
    HeroRecipe wall{.health = 30000, .attack = 1};
    chars = {hero(wall, {0, 0}, true), hero(wall, {0, 0}, false)};
    inside(*resolver).setup().max_battle_turns = 2;
    engine::log::Capture log;
    auto actions = run({Event(Event::START_BATTLE)});
    std::vector<int64_t> rows;
    for (const Action& a : only(actions, Action::ACTIVATE_ROW)) rows.push_back(a.data);
    EXPECT_EQ(rows, (std::vector<int64_t>{0, 1, 2, 0, 1, 2}));
    ASSERT_GE(actions.size(), 2u);
    EXPECT_EQ(actions[actions.size() - 2], Action(Action::END_OF_BATTLE, 0));
    EXPECT_EQ(actions.back(), Action(Action::BATTLE_RESULT, 0));
    EXPECT_EQ(only(actions, Action::BATTLE_RESULT).size(), 1u);
    EXPECT_TRUE(resolver->was_aborted());
    EXPECT_EQ(log.count(engine::log::Level::ERROR), 1u);
    EXPECT_TRUE(inside(*resolver).events().empty());
    EXPECT_TRUE(resolver->trigger_queue().waiting().empty());
}

TEST_F(ResolutionLoop, PoisonCloudCountdownRunsOnRowZeroOnly) {
    HeroRecipe wall{.health = 30000, .attack = 1};
    chars = {hero(wall, {0, 0}, true), hero(wall, {0, 0}, false)};
    inside(*resolver).setup().max_battle_turns = 3;
    run({Event(Event::START_BATTLE)});
    // Three turns of row steps: three row-0 activations.
    EXPECT_EQ(inside(*resolver).time_till_poison_cloud(), EventResolver::TIME_UNTIL_POISON_CLOUD - 3);
}

TEST_F(ResolutionLoop, PoisonCloudStopsDoublingAtItsFieldLimit) {
    std::vector<int> clouds;
    for (int i = 0; i < 16; ++i) {
        clouds.push_back(inside(*resolver).poison_cloud_damage());
        resolver->double_poison_cloud_damage();
    }
    EXPECT_EQ(clouds[0], 2);
    EXPECT_EQ(clouds[3], 16);
    EXPECT_EQ(clouds[13], 16384);
    EXPECT_EQ(clouds[14], 32767);
    EXPECT_EQ(clouds[15], 32767);
}

TEST_F(ResolutionLoop, StackOverflowStopsInOrder) {
    // An effect that floods the stack with events that do nothing.
    auto flood = fixtures::scripted(
        [](int, int, int, int64_t) { return std::vector<Event>(3000, Event(Event::GAIN_MORE_REWARDS)); });
    chars = {hero({.trigger = EffectTrigger::ON_START_OF_BATTLE, .actions = {flood}}, {0, 0}, true),
             hero({}, {0, 0}, false)};
    engine::log::Capture log;
    auto actions = run({Event(Event::START_BATTLE)});
    EXPECT_TRUE(resolver->was_aborted());
    ASSERT_GE(actions.size(), 2u);
    EXPECT_EQ(actions[actions.size() - 2], Action(Action::END_OF_BATTLE, 0));
    EXPECT_EQ(actions.back(), Action(Action::BATTLE_RESULT, 0));
    EXPECT_TRUE(log.contains("endless loop"));
    EXPECT_EQ(log.count(engine::log::Level::ERROR), 1u);
}

TEST_F(ResolutionLoop, RunawayEndOfBattleEffectKeepsOneEndMark) {
    auto flood = fixtures::scripted(
        [](int, int, int, int64_t) { return std::vector<Event>(3000, Event(Event::GAIN_MORE_REWARDS)); });
    chars = {hero({.trigger = EffectTrigger::ON_END_OF_BATTLE, .actions = {flood}}, {0, 0}, true)};
    engine::log::Capture log;
    auto actions = run({Event(Event::START_BATTLE)});
    EXPECT_TRUE(resolver->was_aborted());
    // The battle had been won, but its result never came: it is called a draw.
    EXPECT_EQ(actions, (std::vector<Action>{Action(Action::END_OF_BATTLE, 0), Action(Action::SHOW_TOOLTIP, 0, 0),
                                            Action(Action::BATTLE_RESULT, 0)}));
}

TEST_F(ResolutionLoop, SelfFeedingActionHitsTheHandledBudget) {
    // The action answers with itself: the stack never grows, only the count of handled events.
    auto again = fixtures::scripted([](int receiver, int subject, int target, int64_t amount) {
        return std::vector<Event>{Event::character_action(CharacterActionInfo(0, amount), receiver, subject, target)};
    });
    chars = {hero({.trigger = EffectTrigger::ON_START_OF_BATTLE, .actions = {again}}, {0, 0}, true)};
    inside(*resolver).setup().max_handled_events = 5000;
    engine::log::Capture log;
    // A shop-like resolution: no battle, so no battle result is added.
    auto actions = run({Event::character_action(CharacterActionInfo(0, 0), 0, -1, -1)});
    EXPECT_TRUE(resolver->was_aborted());
    EXPECT_EQ(resolver->handled_event_count(), 5000);
    EXPECT_TRUE(actions.empty());
    EXPECT_EQ(log.count(engine::log::Level::ERROR), 1u);
}

// A run of the same notification, one per receiver, as a sorted emission leaves it on the stack.
std::vector<Event> armour_notifications(std::initializer_list<int> receivers) {
    std::vector<Event> run;
    for (int receiver : receivers) run.emplace_back(Event::ARMOR_GAINED, 1, receiver, -1, receiver);
    return run;
}

TEST_F(ResolutionLoop, AnAnsweredNotificationRunsItsBatchBeforeTheNextOneInTheRun) {
    // Hero 1 answers; its batch must run while hero 0's notification is still pending.
    int pending_when_answered = -1;
    auto count_pending = fixtures::scripted([&](int, int, int, int64_t) {
        pending_when_answered =
            static_cast<int>(std::count_if(inside(*resolver).events().begin(), inside(*resolver).events().end(),
                                           [](const Event& e) { return e.type == Event::ARMOR_GAINED; }));
        return std::vector<Event>{};
    });
    chars = {hero({}, {0, 0}, true),
             hero({.trigger = EffectTrigger::ON_ARMOR_GAINED, .actions = {count_pending}}, {1, 0}, true),
             hero({}, {2, 0}, true)};
    // The last runs first: hero 2, hero 1, hero 0.
    run(armour_notifications({0, 1, 2}));
    EXPECT_EQ(pending_when_answered, 1);
    EXPECT_EQ(count_pending->runs, 1);
}

TEST_F(ResolutionLoop, TheHandledBudgetStopsARunOfNotifications) {
    chars = {hero({}, {0, 0}, true), hero({}, {1, 0}, true), hero({}, {2, 0}, true)};
    inside(*resolver).setup().max_handled_events = 3;
    engine::log::Capture log;
    run(armour_notifications({0, 1, 2, 0, 1}));
    EXPECT_TRUE(resolver->was_aborted());
    EXPECT_EQ(resolver->handled_event_count(), 3);
}

// A receiver whose effect could not answer when the emission was made may have copied one that
// does by the time its turn comes: it answers then, as the receivers before it did.
TEST_F(ResolutionLoop, AReceiverThatCopiedAnAnsweringEffectMeanwhileAnswers) {
    std::vector<int> answered;
    // The first to answer makes the hero at index 2 copy its effect.
    auto copy_me = fixtures::scripted([&](int receiver, int, int, int64_t) {
        answered.push_back(receiver);
        return std::vector<Event>{Event(Event::COPY_EFFECT, 0, -1, 2, 0)};
    });
    chars = {hero({.trigger = EffectTrigger::ON_ARMOR_GAINED, .actions = {copy_me}}, {0, 0}, true),
             hero({}, {1, 0}, true), hero({}, {2, 0}, true), hero({}, {0, 0}, false)};
    run({stack_event(BuffStack::ARMOR, 1, 0, 0)});
    ASSERT_FALSE(resolver->was_aborted());
    ASSERT_TRUE(chars[2]->effect_copy);
    // Hero 0 (the target) first, then the board order, in which hero 2 comes after the copy.
    EXPECT_EQ(answered, (std::vector<int>{0, 2}));
}

// A hero whose trigger asks for itself as the subject or the target answers a notification only
// when it is named so; once it copied an effect that answers others, it answers those too, also
// within the emission during which it copied.
TEST_F(ResolutionLoop, AReceiverAskingForItselfAnswersWhereItIsNamed) {
    struct Case {
        const char* what;
        int subject;
        int target;
        std::vector<int> answered;
    };
    const std::vector<Case> cases = {
        {"named as the target and as the subject", 1, 0, {0, 1, 3}},
        {"another named: it copies meanwhile and answers", 2, 2, {3, 0}},
        {"named the other way round, its turn before the copy", 0, 1, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> answered;
        auto note = fixtures::scripted([&](int receiver, int, int, int64_t) {
            answered.push_back(receiver);
            return std::vector<Event>{};
        });
        // Answers any armour gain, and gives hero 0 a copy of its effect.
        auto note_and_lend = fixtures::scripted([&](int receiver, int, int, int64_t) {
            answered.push_back(receiver);
            return std::vector<Event>{Event(Event::COPY_EFFECT, 0, -1, 0, 3)};
        });
        auto asking_for_itself = [&](bool as_subject, GridPos cell) {
            auto data = fixtures::definition({.trigger = EffectTrigger::ON_ARMOR_GAINED, .actions = {note}});
            auto itself = std::make_shared<CharacterFilter>();
            itself->is_self = true;
            (as_subject ? data->effects.front().effect_trigger->subject_filter
                        : data->effects.front().effect_trigger->target_filter) = itself;
            return fixtures::placed(data, cell, true);
        };
        // Board order: 2, 3, 0, 1.
        chars = {asking_for_itself(false, {1, 0}), asking_for_itself(true, {1, 1}), hero({}, {0, 0}, true),
                 hero({.trigger = EffectTrigger::ON_ARMOR_GAINED, .actions = {note_and_lend}}, {0, 0}, false)};
        run({stack_event(BuffStack::ARMOR, 1, c.subject, c.target)});
        ASSERT_FALSE(resolver->was_aborted());
        EXPECT_EQ(answered, c.answered);
    }
}

// Every receiver of an emission counts as a handled event, also where a run of them is taken in
// one go: the budget may stop the resolution between any two.
TEST_F(ResolutionLoop, TheHandledBudgetStopsBetweenAnyTwoReceiversOfAnEmission) {
    const auto tooltip = fixtures::tooltip_action();
    auto squad = [&] {
        return EventResolver::CharacterList{
            hero({.trigger = EffectTrigger::ON_ARMOR_GAINED, .actions = {tooltip}}, {0, 0}, true),
            hero({}, {1, 0}, true),
            hero({.trigger = EffectTrigger::ON_ARMOR_GAINED, .actions = {tooltip}}, {0, 1}, true),
            hero({}, {0, 0}, false), hero({}, {1, 1}, false)};
    };
    const std::vector<Event> start = {stack_event(BuffStack::ARMOR, 2, 1, 1), stack_event(BuffStack::ARMOR, 1, 3, 0)};
    chars = squad();
    const std::vector<Action> whole = run(start);
    ASSERT_FALSE(resolver->was_aborted());
    const int64_t total = resolver->handled_event_count();
    // Two emissions of five receivers each, at least.
    ASSERT_GE(total, 12);
    engine::log::Capture log;
    for (int64_t budget = 1; budget < total; ++budget) {
        SCOPED_TRACE(budget);
        chars = squad();
        inside(*resolver).setup().max_handled_events = budget;
        run(start);
        EXPECT_TRUE(resolver->was_aborted());
        EXPECT_EQ(resolver->handled_event_count(), budget);
        EXPECT_TRUE(resolver->pending_events().empty());
    }
    chars = squad();
    inside(*resolver).setup().max_handled_events = total;
    EXPECT_EQ(run(start), whole);
    EXPECT_FALSE(resolver->was_aborted());
}

}  // namespace
}  // namespace game
