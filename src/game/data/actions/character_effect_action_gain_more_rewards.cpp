#include "game/data/actions/character_effect_action_gain_more_rewards.h"

#include "game/data/character.h"

namespace game {

std::vector<Event> CharacterEffectActionGainMoreRewards::_build_events(const Run& run) const {
    run.environment.gain_more_rewards();
    return {};
}

}  // namespace game
