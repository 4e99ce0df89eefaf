#pragma once
// An environment for effect actions that answers as a game with nothing: no
// definitions, no deck, no free slots, nobody killed. Tests derive from it to
// answer only what they set up.

#include <memory>
#include <vector>

#include "engine/core/random.h"
#include "game/data/actions/effect_action_environment.h"
#include "game/data/character_data.h"
#include "game/data/rarity.h"

namespace test_support {

class EmptyEnvironment : public game::EffectActionEnvironment {
public:
    std::shared_ptr<const game::CharacterData> get_character_data(game::CharacterData::Type) const override {
        return nullptr;
    }
    std::vector<std::shared_ptr<const game::CharacterData>> get_characters_from_rarity(
        game::Rarity::Value) const override {
        return {};
    }
    std::vector<game::CharacterData::Type> get_deck_characters(game::Rarity::Value) const override { return {}; }
    game::CharacterData::Type get_random_character_for_round(engine::Random&) const override {
        return game::CharacterData::INVALID;
    }
    int get_empty_slots() const override { return 0; }
    int get_allies_killed(bool) const override { return 0; }
    void gain_more_rewards() override {}
    void gain_income(int) override {}
};

}  // namespace test_support
