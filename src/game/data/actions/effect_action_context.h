#pragma once
// Everything an action run reads besides its heroes: the rules' random
// generator, the game's answers and, inside a resolution, its world state.

#include "engine/core/random.h"
#include "game/data/actions/effect_action_environment.h"

namespace game {

struct EffectActionScratch;
struct WorldState;

struct EffectActionContext {
    engine::Random& random;
    // Null without the game's services: no hero definitions (a summon is prevented), no free
    // slots, no heroes killed, and no reward gained.
    EffectActionEnvironment* environment = nullptr;
    // Freeze states, burn tiles and the round's deaths so far, which the amounts that count
    // allies killed read in place of the environment's; null outside a resolution (shop items,
    // level-up rewards).
    const WorldState* world_state = nullptr;
    // Lists reused across runs; null: the run uses its own.
    EffectActionScratch* scratch = nullptr;
};

}  // namespace game
