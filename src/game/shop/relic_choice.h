#pragma once
// The rules of the relic choice: from round 2 on (never in the demo build)
// each shop turn begins with up to three relics drawn without putting back;
// the player takes one, which acts at once and on later turns, or skips it
// for a coin. The open choice is saved with the run. The Shop owns one; what
// is seen goes through the ShopPresenter.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/character_data.h"
#include "game/data/grid_pos.h"
#include "game/data/relics/relic_data.h"
#include "game/run/game_state.h"

namespace game {

class GameManager;
class Shop;

class RelicChoice {
public:
    using RelicList = std::vector<std::shared_ptr<const RelicData>>;
    static constexpr int CHOICES = GameState::RELIC_CHOICES;

    explicit RelicChoice(Shop& shop);

    bool is_open() const { return _open; }
    const RelicList& current_relics() const { return _relics; }

    // After the walk back from a battle: opens a new choice, empty when no relic can be offered,
    // and returns true; false (and the turn starts at once) in round 1, in the demo build, or
    // while one is open.
    bool spawn_relics();
    // Reopens the run's pending choice; false when there is none.
    bool load_from_game_state();
    bool is_relic_possible(const RelicData& relic) const;
    // Draws the offer into current_relics and saves it with the run.
    void populate_relics();

    // A card was chosen: the relic is gained and the choice closes, which starts the turn.
    bool relic_button_pressed(int index);
    // The skip button: one coin, and the choice closes.
    bool skip();
    void toggle_hidden();
    // The turn ends while the choice is open: it goes without a relic.
    void abort();

    // The relic is the player's: its count grows, its gain acts, its cost is paid.
    void gain_relic(const std::shared_ptr<const RelicData>& relic);
    // A relic of any record taken as a card would be (developer tools, simulations): gained, and
    // an open choice closes, which starts the turn.
    void take_relic(const std::shared_ptr<const RelicData>& relic);
    // The card's text: the translated description with its amounts filled in.
    std::string card_description(const RelicData& relic) const;
    // The same text for any screen of the run (the heads-up display's relic row).
    static std::string describe(const RelicData& relic, const GameManager& game,
                                const std::function<std::string(std::string_view)>& translate);
    // An owned relic's text in the relic row: its amounts for the count owned.
    static std::string describe_owned(const RelicData& relic, int count,
                                      const std::function<std::string(std::string_view)>& translate);

    // The lowest rarity the round does not offer yet (legendary when it offers all), and a hero
    // of it from the run's deck.
    CharacterData::Type get_random_char_of_higher_rarity() const;
    // A free cell of the squad grid, none when it is full.
    std::optional<GridPos> get_random_free_pos_on_grid() const;
    // Five experience for a squad hero of the lowest experience.
    void do_level_boost();

private:
    void _open_with(RelicList relics);
    void _close(bool start_turn);
    static std::string _fill(const RelicData& relic, const std::function<std::string(std::string_view)>& translate,
                             int count);

    Shop& _shop;
    bool _open = false;
    bool _hidden = false;
    RelicList _relics;
};

}  // namespace game
