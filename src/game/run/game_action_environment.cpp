/*
 * Answers effect actions by looking things up at the moment of the call; nothing is cached here,
 * so an answer follows the run as it stands. Hero and round queries go to the GameManager, and the
 * count of deaths to StatsPerRound. Deck queries share _deck(), which chooses between the run's
 * deck and the deck service's. The two gain methods change the run and need one in play: without
 * it they log a warning and change nothing.
 */
#include "game/run/game_action_environment.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/battle/stats_per_round.h"
#include "game/run/deck_manager.h"
#include "game/run/game_manager.h"
#include "game/run/game_state.h"

namespace game {

namespace {
constexpr std::string_view LOG = "run";
}

// Owns none of the three: the game, the deck service when given and the round statistics must
// outlive this object.
GameActionEnvironment::GameActionEnvironment(GameManager& game, const DeckManager* decks,
                                             const StatsPerRound& stats_per_round)
    : _game(game), _decks(decks), _stats_per_round(stats_per_round) {}

// The pointer carries no ownership; the callers here use it within one call and do not keep it.
const Deck* GameActionEnvironment::_deck() const {
    if (const Deck* deck = _game.run().active_deck()) return deck;
    if (_decks && _decks->active_deck()) return _decks->active_deck().get();
    return nullptr;
}

std::shared_ptr<const CharacterData> GameActionEnvironment::get_character_data(CharacterData::Type type) const {
    return _game.content().get_character_data(type);
}

std::vector<std::shared_ptr<const CharacterData>> GameActionEnvironment::get_characters_from_rarity(
    Rarity::Value rarity) const {
    return _game.content().get_characters_from_rarity(rarity);
}

// No deck and a deck without an entry for the rarity both give an empty list, without a log line.
std::vector<CharacterData::Type> GameActionEnvironment::get_deck_characters(Rarity::Value rarity) const {
    std::vector<CharacterData::Type> types;
    const Deck* deck = _deck();
    if (!deck) return types;
    auto it = deck->characters_per_rarity.find(rarity);
    if (it == deck->characters_per_rarity.end()) return types;
    for (const auto& hero : it->second) types.push_back(hero->type);
    return types;
}

CharacterData::Type GameActionEnvironment::get_random_character_for_round(engine::Random& random) const {
    const Deck* deck = _deck();
    if (!deck) {
        engine::log::warning(LOG, "No deck to draw a hero of the round from");
        return CharacterData::INVALID;
    }
    // The round comes from the run's counter and must be at least 1, which the odds look-up
    // asserts. A null hero was already logged by the draw.
    auto hero = _game.get_random_character_for_round(_game.run().counters().rounds.get(), *deck, random);
    return hero ? hero->type : CharacterData::INVALID;
}

int GameActionEnvironment::get_empty_slots() const {
    // With 4 slots in all and 5 used the difference is -1, which is reported as 0.
    return std::max(0, _game.run().counters().slots_total.get() - _game.run().counters().slots_used.get());
}

int GameActionEnvironment::get_allies_killed(bool is_left_side) const {
    return _stats_per_round.get_allies_killed(is_left_side);
}

void GameActionEnvironment::gain_more_rewards() {
    if (!_game.run().state()) {
        engine::log::warning(LOG, "No run to offer more level-up rewards in");
        return;
    }
    // A fifth offer does not exist, and a saved run holding more would be refused on continue.
    _game.run().set_max_level_up_rewards(
        std::min(_game.run().state()->max_level_up_rewards + 1, GameState::MAX_LEVEL_UP_REWARDS));
    // Emitted after the new count is set, also when the cap left it unchanged.
    more_rewards_gained.emit();
}

void GameActionEnvironment::gain_income(int amount) {
    if (!_game.run().state()) {
        engine::log::warning(LOG, "No run to gain income in");
        return;
    }
    _game.run().add_additional_income(amount);
}

}  // namespace game
