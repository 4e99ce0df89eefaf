/*
 * Replaces the summon's choice of hero with a draw from the run's deck.
 */
#include "game/data/actions/character_effect_action_gain_free_character.h"

#include "engine/core/log.h"

namespace game {

void CharacterEffectActionGainFreeCharacter::validate(std::vector<std::string>& issues) const {
    _validate_summon(issues);
}

CharacterData::Type CharacterEffectActionGainFreeCharacter::get_character_type(
    const EffectActionEnvironment& environment, engine::Random& random, const Character&, const Character*,
    const Character*, int64_t) const {
    // Without random_type the environment chooses for the round, and random_rarity is not read.
    if (!random_type) return environment.get_random_character_for_round(random);
    const std::vector<CharacterData::Type> deck = environment.get_deck_characters(random_rarity);
    // Tested before the draw, since an empty list has nothing to pick from.
    if (deck.empty()) {
        engine::log::warning("actions", "the deck holds no hero of rarity {} to give", static_cast<int>(random_rarity));
        return CharacterData::INVALID;
    }
    return random.pick(deck);
}

}  // namespace game
