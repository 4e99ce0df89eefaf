#pragma once
// Running a few events over test heroes and reading the replay actions back.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/random.h"
#include "game/data/events/attack_deal_damage_info.h"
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

// A change of the target's stack, shown as coming from the subject.
inline Event stack_event(BuffStack::Type type, int amount, int subject, int target, int receiver = -1) {
    return Event(Event::CHANGE_STACK, stack(type, amount), receiver, subject, target);
}

// Damage of a kind that the subject deals the target.
inline Event damage_event(int amount, AttackDealDamageInfo::DamageType type, int subject, int target,
                          int receiver = -1) {
    AttackDealDamageInfo info(amount);
    info.damage_type = type;
    return Event(Event::DEAL_DAMAGE, info.get_serialized(), receiver, subject, target);
}

// Runs events over the fixture's heroes; a case that needs a fresh resolver, as the game
// uses one per resolution, asks for it. A fixture of random draws chooses its seed.
class ResolverTest : public ::testing::Test {
protected:
    explicit ResolverTest(uint64_t seed = 7) : random(seed) {}

    std::vector<Action> run(const std::vector<Event>& initial) { return resolver->resolve(initial, chars); }
    virtual void fresh() { resolver = std::make_unique<EventResolver>(random); }

    engine::Random random;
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
