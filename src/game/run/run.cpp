// The run in play: its start, continuation, saving, the small queries of
// shop and battle, and the changes they make.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/data/squad.h"
#include "game/run/battle_file.h"
#include "game/run/deck_manager.h"
#include "game/run/file_helper.h"
#include "game/run/game_manager.h"
#include "game/run/run.h"
#include "game/run/run_online.h"
#include "game/run/run_scenes.h"
#include "game/run/run_statistics.h"

namespace game {

namespace {
constexpr std::string_view LOG = "save";
}

// The listeners read _services and _state when they fire, so they can be connected here, before
// set_services has run and before a first run exists. They capture this, which stays valid because
// Run cannot be copied.
Run::Run(const GameManager& game) : _game(game), _counters(engine::Random::from_entropy().next()) {
    _connections.push_back(_counters.wins.changed.connect([this](int previous, int value) {
        // Only a raise during the run counts: restoring a saved run's wins earned nothing.
        if (value > previous && !_counters.wins.is_restoring() && _services.online)
            _services.online->increase_player_stat(RunOnline::TROPHIES_WON);
    }));
    _connections.push_back(_counters.tamper_detected.connect([this] {
        if (_state) _state->should_upload = false;
    }));
}

// Replaces the whole struct, so scenes given earlier through set_scenes are overwritten too.
// States that already exist keep the online pointer they were made with.
void Run::set_services(Services services) {
    _services = std::move(services);
}

std::shared_ptr<GameState> Run::_new_state() const {
    auto state = std::make_shared<GameState>();
    // Captures the online pointer by value rather than this, so a state shared outside the run
    // does not reach back into it. A state made while online is null reports nothing.
    state->on_generate_coin = [online = _services.online] {
        if (online) online->set_achievement(RunOnline::ACHIEVEMENT_GENERATE_COIN);
    };
    return state;
}

// Counters are reset with restore, not set, so that listeners can tell a reset from a gain.
void Run::start_new_game(int round, GameState::GameMode mode) {
    ENGINE_ASSERT(round >= 1, "runs start at round 1 or later");
    _previous_shop_characters.clear();
    _frozen_shop_characters.clear();
    _active_characters.clear();
    // A run started at round 3 gets three rounds' worth of coins.
    _counters.coins.restore(GameManager::COINS_PER_ROUND * round);
    _counters.lives.restore(GameManager::MAX_LIVES);
    _counters.wins.restore(0);
    _counters.rounds.restore(round);
    _counters.survival_rounds.restore(0);
    _counters.slots_used.restore(0);
    _counters.slots_total.restore(1);
    _counters.free_rerolls.restore(0);
    _relics.clear();

    _state = _new_state();
    if (_services.decks && _services.decks->active_deck()) {
        // The run gets its own copy, so later edits to the service's deck do not reach it. The
        // service is const here, which is why update_per_rarity runs on the copy.
        auto deck = std::make_shared<Deck>(*_services.decks->active_deck());
        deck->update_per_rarity();
        _state->active_deck = std::move(deck);
    }
    _state->game_mode = mode;
    _game_was_continued = false;
    if (_services.files && _services.files->is_debug_build()) _state->should_upload = false;
    // A tampered run stays unuploaded whatever starts next.
    if (_counters.is_tampered()) _state->should_upload = false;
    // This also saves, so it has to follow the counters, the deck, the upload flag and above all
    // game_mode: save_game_state reads the mode to skip lobby runs.
    update_game_state({}, {}, {}, {});
    if (_services.online) _services.online->increase_player_stat(RunOnline::RUNS_PLAYED);
    _interaction_blocker = 0;
    if (_services.platform) _services.platform->increment_stat(RunStatistics::STAT_RUNS_STARTED);
    // Replaces the MAX_LIVES restored above. Without an online service a lobby run has 1 life.
    if (mode == GameState::GameMode::CustomLobby)
        _counters.lives.set(_services.online ? _services.online->lobby_start_lives() : 1);
}

// The state becomes the run's own without being copied. Counters, relics and hero lists are then
// filled from it, and all of this has to be done before a scene change, since the next scene reads
// them from the run.
void Run::continue_from_game_state(std::shared_ptr<GameState> state) {
    ENGINE_ASSERT(state != nullptr, "a run to continue");
    if (!state) return;
    _state = std::move(state);
    // tamper_detected is emitted only once, so a state that arrives after it needs its upload flag
    // cleared here.
    if (_counters.is_tampered()) _state->should_upload = false;
    _counters.rounds.restore(_state->game_round);
    _counters.survival_rounds.restore(_state->survival_round);
    _counters.lives.restore(_state->lives);
    _counters.wins.restore(_state->wins);
    _counters.coins.restore(_state->coins);
    // Not read from a saved field but derived from the squad: four saved heroes mean four used
    // slots.
    _counters.slots_used.restore(static_cast<int>(_state->chars.size()));
    _counters.slots_total.restore(_state->slots_total);
    _counters.free_rerolls.restore(_state->free_rerolls);
    _relics = _state->relics;

    _active_characters = _state->chars;
    _previous_shop_characters.clear();
    _frozen_shop_characters = _state->bench_chars;
    // Stays empty when no battle was saved, when there is no file service or when the file does
    // not load; each of these leads to the shop below.
    std::optional<Battle::Data> battle;
    if (!_state->active_battle.empty() && _services.files) {
        battle = BattleFile::load_battle_data(_state->active_battle, *_services.files,
                                              [this](int type) { return _game.content().get_character_data(type); });
    }
    if (battle) {
        _battle_data = std::move(battle);
        _game_was_continued = false;
        if (_services.scenes) _services.scenes->go_to_battle();
    } else {
        // Only this branch puts the old offers back; a run continued into battle leaves them empty
        // and keeps just the frozen ones.
        _previous_shop_characters = _state->shop_chars;
        _game_was_continued = true;
        if (_services.scenes) _services.scenes->go_to_shop();
    }
    // Resets the count without emitting interaction_enabled_changed, unlike
    // clear_interaction_blockers.
    _interaction_blocker = 0;
}

Squad Run::get_current_squad() const {
    Squad squad;
    squad.game_round = _counters.rounds.get();
    squad.elo = -1;
    squad.wins = _counters.wins.get();
    squad.lives = _counters.lives.get();
    const bool ranked = _state && _state->is_ranked();
    if (_services.online) _services.online->fill_player(squad, ranked);
    // An elo of -1 stands for no rating. It is set again because fill_player may have written to
    // the squad; a ranked run without an online service keeps the -1 from above.
    if (!ranked) squad.elo = -1;
    squad.chars = _active_characters;
    return squad;
}

// The counters are the source and the state is the copy: values changed through counters() reach
// the saved file only after this call. slots_used is left out, as continue_from_game_state derives
// it from the heroes.
void Run::update_game_state(const GameState::CharacterList& grid, const GameState::CharacterList& offers,
                            const GameState::CharacterList& frozen,
                            const std::vector<std::shared_ptr<ShopItem>>& items) {
    ENGINE_ASSERT(_state != nullptr, "a run is in play");
    if (!_state) return;
    GameState& s = *_state;
    s.game_round = _counters.rounds.get();
    s.survival_round = _counters.survival_rounds.get();
    s.lives = _counters.lives.get();
    s.wins = _counters.wins.get();
    s.coins = _counters.coins.get();
    s.slots_total = _counters.slots_total.get();
    s.free_rerolls = _counters.free_rerolls.get();
    s.chars = grid;
    s.shop_chars = offers;
    s.bench_chars = frozen;
    s.relics = _relics;
    s.left_side_deaths = _left_side_deaths;
    s.shop_items = items;
    save_game_state();
}

bool Run::save_game_state() {
    // Having nothing to write counts as success, so callers can treat false as a real failure to
    // save.
    if (!_state || _state->is_custom_lobby()) return true;
    if (!_services.files) return false;
    return _services.files->save(GAME_STATE_SAVE_PATH, _state->to_dict());
}

void Run::delete_saved_run() {
    if (_services.files) _services.files->delete_file(GAME_STATE_SAVE_PATH);
}

bool Run::has_last_run() const {
    return _services.files && _services.files->exists(GAME_STATE_SAVE_PATH);
}

// Reads into a separate state, so the run in play is untouched until continue_from_game_state is
// called with the result. _last_run is cleared first, so each early return leaves no run on offer.
void Run::load_last_run() {
    _last_run = nullptr;
    if (!_services.files || !_services.files->exists(GAME_STATE_SAVE_PATH)) return;
    auto loaded = _services.files->load(GAME_STATE_SAVE_PATH);
    if (!loaded.ok()) return;
    auto state = _new_state();
    const auto result = state->from_dict(loaded.data, _game);
    // A file that does not parse is only logged and stays on disk, unlike the lobby run below.
    if (result != GameState::ParseResult::SUCCESS) {
        engine::log::info(LOG, "The saved run is not offered (result {})", static_cast<int>(result));
        return;
    }
    if (state->is_custom_lobby()) {
        // Its shop would wait for a lobby that is gone, and a lobby is never rejoined from a
        // file: the run cannot be continued, so it goes as a finished run does.
        engine::log::info(LOG, "The saved run is of an online lobby; it is not offered and is removed");
        delete_saved_run();
        return;
    }
    _last_run = state;
    // Set before the signal, so listeners that ask the run find both the flag and _last_run in
    // place.
    _is_last_run_loaded = true;
    last_run_loaded.emit(_last_run);
}

// Blockers nest and only the outermost pair is announced: push, push, pop, pop emits false at the
// first push and true at the last pop.
void Run::push_interaction_blocker() {
    if (++_interaction_blocker == 1) interaction_enabled_changed.emit(false);
}

// Three open blockers give a single true. Whoever pushed them must not pop afterwards, as
// pop_interaction_blocker asserts on a count of 0.
void Run::clear_interaction_blockers() {
    if (_interaction_blocker == 0) return;
    _interaction_blocker = 0;
    interaction_enabled_changed.emit(true);
}

void Run::pop_interaction_blocker() {
    ENGINE_ASSERT(_interaction_blocker > 0, "pop only what was pushed");
    // Keeps the count from going below 0, where is_interaction_enabled would stay false.
    if (_interaction_blocker <= 0) return;
    if (--_interaction_blocker == 0) interaction_enabled_changed.emit(true);
}

// The pointer leads into _relics, so do not hold it across gain_relic or set_relics, which can
// move or replace the entries.
const Relic* Run::get_relic(Relics::Type type) const {
    for (const auto& relic : _relics) {
        if (relic.data && relic.data->type == type) return &relic;
    }
    return nullptr;
}

void Run::add_bunny_for_round(bool flag) {
    if (!_state) return;
    auto& rounds = _state->bunny_rounds;
    const int round = _counters.rounds.get();
    if (static_cast<int>(rounds.size()) < round) {
        rounds.push_back(flag);
    } else if (round >= 1) {
        rounds[static_cast<size_t>(round - 1)] = true;
    }
}

bool Run::has_summoned_bunnies_every_round() const {
    if (!_state) return true;
    // An empty list also answers true, as all_of does for no elements.
    return std::all_of(_state->bunny_rounds.begin(), _state->bunny_rounds.end(), [](bool b) { return b; });
}

void Run::add_to_bought_characters(int type) {
    if (!_state) return;
    // Keyed by type, so buying the same hero again does not raise the size. Once the size is
    // reached, each further purchase asks for the achievement again.
    _state->bought_characters[type] = true;
    if (static_cast<int>(_state->bought_characters.size()) >= ALL_HEROES_COUNT && _services.online) {
        _services.online->set_achievement(RunOnline::ACHIEVEMENT_BUY_ALL_HEROES);
    }
}

// With a last purchase in round 4 this is false for the rest of round 4 and true from round 5,
// until record_purchase stores the new round.
bool Run::is_next_purchase_free() const {
    return get_relic(Relics::FREE_PURCHASE) != nullptr && _state &&
           _state->last_round_with_purchase < _counters.rounds.get();
}

void Run::replace_state(GameState state) {
    auto own = _new_state();
    // The assignment below overwrites the whole state, callback included, so the callback tied to
    // this run's online service is set aside and put back afterwards.
    auto told = std::move(own->on_generate_coin);
    *own = std::move(state);
    own->on_generate_coin = std::move(told);
    _state = std::move(own);
}

void Run::use_deck(const Deck& deck) {
    if (!_state) return;
    auto copy = std::make_shared<Deck>(deck);
    copy->update_per_rarity();
    _state->active_deck = std::move(copy);
}

void Run::set_battle_squad_id(int64_t id) {
    if (_battle_data) _battle_data->initial_left_squad.id = id;
}

const Relic& Run::gain_relic(std::shared_ptr<const RelicData> data) {
    // Matches by the identity of the data object, not by type as get_relic does. The returned
    // reference holds only until _relics next changes.
    auto owned = std::find_if(_relics.begin(), _relics.end(), [&](const Relic& relic) { return relic.data == data; });
    if (owned != _relics.end()) {
        ++owned->amount;
    } else {
        Relic relic;
        relic.data = std::move(data);
        _relics.push_back(std::move(relic));
        owned = std::prev(_relics.end());
    }
    // Applies to both cases, so gaining an owned relic again moves its round forward.
    owned->gained_in_round = _counters.rounds.get();
    return *owned;
}

void Run::set_relic_choice(std::vector<std::string> names) {
    if (_state) _state->relic_choice = std::move(names);
}

void Run::record_purchase() {
    if (_state) _state->last_round_with_purchase = _counters.rounds.get();
}

void Run::record_item_bought() {
    if (_state) _state->bought_any_items = true;
}

void Run::record_hero_bought(Rarity::Value rarity) {
    if (!_state) return;
    if (rarity == Rarity::LEGENDARY) _state->bought_legendary_heroes = true;
    // Relies on Rarity's values being ordered: EPIC and everything above it set this flag. Neither
    // flag is cleared here.
    if (rarity >= Rarity::EPIC) _state->bought_epic_or_legendary_heroes = true;
}

void Run::set_should_upload(bool upload) {
    // A tampered run is never uploaded again.
    if (_state) _state->should_upload = upload && !_counters.is_tampered();
}

void Run::set_opponent_squad_id(int64_t id) {
    if (_state) _state->opponent_squad_id = id;
}

void Run::set_local_opponent(GameState::CharacterList heroes) {
    if (_state) _state->quorvel_squad = std::move(heroes);
}

void Run::mark_health_kit_received() {
    if (_state) _state->received_health_kit = true;
}

// Changes only the state in memory; the caller has to save for the battle to be continued later.
// These heroes become the active characters again in continue_from_game_state.
void Run::enter_battle(GameState::CharacterList squad, std::string battle) {
    if (!_state) return;
    _state->chars = std::move(squad);
    _state->active_battle = std::move(battle);
    _state->quorvel_squad.clear();
}

void Run::clear_active_battle() {
    if (_state) _state->active_battle.clear();
}

void Run::set_last_battle_stats(std::vector<nlohmann::json> stats) {
    if (_state) _state->last_battle_stats = std::move(stats);
}

// The four values describe one offer and are replaced together, so a new offer never keeps the
// choice or reroll count of the last.
void Run::set_level_up_offer(std::vector<std::shared_ptr<const LevelUpReward>> rewards, GridPos hero, int chosen,
                             int rerolls) {
    if (!_state) return;
    _state->rewards = std::move(rewards);
    _state->rewards_character_pos = hero;
    _state->chosen_reward = chosen;
    _state->rerolls = rerolls;
}

void Run::set_max_level_up_rewards(int count) {
    if (_state) _state->max_level_up_rewards = count;
}

void Run::add_additional_income(int amount) {
    if (_state) _state->additional_income += amount;
}

// Adds to what is already there, so several calls in a row sum up.
void Run::add_additional_coins(int coins) {
    if (_state) _state->set_additional_coins(_state->additional_coins() + coins);
}

// Returns the count after the increase, so the first frozen enemy gives 1; without a state it is
// 0.
int Run::count_enemy_frozen() {
    return _state ? ++_state->enemies_frozen : 0;
}

void Run::set_survival_stake(int elo) {
    if (!_state) return;
    _state->survival_elo = elo;
    save_game_state();
}

void Run::enter_survival() {
    if (!_state) return;
    // Both flags change before the one save, so that write cannot hold a survival run with the old
    // exp_earned.
    _state->is_survival = true;
    _state->exp_earned = false;
    save_game_state();
}

}  // namespace game
