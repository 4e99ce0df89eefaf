#pragma once
// The run in play: its counters, relics and saved state, the heroes handed
// between shop and battle, the interaction blockers, and the run's life cycle
// (start, continuation, saving). Everything is read through const accessors;
// each change the game makes to the run is one named call here.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/signal.h"
#include "game/battle/battle.h"
#include "game/data/deck.h"
#include "game/data/rarity.h"
#include "game/data/relics/relic.h"
#include "game/data/shop_items/shop_item.h"
#include "game/run/game_state.h"
#include "game/run/run_counters.h"

namespace game {

class BattleResult;
class DeckManager;
class FileHelper;
class GameManager;
class RunOnline;
class RunSaveWriter;
class RunScenes;
class RunStatistics;
class Squad;

class Run {
public:
    static constexpr std::string_view GAME_STATE_SAVE_PATH = "last_run.save";
    // Distinct hero types bought in a run for the achievement: a full deck.
    static constexpr int ALL_HEROES_COUNT = Deck::CHARACTERS_PER_RARITY * Rarity::COUNT;

    // The services a run reaches; any may be null where a test has none.
    struct Services {
        FileHelper* files = nullptr;
        const DeckManager* decks = nullptr;
        RunScenes* scenes = nullptr;
        RunOnline* online = nullptr;
        RunStatistics* platform = nullptr;
        // Writes the run on its own thread; null writes it at once, on the caller's.
        RunSaveWriter* saves = nullptr;
    };

    // `game` gives the content saved runs and battles are read with, and the build's rules.
    explicit Run(const GameManager& game);
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // Services are created after the run; they are handed over once they exist.
    void set_services(Services services);
    // The screens' scene changes, which exist only once the screens do; null takes them away.
    void set_scenes(RunScenes* scenes) { _services.scenes = scenes; }
    RunScenes* scenes() const { return _services.scenes; }
    // The profile and achievements of the run; null where a test has none.
    RunOnline* online() const { return _services.online; }

    // ---- What is read ----

    RunCounters& counters() { return _counters; }
    const RunCounters& counters() const { return _counters; }
    // The current run's state; null before the first run.
    const GameState* state() const { return _state.get(); }
    // Owned relics in the order of first gain.
    const std::vector<Relic>& relics() const { return _relics; }
    // The first owned relic of the type, or null.
    const Relic* get_relic(Relics::Type type) const;
    bool is_ranked() const { return _state && _state->is_ranked(); }
    bool is_survival() const { return _state && _state->is_survival; }
    bool is_custom_lobby() const { return _state && _state->is_custom_lobby(); }
    // The active deck of the run; null before the first run.
    const Deck* active_deck() const { return _state ? _state->active_deck.get() : nullptr; }

    // The round the next run from the deck menu starts at (1 unless a developer chose another).
    int start_round() const { return _start_round; }
    void set_start_round(int round) { _start_round = round < 1 ? 1 : round; }
    // True after a saved run was continued into the shop, until the shop restored it.
    bool was_continued() const { return _game_was_continued; }
    void mark_restored() { _game_was_continued = false; }

    // The player's heroes as the shop last handed them over: the player's squad.
    const GameState::CharacterList& active_characters() const { return _active_characters; }
    void set_active_characters(GameState::CharacterList heroes) { _active_characters = std::move(heroes); }
    // The offers and frozen offers the next shop restores.
    const GameState::CharacterList& previous_shop_characters() const { return _previous_shop_characters; }
    const GameState::CharacterList& frozen_shop_characters() const { return _frozen_shop_characters; }
    void set_previous_shop_characters(GameState::CharacterList offers) {
        _previous_shop_characters = std::move(offers);
    }
    void set_frozen_shop_characters(GameState::CharacterList frozen) { _frozen_shop_characters = std::move(frozen); }

    // The resolved battle handed from the shop, or from a continued run, to the battle scene.
    const std::optional<Battle::Data>& battle_data() const { return _battle_data; }
    void set_battle_data(std::optional<Battle::Data> battle) { _battle_data = std::move(battle); }
    // The server's id of the player's squad in that battle, once its upload is answered.
    void set_battle_squad_id(int64_t id);
    // The player's heroes that died in the last battle, kept by the battle statistics.
    int left_side_deaths() const { return _left_side_deaths; }
    void set_left_side_deaths(int deaths) { _left_side_deaths = deaths; }

    // A saved run read back for the main menu, or null.
    const std::shared_ptr<GameState>& last_run() const { return _last_run; }
    bool is_last_run_loaded() const { return _is_last_run_loaded; }
    void forget_last_run() { _last_run = nullptr; }

    engine::Signal<const std::shared_ptr<GameState>&> last_run_loaded;
    engine::Signal<bool> interaction_enabled_changed;

    // ---- The life cycle ----

