#pragma once
// What effect actions ask of the game, answered from the loaded hero
// definitions alone: no run, no deck beyond the definitions, no slots.

#include <memory>
#include <vector>

#include "game/data/actions/effect_action_environment.h"
#include "game/data/character_data.h"

namespace battle_sim {

class SimEnvironment : public game::EffectActionEnvironment {
public:
    explicit SimEnvironment(std::vector<std::shared_ptr<const game::CharacterData>> definitions)
        : _definitions(std::move(definitions)) {}

    // The definition of the type; none when the content has no such hero.
    std::shared_ptr<const game::CharacterData> find(game::CharacterData::Type type) const;

    std::shared_ptr<const game::CharacterData> get_character_data(game::CharacterData::Type type) const override;
    std::vector<std::shared_ptr<const game::CharacterData>> get_characters_from_rarity(
        game::Rarity::Value rarity) const override;
    // Every hero of the rarity stands in for a deck.
    std::vector<game::CharacterData::Type> get_deck_characters(game::Rarity::Value rarity) const override;
    game::CharacterData::Type get_random_character_for_round(engine::Random& random) const override;
    int get_empty_slots() const override { return 0; }
    // No earlier battle of the round.
    int get_allies_killed(bool) const override { return 0; }
    void gain_more_rewards() override {}
    // A battle of its own pays no later round.
    void gain_income(int) override {}

private:
    std::vector<std::shared_ptr<const game::CharacterData>> _definitions;
};

}  // namespace battle_sim
