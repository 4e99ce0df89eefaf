/*
 * Checks when a character effect fires and which events it produces. A level holds actions and an
 * optional charge limit; executing it returns the events with the last action first, since the
 * list is a stack worked off from its end. Small helpers build the levels, definitions and heroes,
 * and the tests take them through level choice, the charge gate, copied effects and trigger
 * matching.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "game/data/actions/character_effect_action_summon.h"
#include "game/data/character.h"
#include "game/data/character_effect.h"
#include "game/data/events/change_charges_info.h"
#include "game/data/events/character_action_info.h"

namespace game {
namespace {

std::shared_ptr<const CharacterEffectAction> action(int repetitions) {
    auto a = std::make_shared<CharacterEffectAction>();
    a->repetitions = repetitions;
    return a;
}

// Builds one action per entry, with that many repetitions. The default of -1 charges means that
// firing is neither gated nor paid for.
CharacterEffectLevel level(std::vector<int> repetitions, int charges = -1) {
    CharacterEffectLevel l;
    for (int r : repetitions) l.actions.push_back(action(r));
    l.charges = charges;
    return l;
}

// Takes the effect by value, so later changes to the caller's effect do not reach the definition,
// though the actions behind the shared pointers stay common to both.
std::shared_ptr<CharacterData> definition(CharacterEffect effect) {
    auto d = std::make_shared<CharacterData>();
    d->type = CharacterData::KNIGHT;
    d->effects.push_back(std::move(effect));
    return d;
}

// The action indices of the CHARACTER_ACTION events, in list order.
std::vector<int> action_indices(const std::vector<Event>& events) {
    std::vector<int> out;
    for (const Event& e : events) {
        if (e.type == Event::CHARACTER_ACTION) out.push_back(e.get_character_action_info().action_index);
    }
    return out;
}

TEST(CharacterEffect, LevelFallbacks) {
    CharacterEffect only3;
    only3.base = level({1});
    only3.lvl3_override = level({2});
    // Addresses are compared, so the result must point into the effect itself and is valid only as
    // long as that level exists.
    EXPECT_EQ(only3.get_effect_for_level(1), &*only3.base);
    EXPECT_EQ(only3.get_effect_for_level(2), &*only3.base);
    EXPECT_EQ(only3.get_effect_for_level(3), &*only3.lvl3_override);

    CharacterEffect only2;
    only2.base = level({1});
    only2.lvl2_override = level({2});
    EXPECT_EQ(only2.get_effect_for_level(1), &*only2.base);
    EXPECT_EQ(only2.get_effect_for_level(2), &*only2.lvl2_override);
    // Without its own override, level 3 takes the one of level 2 before it would fall back to the
    // base.
    EXPECT_EQ(only2.get_effect_for_level(3), &*only2.lvl2_override);
}

class EffectLevelFixture : public ::testing::Test {
protected:
    std::vector<std::shared_ptr<Character>> chars_with(const CharacterEffectLevel& l) {
        CharacterEffect e;
        e.effect_trigger = EffectTrigger{};
        e.base = l;
        _definition = definition(e);
        return {Character::create(_definition), Character::create(_definition)};
    }
    std::shared_ptr<CharacterData> _definition;
};

TEST_F(EffectLevelFixture, RepetitionsInStackOrderWithoutCharges) {
    const CharacterEffectLevel l = level({1, 3});
    auto chars = chars_with(l);
    const std::vector<Event> events = l.execute(chars, 0, 1, -1, 42);
    // Action 0 repeats once and action 1 three times; taken from the back, action 0 runs first and
    // the three runs of action 1 follow.
    EXPECT_EQ(action_indices(events), (std::vector<int>{1, 1, 1, 0}));
    ASSERT_EQ(events.size(), 4u);
    for (const Event& e : events) {
        EXPECT_EQ(e.type, Event::CHARACTER_ACTION);
        EXPECT_EQ(e.receiver, 0);
        EXPECT_EQ(e.subject, 1);
        EXPECT_EQ(e.target, -1);
        EXPECT_EQ(e.get_character_action_info().amount, 42);
        EXPECT_EQ(CharacterActionInfo::deserialize(e.data).action_index, e.action_index);
    }
}

TEST_F(EffectLevelFixture, ChargesGateTheFiringAndAreSpentLast) {
    const CharacterEffectLevel l = level({2, 1}, 2);
    auto chars = chars_with(l);
    chars[0]->set_charges(0, Character::FORCE_BATTLE);
    EXPECT_TRUE(l.execute(chars, 0, -1, -1).empty());

    chars[0]->set_charges(1, Character::FORCE_BATTLE);
    const std::vector<Event> events = l.execute(chars, 0, -1, -1);
    ASSERT_EQ(events.size(), 4u);
    // The spend event lies at the front and is therefore taken last, after the 2 + 1 action
    // events. The firing hero is its receiver, subject and target.
    const Event& spend = events.front();
    EXPECT_EQ(spend.type, Event::CHANGE_CHARGES);
    EXPECT_EQ(spend.receiver, 0);
    EXPECT_EQ(spend.subject, 0);
    EXPECT_EQ(spend.target, 0);
    EXPECT_EQ(ChangeChargesInfo::deserialize(spend.data), ChangeChargesInfo(-1, Character::FORCE_BATTLE));
    EXPECT_EQ(action_indices(events), (std::vector<int>{1, 0, 0}));

    // Only the battle charges count, in the shop too.
    chars[0]->set_charges(5, Character::FORCE_PERMA);
    chars[0]->set_charges(0, Character::FORCE_BATTLE);
    EXPECT_TRUE(l.execute(chars, 0, -1, -1).empty());
}

TEST_F(EffectLevelFixture, IgnoringChargesFiresWithoutSpending) {
    const CharacterEffectLevel l = level({1}, 2);
    auto chars = chars_with(l);
    chars[0]->set_charges(0, Character::FORCE_BATTLE);
    // The last argument skips the charge gate, so a hero with 0 charges fires, and no spend event
    // is added.
    const std::vector<Event> events = l.execute(chars, 0, -1, -1, 0, true);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, Event::CHARACTER_ACTION);
}

TEST_F(EffectLevelFixture, EffectExecutesTheLevelInForce) {
    auto chars = chars_with(level({1}));
    CharacterEffect copied;
    copied.base = level({1, 1, 1});
    chars[0]->effect_copy = std::make_shared<Character::EffectCopy>();
    chars[0]->effect_copy->data = definition(copied);
    // A copy that cannot trigger is ignored and the hero's own single action runs. Once
    // can_trigger is set the copied effect takes its place with 3 events, while hero 1 has no copy
    // and keeps 1.
    EXPECT_EQ(CharacterEffect::execute(chars, 0, -1, -1).size(), 1u);
    chars[0]->effect_copy->can_trigger = true;
    EXPECT_EQ(CharacterEffect::execute(chars, 0, -1, -1).size(), 3u);
    EXPECT_EQ(CharacterEffect::execute(chars, 1, -1, -1).size(), 1u);
}

// Quietly: the loader refuses such content, and a check runs for every notification.
TEST(CharacterEffectTrigger, AnEffectWithoutTriggerNeverFiresAndLogsNothing) {
    CharacterEffect e;
    e.base = level({1});
    auto chars = std::vector<std::shared_ptr<Character>>{Character::create(definition(e))};
    engine::log::Capture log;
    // INVALID is asked too, so a missing trigger must not count as equal to it.
    EXPECT_FALSE(e.gets_triggered(nullptr, chars, EffectTrigger::INVALID, 0, -1, -1));
    EXPECT_FALSE(e.gets_triggered(nullptr, chars, EffectTrigger::ON_SOLD, 0, -1, -1));
    EXPECT_EQ(log.count(engine::log::Level::WARNING), 0u);

    e.effect_trigger = EffectTrigger{};
    e.effect_trigger->trigger = EffectTrigger::ON_SOLD;
    // The trigger is read from e: the hero's definition holds a copy made before the trigger was
    // set.
    EXPECT_TRUE(e.gets_triggered(nullptr, chars, EffectTrigger::ON_SOLD, 0, -1, -1));
    EXPECT_FALSE(e.gets_triggered(nullptr, chars, EffectTrigger::ON_BOUGHT, 0, -1, -1));
}

#if !defined(NDEBUG) && GTEST_HAS_DEATH_TEST
TEST(CharacterEffectDeathTest, SummoningAsTheFirstDeathActionStopsDebugBuilds) {
    // The threadsafe style starts the test binary anew for the death statement instead of only
    // forking, which matters when other threads are running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    CharacterEffect e;
    e.effect_trigger = EffectTrigger{};
    e.effect_trigger->trigger = EffectTrigger::ON_DEATH;
    e.base = CharacterEffectLevel{};
    e.base->actions.push_back(std::make_shared<CharacterEffectActionSummon>());
    auto chars = std::vector<std::shared_ptr<Character>>{Character::create(definition(e))};
    EXPECT_DEATH(e.gets_triggered(nullptr, chars, EffectTrigger::ON_DEATH, 0, -1, -1),
                 "You probably want to use ON_REMOVED_FROM_GRID for summoning");
    // Summoning on removal is the intended way; a summon behind another action is left alone.
    e.effect_trigger->trigger = EffectTrigger::ON_REMOVED_FROM_GRID;
    EXPECT_TRUE(e.gets_triggered(nullptr, chars, EffectTrigger::ON_REMOVED_FROM_GRID, 0, -1, -1));
    e.effect_trigger->trigger = EffectTrigger::ON_DEATH;
    // The check looks at the first action only: with an ordinary action at index 0 the summon
    // moves to index 1 and ON_DEATH passes.
    e.base->actions.insert(e.base->actions.begin(), action(1));
    EXPECT_TRUE(e.gets_triggered(nullptr, chars, EffectTrigger::ON_DEATH, 0, -1, -1));
}
#endif

}  // namespace
}  // namespace game
