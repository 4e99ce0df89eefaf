#pragma once
// Base of every effect action: which heroes it concerns and how often it runs.
// The kinds are small subclasses that report their kind and compute their
// amounts.

#include <cstdint>
#include <memory>
#include <vector>

#include "game/resolver/event.h"

namespace engine {
class Random;
}

namespace game {

class Character;
class CharacterFilter;
struct WorldState;

class CharacterEffectAction {
public:
    enum Type {
        INVALID = 0,
        ATTACK = 1,
        DEAL_DAMAGE = 2,
        CHANGE_STATS = 3,
        SUMMON = 4,
        COIN_GAIN = 5,
        CHANGE_STACK = 6,
        INCREASE_EXPERIENCE = 7,
        GAIN_SLOT = 8,
        GAIN_MORE_REWARDS = 9,
        REROLL_ONE = 10,
        USE_THROWABLE_BUFFS = 11,
        INCREASE_BUFFS = 12,
        COPY_EFFECT = 13,
        STEAL_STACKS = 14,
        TRIGGER_EFFECT = 15,
        TRIGGER_STACK = 16,
        INCREASE_CHARGES = 17,
        REPLACE_DEBUFF_WITH_STATS = 18,
        REROLL_SHOP = 19,
        SPLIT_REMAINING_POISON = 20,
        KILL_AND_ABSORB = 21,
        GAIN_REROLL = 22,
        SATYR = 23,
        GAIN_INCOME = 24,
        BURN_TILE = 25,
        INCREMENT_BURN = 26,
        TRIGGER_BURN = 27,
        BURN_TILE_AND_TRIGGER = 28,
    };

    enum FilterSelector {
        ALL = 0,
        SELECT_RANDOM = 1,
        HIGHEST_HEALTH = 2,
        HIGHEST_ATTACK = 3,
        LOWEST_HEALTH = 4,
        LOWEST_ATTACK = 5,
    };

    virtual ~CharacterEffectAction() = default;

    virtual Type get_type() const { return INVALID; }

    // Runs the action once for the receiver and returns the events that carry it out, in stack
    // order (the last is handled first). world_state is null outside a resolution. The kinds
    // override it; the base kind has nothing to do.
    virtual std::vector<Event> execute(const WorldState* /*world_state*/,
                                       const std::vector<std::shared_ptr<Character>>& /*all_chars*/,
                                       int /*receiver_id*/, int /*subject_id*/, int /*target_id*/,
                                       int64_t /*amount*/, engine::Random& /*random*/) const {
        return {};
    }

    // Candidates of the action; none means no candidates.
    std::shared_ptr<const CharacterFilter> filter;
    FilterSelector filter_selector = ALL;
    // Heroes counted for an amount of type FILTER_COUNT.
    std::shared_ptr<const CharacterFilter> count_filter;
    // Runs per firing of the effect.
    int repetitions = 1;
};

}  // namespace game
