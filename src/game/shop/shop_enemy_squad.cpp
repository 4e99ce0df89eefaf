// The round's opponent: asked of the game server, else built on the worker
// thread, then weakened for weak players, fixed for the round in the run, and
// announced. A squad from the server is checked before it may fight.

#include <charconv>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "game/run/enemy_squad_builder.h"
#include "game/run/game_manager.h"
#include "game/run/low_level_handicap.h"
#include "game/shop/shop.h"
#include "game/shop/shop_online.h"
#include "game/shop/shop_presenter.h"

namespace game {

namespace {
constexpr std::string_view LOG = "shop";

// Independent copies of the heroes, on the right-hand side.
std::vector<std::shared_ptr<Character>> right_side_copies(const std::vector<std::shared_ptr<Character>>& heroes) {
    Squad squad;
    squad.chars = heroes;
    Squad copy = squad.clone();
    for (const auto& hero : copy.chars) hero->is_left_side = false;
    return copy.chars;
}
}  // namespace

void Shop::request_enemy_squad() {
    // A lobby delivers its battles itself.
    if (is_lobby_run()) return;
    _ask_again = false;
    const GameManager& game = _s.game;
    const GameState* state = game.run().state();
    if (!_s.online) {
        _build_enemy_squad_locally();
        return;
    }
    const bool ranked = state && state->is_ranked();
    auto got = [this, alive = std::weak_ptr<bool>(_alive)](std::optional<Squad> squad) {
        if (alive.expired()) return;
        _on_server_squad(std::move(squad));
    };
    // The opponent fixed before the run was left comes back by its id.
    if (state && state->opponent_squad_id != -1) {
        _s.online->get_squad_by_id(state->opponent_squad_id, ranked, std::move(got));
        return;
    }
    ShopOnline::SquadQuery query;
    query.round = game.run().counters().rounds.get();
    query.wins = game.run().counters().wins.get();
    query.lives = game.run().counters().lives.get();
    query.ranked = ranked;
    query.elo = _s.player_elo;
    if (state && state->active_deck) query.deck_category = state->active_deck->get_deck_category_name();
    _s.online->get_squad(query, std::move(got));
}

std::optional<std::string> Shop::enemy_squad_problem(const Squad& squad) {
    for (size_t i = 0; i < squad.chars.size(); ++i) {
        const auto& hero = squad.chars[i];
        if (!hero || !hero->data) return fmt::format("enemy squad[{}]: no hero definition", i);
        if (auto problem = Squad::hero_problem(*hero)) return fmt::format("enemy squad[{}]: {}", i, *problem);
    }
    return Squad::side_problem(squad.chars, "enemy squad");
}

void Shop::_on_server_squad(std::optional<Squad> squad) {
    if (squad) {
        if (auto problem = enemy_squad_problem(*squad)) {
            engine::log::warning(LOG, "the server's squad cannot fight ({}); it is not used", *problem);
            squad.reset();
        }
    }
    const GameState* state = _s.game.run().state();
    if (!squad && state && state->is_ranked() && !(_s.online && _s.online->is_connected())) {
        // A ranked run never meets a squad built here while the server is away: it asks again.
        _ask_again = true;
        return;
    }
    if (!squad) {
        _build_enemy_squad_locally();
        return;
    }
    finish_enemy_squad_request(std::move(*squad));
}

void Shop::_build_enemy_squad_locally() {
    if (_squad_receiver) return;
    const GameManager& game = _s.game;
    const GameState* state = game.run().state();
    const Deck deck = state && state->active_deck ? *state->active_deck : Deck();
    // A snapshot of what the build reads, and a generator of its own seeded from the rules' one.
    EnemySquadBuilder::Inputs inputs = game.enemy_squad_inputs(game.run().counters().rounds.get(), deck);
    _squad_receiver = std::make_unique<EnemySquadJob>(std::move(inputs), _s.random.next());
}

void Shop::_poll_enemy_squad() {
    if (_ask_again) request_enemy_squad();
    if (!_squad_receiver || !_squad_receiver->done()) return;
    std::optional<Squad> squad = _squad_receiver->take();
    _squad_receiver.reset();
    if (squad) finish_enemy_squad_request(std::move(*squad));
}

void Shop::finish_enemy_squad_request(Squad squad) {
    GameManager& game = _s.game;
    Run& run = game.run();
    if (_s.online) _s.online->preload_squad_owner(squad);
    if (LowLevelHandicap::applies(_s.player_level, run.is_ranked()))
        LowLevelHandicap::apply(squad, run.counters().rounds.get(), game.features().has("vandrel"));
    if (const GameState* state = run.state()) {
        run.set_opponent_squad_id(squad.id);
        // A restart of the round that again gets no server squad meets the same opponent.
        if (squad.id == -1) {
            if (state->quorvel_squad.empty()) {
                run.set_local_opponent(right_side_copies(squad.chars));
            } else {
                squad.chars = right_side_copies(state->quorvel_squad);
            }
        }
    }
    run.save_game_state();
    set_enemy_squad(std::move(squad));
}

std::optional<int64_t> Shop::parse_squad_id(std::string_view text) {
    int64_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return id;
}

bool Shop::debug_load_squad(std::string_view text) {
    const std::optional<int64_t> id = parse_squad_id(text);
    if (!id) return false;
    if (!_s.online) return true;
    _s.online->get_squad_by_id(*id, false, [this, alive = std::weak_ptr<bool>(_alive)](std::optional<Squad> squad) {
        if (alive.expired() || !squad) return;
        if (auto problem = enemy_squad_problem(*squad)) {
            engine::log::warning(LOG, "the squad asked for cannot fight ({})", *problem);
            return;
        }
        // The developer's pick: no handicap and no announcement.
        _enemy_squad = std::move(*squad);
    });
    return true;
}

}  // namespace game
