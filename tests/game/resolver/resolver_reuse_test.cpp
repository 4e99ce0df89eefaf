// One resolver serving battle after battle: nothing of a resolution reaches the next.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/random.h"
#include "game/data/actions/action_board.h"
#include "game/data/actions/character_effect_action_summon.h"
#include "game/resolver/action.h"
#include "game/resolver/event_resolver.h"
#include "resolution_helpers.h"

namespace game {
namespace {

using fixtures::hero;
using fixtures::HeroRecipe;
using fixtures::L;
using fixtures::R;
using fixtures::scripted;

// The armour that hero 1 gains at the start and at the end of the battle, named as its own
// gain both times, so that both answers of its loop-breaker trigger share one key.
std::shared_ptr<fixtures::ScriptedAction> armour_for_hero_one() {
    return scripted(
        [](int, int, int, int64_t) { return std::vector<Event>{fixtures::stack_event(BuffStack::ARMOR, 1, 1, 1)}; });
}

// At the start also a freeze stack for the right front hero (4): gained before the first row
// step, it waits for the start's own freeze rolls.
std::shared_ptr<fixtures::ScriptedAction> armour_and_an_early_freeze() {
    return scripted([](int, int, int, int64_t) {
        return std::vector<Event>{fixtures::stack_event(BuffStack::ARMOR, 1, 1, 1),
                                  fixtures::stack_event(BuffStack::FREEZE, 1, 3, 4)};
    });
}

std::shared_ptr<CharacterEffectActionSummon> summon_skeleton() {
    auto action = std::make_shared<CharacterEffectActionSummon>();
    action->character_type = CharacterData::SKELETON;
    action->spawn_pos = CharacterEffectActionSummon::SpawnPositionType::SAME;
    return action;
}

// The left side wins. On the way its front hero burns the enemy front cell, hero 1 answers
// every buff once per row step (and its last answer, to the armour of the end of battle, is
// never forgotten by a row step), the right necromancer leaves a skeleton behind, and the
// right hero with ten freeze stacks is frozen at the start.
EventResolver::CharacterList squads() {
    const auto tooltip = fixtures::tooltip_action();
    EventResolver::CharacterList chars;
    auto burner = hero({.health = 30, .attack = 4}, {0, 0}, L);
    fixtures::give(*burner, BuffStack::BURNING, 6);
    chars.push_back(burner);
    chars.push_back(
        hero({.health = 20, .attack = 3, .trigger = EffectTrigger::ON_BUFF_GAINED, .actions = {tooltip}}, {0, 1}, L));
    chars.push_back(hero(
        {.health = 20, .attack = 3, .trigger = EffectTrigger::ON_END_OF_BATTLE, .actions = {armour_for_hero_one()}},
        {0, 2}, L));
    chars.push_back(hero({.health = 10,
                          .attack = 1,
                          .trigger = EffectTrigger::ON_START_OF_BATTLE,
                          .actions = {armour_and_an_early_freeze()}},
                         {1, 0}, L));
    chars.push_back(fixtures::plain(5, 1, {0, 0}, R));
    chars.push_back(hero({.health = 4,
                          .attack = 1,
                          .trigger = EffectTrigger::ON_REMOVED_FROM_GRID,
                          .actions = {summon_skeleton()},
                          .type = CharacterData::NECROMANCER},
                         {0, 1}, R));
    auto frozen = fixtures::plain(4, 1, {0, 2}, R);
    fixtures::give(*frozen, BuffStack::FREEZE, 10);
    chars.push_back(frozen);
    return chars;
}

class ResolverReuse : public testing::Test {
protected:
    ResolverReuse() {
        environment.definitions = {fixtures::definition(
            {.health = 2, .attack = 1, .trigger = EffectTrigger::INVALID, .type = CharacterData::SKELETON})};
    }

    std::vector<Action> battle(EventResolver& resolver, EventResolver::CharacterList& chars) {
        inside(resolver).setup().action_environment = &environment;
        return resolver.resolve({Event(Event::START_BATTLE)}, chars);
    }

