#pragma once
// What effect actions need of the game beyond the heroes in front of them:
// the loaded hero definitions, the run's deck and counters, the battle's
// statistics and the two actions that change the run at once. The game
// answers from its services; tests answer from a small fake.

#include <memory>
#include <vector>

#include "engine/core/random.h"
#include "game/data/character_data.h"
#include "game/data/rarity.h"

namespace game {

class EffectActionEnvironment {
public:
    virtual ~EffectActionEnvironment() = default;

    // The loaded definition of a hero type; a type no definition has gives the first loaded
    // definition. Null only when nothing is loaded.
    virtual std::shared_ptr<const CharacterData> get_character_data(CharacterData::Type type) const = 0;
    // Every loaded definition of a rarity, in content order (not limited to the run's deck).
    virtual std::vector<std::shared_ptr<const CharacterData>> get_characters_from_rarity(
        Rarity::Value rarity) const = 0;
    // The hero types the run's active deck holds for a rarity.
    virtual std::vector<CharacterData::Type> get_deck_characters(Rarity::Value rarity) const = 0;
    // A hero of the active deck for the current round: a rarity by the round's odds, then a hero.
    virtual CharacterData::Type get_random_character_for_round(engine::Random& random) const = 0;
    // Free hero slots of the run (slots_total minus slots_used).
    virtual int get_empty_slots() const = 0;
    // Heroes of a side killed so far in the current round.
    virtual int get_allies_killed(bool is_left_side) const = 0;
    // Offers one more level-up reward from now on and plays the slot-purchase sound.
    virtual void gain_more_rewards() = 0;
    // Adds to the income paid on top of the coins of every later round, at once.
    virtual void gain_income(int amount) = 0;
};

}  // namespace game
