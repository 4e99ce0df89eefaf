#pragma once
// Running a few events over test heroes and reading the replay actions back.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/random.h"
#include "game/data/events/change_stack_info.h"
#include "game/resolver/action.h"
#include "game/resolver/event_resolver.h"
#include "game/resolver/resolver_fixtures.h"
#include "game/resolver/resolver_probe.h"

namespace game::fixtures {

constexpr bool L = true;
constexpr bool R = false;

inline int64_t stack(BuffStack::Type type, int amount) {
    return ChangeStackInfo(type, amount).get_serialized();
}

// Runs events over the fixture's heroes; every case starts on a fresh resolver, as the game
// uses one per resolution.
class ResolverTest : public ::testing::Test {
protected:
    std::vector<Action> run(const std::vector<Event>& initial) { return resolver->resolve(initial, chars); }
    virtual void fresh() { resolver = std::make_unique<EventResolver>(random); }

    engine::Random random{7};
    std::unique_ptr<EventResolver> resolver = std::make_unique<EventResolver>(random);
    EventResolver::CharacterList chars;
};

// A hero whose effect never fires and which logs nothing about a missing trigger.
inline std::shared_ptr<Character> plain(int health, int attack, GridPos cell, bool is_left_side,
                                        CharacterData::Type type = CharacterData::KNIGHT) {
    HeroRecipe recipe;
    recipe.health = health;
    recipe.attack = attack;
    recipe.type = type;
    recipe.trigger = EffectTrigger::INVALID;
    return hero(recipe, cell, is_left_side);
}

// Gives the hero a stack in both value sets.
inline void give(Character& hero, BuffStack::Type type, int amount) {
    hero.get_stacks(Character::FORCE_PERMA).emplace_back(type, amount);
    hero.get_stacks(Character::FORCE_BATTLE).emplace_back(type, amount);
}

// Moves the hero into the shop phase: out of battle, permanent and battle values alike.
inline void to_shop(Character& hero) {
    hero.is_in_battle = false;
}

inline std::vector<Action::ActionType> types_of(const std::vector<Action>& actions) {
    std::vector<Action::ActionType> types;
    types.reserve(actions.size());
    for (const Action& action : actions) types.push_back(action.type);
    return types;
}

// The actions of one type, in order.
inline std::vector<Action> only(const std::vector<Action>& actions, Action::ActionType type) {
    std::vector<Action> result;
    for (const Action& action : actions) {
        if (action.type == type) result.push_back(action);
    }
    return result;
}

}  // namespace game::fixtures
