#pragma once
// A free hero from the run's active deck: a level-up reward that summons. It
// ignores character_selector and character_type; everything else is the summon's.

#include <string>
#include <vector>

#include "game/data/actions/character_effect_action_summon.h"
#include "game/data/actions/effect_action_kind.h"

namespace game {

// A summon by kind, under a class name of its own.
class CharacterEffectActionGainFreeCharacter
    : public EffectActionKind<CharacterEffectActionGainFreeCharacter, CharacterEffectAction::SUMMON,
                              "CharacterEffectActionGainFreeCharacter", CharacterEffectActionSummon> {
public:
    void validate(std::vector<std::string>& issues) const override;

    // With random_type a hero of the deck of random_rarity; otherwise a hero of the deck for the
    // current round. INVALID when the deck holds none of that rarity.
    CharacterData::Type get_character_type(const EffectActionEnvironment& environment, engine::Random& random,
                                           const Character& receiver, const Character* subject, const Character* target,
                                           int64_t trigger_amount) const override;
};

}  // namespace game