    // Leaves the run in play as a restart does: no state in memory, the saved file kept.
    void leave() { _state = nullptr; }

    // Starts a run: fresh counters, no relics, a new state on a copy of the active deck, saved.
    void start_new_game(int round = 1, GameState::GameMode mode = GameState::GameMode::Casual);
    // Continues a saved run: into its saved battle (read into battle_data) when
    // that file still reads back as a valid battle, else into the shop.
    void continue_from_game_state(std::shared_ptr<GameState> state);
    // The player's squad for this round, on the very heroes of active_characters.
    Squad get_current_squad() const;
    // Copies the counters and the given lists into the state and saves it.
    void update_game_state(const GameState::CharacterList& grid, const GameState::CharacterList& offers,
                           const GameState::CharacterList& frozen, const std::vector<std::shared_ptr<ShopItem>>& items);
    // Writes the state unless it is a lobby run; false when a write failed. With a writer the
    // state is taken now and written later: false only when it cannot be asked for.
    bool save_game_state();
    // Waits until the saved run is on the disk, for a booking the game must not go on without
    // (the end of a turn, a battle's result); false when a write failed.
    bool wait_for_saves();
    // Removes the saved run of a finished run, so that it is never offered again.
    void delete_saved_run();
    bool has_last_run() const;
    // Reads the saved run; last_run_loaded is announced only when it is sound.
    void load_last_run();

    void push_interaction_blocker();
    void pop_interaction_blocker();
    bool is_interaction_enabled() const { return _interaction_blocker == 0; }
    // Drops every open blocker (a lobby's shop opens with none), announcing it when some were open.
    void clear_interaction_blockers();

    // ---- Changes the shop and the screens make (none saves unless it says so) ----

    // Takes this state whole as the current run's, the counters untouched: how tools and tests
    // set up a run in a given state. Nothing is saved.
    void replace_state(GameState state);
    // Plays the run with a copy of this deck in place of the deck service's (tools, tests).
    void use_deck(const Deck& deck);
    void set_relics(std::vector<Relic> relics) { _relics = std::move(relics); }
    // One more of the relic: a new entry gained this round, or one more of an owned one.
    const Relic& gain_relic(std::shared_ptr<const RelicData> data);
    // The relics offered for choice, by name; empty when none is open.
    void set_relic_choice(std::vector<std::string> names);
    void add_bunny_for_round(bool flag);
    bool has_summoned_bunnies_every_round() const;
    void add_to_bought_characters(int type);
    bool is_next_purchase_free() const;
    // A purchase this round (the free-purchase relic waits for the next round).
    void record_purchase();
    void record_item_bought();
    void record_hero_bought(Rarity::Value rarity);
    void set_should_upload(bool upload);
    // The opponent fixed for this round (-1: none yet).
    void set_opponent_squad_id(int64_t id);
    // The opponent built here this round; restored when the round is played again.
    void set_local_opponent(GameState::CharacterList heroes);
    void mark_health_kit_received();
    // The squad that went into battle and the saved battle the run continues into (empty: none);
    // the local opponent of the round is spent.
    void enter_battle(GameState::CharacterList squad, std::string battle);
    // The saved battle is over; a continued run goes to the shop.
    void clear_active_battle();
    void set_last_battle_stats(std::vector<nlohmann::json> stats);
    // The open level-up offer: its rewards, the hero they are for, the reward chosen (-1: none)
    // and the rerolls made; no rewards for none.
    void set_level_up_offer(std::vector<std::shared_ptr<const LevelUpReward>> rewards, GridPos hero, int chosen,
                            int rerolls);
    void set_max_level_up_rewards(int count);
    void add_additional_income(int amount);
    void add_additional_coins(int coins);
    // One more enemy frozen in this run; the new count.
    int count_enemy_frozen();
    // The rating at stake in survival, saved.
    void set_survival_stake(int elo);
    // A won run goes on into survival, which earns its experience anew; saved.
    void enter_survival();

private:
    friend class BattleResult;  // books a battle's outcome into the state
    GameState* _edit() { return _state.get(); }
    std::shared_ptr<GameState> _new_state() const;

    const GameManager& _game;
    RunCounters _counters;
    std::vector<Relic> _relics;
    std::shared_ptr<GameState> _state;
    int _start_round = 1;
    bool _game_was_continued = false;
    GameState::CharacterList _active_characters;
    GameState::CharacterList _previous_shop_characters;
    GameState::CharacterList _frozen_shop_characters;
    std::optional<Battle::Data> _battle_data;
    int _left_side_deaths = 0;
    std::shared_ptr<GameState> _last_run;
    bool _is_last_run_loaded = false;
    Services _services;
    int _interaction_blocker = 0;
    std::vector<engine::Connection> _connections;
};

}  // namespace game