    test::FakeEnvironment environment;
    engine::Random random{5};
};

TEST_F(ResolverReuse, TheSecondBattleMatchesTheSameBattleOnAFreshResolver) {
    EventResolver reused(random);
    EventResolver::CharacterList first = squads();
    const std::vector<Action> first_actions = battle(reused, first);
    // What the first battle leaves behind.
    ASSERT_EQ(first_actions.back(), Action(Action::BATTLE_RESULT, 1));
    ASSERT_TRUE(inside(reused).world_state().burn_tiles.get_tile({0, 0}, R) != nullptr);
    ASSERT_GT(inside(reused).world_state().burn_tiles.get_tile({0, 0}, R)->amount, 0);
    ASSERT_TRUE(inside(reused).already_triggered().contains({1, 1, 1}));
    ASSERT_GT(first.size(), 7u) << "the necromancer's skeleton joined the list";
    ASSERT_TRUE(std::any_of(first_actions.begin(), first_actions.end(),
                            [](const Action& a) { return a.type == Action::FREEZE; }));
    ASSERT_GE(inside(reused).world_state().right_side_deaths, 1);

    random = engine::Random(11);
    EventResolver::CharacterList second = squads();
    const std::vector<Action> second_actions = battle(reused, second);
    const int64_t second_events = reused.handled_event_count();

    random = engine::Random(11);
    EventResolver fresh(random);
    EventResolver::CharacterList alone = squads();
    EXPECT_EQ(second_actions, battle(fresh, alone));
    EXPECT_EQ(second_events, fresh.handled_event_count());
    EXPECT_EQ(second.size(), alone.size());
    EXPECT_EQ(reused.stats().size(), fresh.stats().size());
    EXPECT_EQ(inside(reused).world_state().left_side_deaths, inside(fresh).world_state().left_side_deaths);
    EXPECT_EQ(inside(reused).world_state().right_side_deaths, inside(fresh).world_state().right_side_deaths);
}

TEST_F(ResolverReuse, ASummonIsMadeAnewOnlyFromAHeroNobodyHolds) {
    const size_t squad_size = squads().size();
    // The heroes a battle summoned: those after the squads in its list.
    auto summoned = [&](const EventResolver::CharacterList& chars) {
        std::vector<const Character*> heroes;
        for (size_t i = squad_size; i < chars.size(); ++i) heroes.push_back(chars[i].get());
        return heroes;
    };
    EventResolver reused(random);
    EventResolver::CharacterList first = squads();
    battle(reused, first);
    ASSERT_GT(first.size(), squad_size);
    // The caller lets its list go but keeps one summon.
    const std::shared_ptr<Character> kept = first.back();
    first.clear();
    const int kept_health = kept->get_health();

    EventResolver::CharacterList second = squads();
    battle(reused, second);
    const std::vector<const Character*> released = summoned(second);
    ASSERT_FALSE(released.empty());
    EXPECT_EQ(std::count(released.begin(), released.end(), kept.get()), 0);
    EXPECT_EQ(kept->get_health(), kept_health);
    second.clear();

    // Nobody holds the second battle's summons now: the third battle's are made in their place,
    // and fight as new heroes would.
    random = engine::Random(23);
    EventResolver::CharacterList third = squads();
    const std::vector<Action> third_actions = battle(reused, third);
    random = engine::Random(23);
    EventResolver fresh(random);
    EventResolver::CharacterList alone = squads();
    EXPECT_EQ(third_actions, battle(fresh, alone));
    const std::vector<const Character*> again = summoned(third);
    ASSERT_FALSE(again.empty());
    size_t made_anew = 0;
    for (const Character* hero : again) {
        EXPECT_NE(hero, kept.get());
        made_anew += static_cast<size_t>(std::count(released.begin(), released.end(), hero));
    }
    EXPECT_EQ(made_anew, std::min(again.size(), released.size()));
}

}  // namespace
}  // namespace game
