/*
 * Changes the environment directly while events are being built, so each run takes effect
 * immediately.
 */
#include "game/data/actions/character_effect_action_gain_more_rewards.h"

#include "game/data/character.h"

namespace game {

void CharacterEffectActionGainMoreRewards::_append_events(const Run& run, std::vector<Event>&) const {
    run.environment.gain_more_rewards();
}

}  // namespace game
