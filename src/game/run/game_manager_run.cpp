// The run in play: its start, continuation, saving and the small queries of
// shop and battle.
#include <algorithm>

#include "engine/core/log.h"
#include "game/data/squad.h"
#include "game/run/battle_file.h"
#include "game/run/deck_manager.h"
#include "game/run/file_helper.h"
#include "game/run/game_manager.h"
#include "game/run/run_online.h"
#include "game/run/run_save_writer.h"
#include "game/run/run_scenes.h"
#include "game/run/run_statistics.h"

namespace game {

namespace {
constexpr std::string_view LOG = "save";
}

// Both handlers look up the online service and the run when they fire, so they work with whatever
// is set by then and do nothing while it is null.
void GameManager::_connect_run() {
    _connections.push_back(counters.wins.changed.connect([this](int previous, int value) {
        // Only a raise during the run counts: restoring a saved run's wins earned nothing.
        if (value > previous && !counters.wins.is_restoring() && _run.online)
            _run.online->increase_player_stat(RunOnline::TROPHIES_WON);
    }));
    // Marks only the run in play; starting or continuing a run asks is_tampered() again, so the
    // mark carries over to later runs.
    _connections.push_back(counters.tamper_detected.connect([this] {
        if (game_state) game_state->should_upload = false;
    }));
}

// Replaces the whole set at once. Each service may be null: the methods here test for it before
// use.
void GameManager::set_run_services(RunServices services) {
    _run = std::move(services);
}

std::shared_ptr<GameState> GameManager::_new_state() const {
    auto state = std::make_shared<GameState>();
    // The online pointer is copied into the callback, so a state made before set_run_services()
    // keeps the earlier service.
    state->on_generate_coin = [online = _run.online] {
        if (online) online->set_achievement(RunOnline::ACHIEVEMENT_GENERATE_COIN);
    };
    return state;
}

// Counters are reset with restore() instead of set(), which lets the wins handler tell a reset
// from a win. They must be filled before update_game_state() copies them into the new state.
// Starting at round 3 gives 30 coins.
void GameManager::start_new_game(int round, GameState::GameMode mode) {
    ENGINE_ASSERT(round >= 1, "runs start at round 1 or later");
    previous_shop_characters.clear();
    frozen_shop_characters.clear();
    active_characters.clear();
    counters.coins.restore(COINS_PER_ROUND * round);
    counters.lives.restore(MAX_LIVES);
    counters.wins.restore(0);
    counters.rounds.restore(round);
    counters.survival_rounds.restore(0);
    counters.slots_used.restore(0);
    counters.slots_total.restore(1);
    counters.free_rerolls.restore(0);
    relics.clear();

    game_state = _new_state();
    if (_run.decks && _run.decks->active_deck()) {
        // The run gets its own copy, so replacing or editing the deck service's deck leaves the
        // run's deck object alone. The copy is regrouped because hero draws read
        // characters_per_rarity.
        auto deck = std::make_shared<Deck>(*_run.decks->active_deck());
        deck->update_per_rarity();
        game_state->active_deck = std::move(deck);
    }
    // Set before the first save below, which skips custom lobbies.
    game_state->game_mode = mode;
    game_was_continued = false;
    if (_run.files && _run.files->is_debug_build()) game_state->should_upload = false;
    // A tampered run stays unuploaded whatever starts next.
    if (counters.is_tampered()) game_state->should_upload = false;
    // The lists are empty because a new run has no heroes, offers or items yet; the call copies
    // the counters into the state and saves it.
    update_game_state({}, {}, {}, {});
    if (_run.online) _run.online->increase_player_stat(RunOnline::RUNS_PLAYED);
    _interaction_blocker = 0;
    if (_run.platform) _run.platform->increment_stat(RunStatistics::STAT_RUNS_STARTED);
    // A lobby decides its own number of lives, replacing MAX_LIVES; without the online service it
    // is 1.
    if (mode == GameState::GameMode::CustomLobby)
        counters.lives.set(_run.online ? _run.online->lobby_start_lives() : 1);
}

// Takes over a loaded state and leads to one of two scenes: the battle, when its stored battle can
// be read, else the shop.
void GameManager::continue_from_game_state(std::shared_ptr<GameState> state) {
    ENGINE_ASSERT(state != nullptr, "a run to continue");
    if (!state) return;
    game_state = std::move(state);
    if (counters.is_tampered()) game_state->should_upload = false;
    counters.rounds.restore(game_state->game_round);
    counters.survival_rounds.restore(game_state->survival_round);
    counters.lives.restore(game_state->lives);
    counters.wins.restore(game_state->wins);
    counters.coins.restore(game_state->coins);
    // slots_used is not stored in the state; it is the number of heroes on the grid, so 3 saved
    // heroes give 3 used slots.
    counters.slots_used.restore(static_cast<int>(game_state->chars.size()));
    counters.slots_total.restore(game_state->slots_total);
    counters.free_rerolls.restore(game_state->free_rerolls);
    relics = game_state->relics;

    active_characters = game_state->chars;
    previous_shop_characters.clear();
    // The state keeps the frozen shop heroes under bench_chars, as update_game_state() writes
    // them.
    frozen_shop_characters = game_state->bench_chars;
    std::optional<Battle::Data> battle;
    // A battle that cannot be loaded leaves `battle` empty, and the run goes on in the shop
    // instead of failing.
    if (!game_state->active_battle.empty() && _run.files) {
        battle = BattleFile::load_battle_data(game_state->active_battle, *_run.files,
                                              [this](int type) { return get_character_data(type); });
    }
    if (battle) {
        battle_data = std::move(battle);
        game_was_continued = false;
        if (_run.scenes) _run.scenes->go_to_battle();
    } else {
        // The saved offers are handed back only on this path; before a battle the list stays
        // empty.
        previous_shop_characters = game_state->shop_chars;
        game_was_continued = true;
        if (_run.scenes) _run.scenes->go_to_shop();
    }
    _interaction_blocker = 0;
}

// The elo starts at -1, the value for a squad without a rating, and keeps it when there is no
// online service.
Squad GameManager::get_current_squad() const {
    Squad squad;
    squad.game_round = counters.rounds.get();
    squad.elo = -1;
    squad.wins = counters.wins.get();
    squad.lives = counters.lives.get();
    const bool ranked = game_state && game_state->is_ranked();
    if (_run.online) _run.online->fill_player(squad, ranked);
    // fill_player() may have written a rating, so it is taken out again for an unranked run.
    if (!ranked) squad.elo = -1;
    squad.chars = active_characters;
    return squad;
}

// Copies the counters, relics and deaths held by the manager, and the lists given by the caller,
// into the state, then saves. A counter that should survive a restart has to be copied here and
// restored in continue_from_game_state(). The result of the save is not passed on.
void GameManager::update_game_state(const GameState::CharacterList& grid, const GameState::CharacterList& offers,
                                    const GameState::CharacterList& frozen,
                                    const std::vector<std::shared_ptr<ShopItem>>& items) {
    ENGINE_ASSERT(game_state != nullptr, "a run is in play");
    if (!game_state) return;
    GameState& s = *game_state;
    s.game_round = counters.rounds.get();
    s.survival_round = counters.survival_rounds.get();
    s.lives = counters.lives.get();
    s.wins = counters.wins.get();
    s.coins = counters.coins.get();
    s.slots_total = counters.slots_total.get();
    s.free_rerolls = counters.free_rerolls.get();
    s.chars = grid;
    s.shop_chars = offers;
    s.bench_chars = frozen;
    s.relics = relics;
    s.left_side_deaths = left_side_deaths;
    s.shop_items = items;
    save_game_state();
}

// A custom lobby is never written, and that counts as success. Without a save writer the file is
// written before the return and the result is the real one. With a writer, true means only that
// the save was handed over; wait_for_saves() tells how it ended.
bool GameManager::save_game_state() {
    if (!game_state || game_state->is_custom_lobby()) return true;
    if (!_run.files) return false;
    if (!_run.saves) return _run.files->save(GAME_STATE_SAVE_PATH, game_state->to_dict());
    // The writer calls to_dict() on this detached copy, so the run may go on changing in the
    // meantime.
    auto taken = std::make_shared<const GameState>(game_state->detached_copy());
    _run.saves->save(GAME_STATE_SAVE_PATH, [taken] { return taken->to_dict(); });
    return true;
}

// Without a writer nothing can be pending, so the answer is true.
bool GameManager::wait_for_saves() {
    return !_run.saves || _run.saves->flush();
}

void GameManager::delete_saved_run() {
    // A write still asked for would bring the run back.
    wait_for_saves();
    if (_run.files) _run.files->delete_file(GAME_STATE_SAVE_PATH);
}

bool GameManager::has_last_run() const {
    // A save still waiting counts as a run, so it is written first; the answer then depends on the
    // file alone.
    if (_run.saves) _run.saves->flush();
    return _run.files && _run.files->exists(GAME_STATE_SAVE_PATH);
}

// last_run is cleared first and set only at the end, so a missing, unreadable, refused or lobby
// save leaves it null and emits nothing. Pending saves are finished first, or an older file would
// be read.
void GameManager::load_last_run() {
    wait_for_saves();
    last_run = nullptr;
    if (!_run.files || !_run.files->exists(GAME_STATE_SAVE_PATH)) return;
    auto loaded = _run.files->load(GAME_STATE_SAVE_PATH);
    if (!loaded.ok()) return;
    // Made by _new_state() so that a continued run has the coin callback too.
    auto state = _new_state();
    const auto result = state->from_dict(loaded.data, *this);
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
    last_run = state;
    is_last_run_loaded = true;
    last_run_loaded.emit(last_run);
}

// Blockers are counted, and the signal goes out only at the edges: two pushes and two pops emit
// false at the first push and true at the last pop.
void GameManager::push_interaction_blocker() {
    if (++_interaction_blocker == 1) interaction_enabled_changed.emit(false);
}

// Drops every blocker at once and emits only if there was one. A pop for a push made before this
// call would then fail the assertion in pop_interaction_blocker().
void GameManager::clear_interaction_blockers() {
    if (_interaction_blocker == 0) return;
    _interaction_blocker = 0;
    interaction_enabled_changed.emit(true);
}

void GameManager::pop_interaction_blocker() {
    ENGINE_ASSERT(_interaction_blocker > 0, "pop only what was pushed");
    if (_interaction_blocker <= 0) return;
    if (--_interaction_blocker == 0) interaction_enabled_changed.emit(true);
}

// Gives the first match, or null. The pointer leads into `relics` and must not be kept across a
// change of that list.
const Relic* GameManager::get_relic(Relics::Type type) const {
    for (const auto& relic : relics) {
        if (relic.data && relic.data->type == type) return &relic;
    }
    return nullptr;
}

void GameManager::add_bunny_for_round(bool flag) {
    if (!game_state) return;
    auto& rounds = game_state->bunny_rounds;
    const int round = counters.rounds.get();
    if (static_cast<int>(rounds.size()) < round) {
        rounds.push_back(flag);
    } else if (round >= 1) {
        rounds[static_cast<size_t>(round - 1)] = true;
    }
}

// No run and an empty list both count as true.
bool GameManager::has_summoned_bunnies_every_round() const {
    if (!game_state) return true;
    return std::all_of(game_state->bunny_rounds.begin(), game_state->bunny_rounds.end(), [](bool b) { return b; });
}

void GameManager::add_to_bought_characters(int type) {
    if (!game_state) return;
    // Entries are keyed by hero type, so buying the same hero again does not raise the count. Once
    // the count is reached, each later purchase asks for the achievement again.
    game_state->bought_characters[type] = true;
    if (static_cast<int>(game_state->bought_characters.size()) >= ALL_HEROES_COUNT && _run.online) {
        _run.online->set_achievement(RunOnline::ACHIEVEMENT_BUY_ALL_HEROES);
    }
}

// Needs the relic and no purchase yet in this round: with the last purchase in round 4, the next
// is free in round 5, and no longer once round 5 is recorded.
bool GameManager::is_next_purchase_free() const {
    return get_relic(Relics::FREE_PURCHASE) != nullptr && game_state &&
           game_state->last_round_with_purchase < counters.rounds.get();
}

}  // namespace game
