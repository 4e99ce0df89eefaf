#pragma once
// The game's answers to effect actions: hero definitions from the loaded
// content, the run's deck, round and relics, its free slots, the round's
// deaths, and the one action that changes the run at once.

#include <memory>
#include <vector>

#include "engine/core/signal.h"
#include "game/data/actions/effect_action_environment.h"

namespace game {

class Deck;
class DeckManager;
class GameManager;
class StatsPerRound;

class GameActionEnvironment : public EffectActionEnvironment {
public:
    // `decks` gives the deck while no run is in play; it may be null.
    GameActionEnvironment(GameManager& game, const DeckManager* decks, const StatsPerRound& stats_per_round);

    std::shared_ptr<const CharacterData> get_character_data(CharacterData::Type type) const override;
    std::vector<std::shared_ptr<const CharacterData>> get_characters_from_rarity(Rarity::Value rarity) const override;
    std::vector<CharacterData::Type> get_deck_characters(Rarity::Value rarity) const override;
    // INVALID (logged) when there is no deck or it holds no hero of the rarity drawn.
    CharacterData::Type get_random_character_for_round(engine::Random& random) const override;
    // Never below 0.
    int get_empty_slots() const override;
    int get_allies_killed(bool is_left_side) const override;
    // Raises max_level_up_rewards of the run by 1 and announces more_rewards_gained.
    void gain_more_rewards() override;
    // Raises additional_income of the run.
    void gain_income(int amount) override;

    // The sound of a bought slot plays on it.
    engine::Signal<> more_rewards_gained;

private:
    // The run's copy of the deck; the deck service's active deck before the first run.
    const Deck* _deck() const;

    GameManager& _game;
    const DeckManager* _decks;
    const StatsPerRound& _stats_per_round;
};

}  // namespace game
