// The shop of an online lobby: the round's clock, the time-out that ends the
// turn, the squad submitted to the lobby and the battle it sends back, the
// player list, and the end of the lobby game.

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "game/run/game_manager.h"
#include "game/run/run_scenes.h"
#include "game/shop/shop.h"
#include "game/shop/shop_presenter.h"

namespace game {

namespace {
constexpr std::string_view LOG = "shop";
// The clock turns urgent and ticks from this many seconds left.
constexpr int64_t URGENT_SECONDS = 10;
}  // namespace

bool Shop::is_lobby_run() const {
    return _s.game.run().is_custom_lobby();
}

void Shop::_connect_lobby() {
    _s.game.run().clear_interaction_blockers();
    if (!_s.lobby) {
        engine::log::warning(LOG, "a lobby run's shop without its lobby: no clock, no submission");
        return;
    }
    ShopLobby& lobby = *_s.lobby;
    _lobby_connections += lobby.round_timeout.connect([this] { _on_round_timeout(); });
    _lobby_connections +=
        lobby.round_results_received.connect([this](const Battle::Data& data) { _on_round_results(data); });
    _lobby_connections += lobby.game_state_updated.connect([this] { update_lobby_player_list(); });
    _lobby_connections += lobby.game_finished.connect([this] { on_lobby_game_finished(); });
    _lobby_connections += lobby.closed.connect([this](bool self_initiated) {
        if (!self_initiated) on_lobby_game_finished();
    });
    _show_countdown();
    update_lobby_player_list();
}

void Shop::_show_countdown() {
    const int64_t ms = _s.lobby ? _s.lobby->get_ms_until_end_of_round() : -1;
    if (ms < 0) {
        _s.presenter.show_countdown("00:00", false);
        return;
    }
    const int64_t seconds = ms / 1000;
    const int64_t minutes = seconds / 60;
    const bool urgent = minutes == 0 && seconds % 60 <= URGENT_SECONDS;
    _s.presenter.show_countdown(fmt::format("{:02}:{:02}", minutes, seconds % 60), urgent);
    if (urgent && !_ticking && !_went_to_battle) {
        _ticking = true;
        _s.presenter.start_countdown_ticking();
    }
}

void Shop::_on_round_timeout() {
    if (!_s.lobby || _s.lobby->has_submitted_round()) return;
    // The player's time is up: an open coins-left question goes, and the turn ends unless
    // its end has begun already.
    _s.presenter.close_unspent_resources_confirmation();
    prepare_battle();
}

void Shop::_hand_over_to_lobby() {
    _handed_over = true;
    if (_lobby_results) {
        _go_to_battle();
        return;
    }
    if (_s.lobby) _s.lobby->submit_round(_s.game.run().get_current_squad());
}

void Shop::_on_round_results(const Battle::Data& data) {
    _s.game.run().set_battle_data(data);
    _lobby_results = true;
    if (_handed_over) {
        _go_to_battle();
        return;
    }
    // The battle came before this player's turn ended: the turn ends now and goes to it.
    prepare_battle();
}

void Shop::_enter_lobby_battle() {
    GameManager& game = _s.game;
    const Squad squad = game.run().get_current_squad();
    _record_battle_stats(
        squad.chars, game.run().battle_data() ? game.run().battle_data()->damage_dealt_total : std::vector<int64_t>{});
    // Lobby runs are not written; the request stays for the rules' sake.
    game.run().save_game_state();
    if (_s.scenes) _s.scenes->go_to_battle();
}

bool Shop::sort_players_by_lives(const ShopLobby::Member& a, const ShopLobby::Member& b) {
    const auto score = [](const ShopLobby::Member& m) { return (m.is_connected_to_lobby ? 1000 : 0) + m.lives; };
    return score(a) > score(b);
}

void Shop::update_lobby_player_list() {
    if (!_s.lobby) return;
    std::vector<ShopLobby::Member> players = _s.lobby->lobby_players();
    std::stable_sort(players.begin(), players.end(), sort_players_by_lives);
    _s.presenter.show_lobby_players(players);
}

void Shop::on_lobby_game_finished() {
    if (_lobby_end_shown) return;
    _lobby_end_shown = true;
    _tasks.start(_show_lobby_game_end());
}

engine::Task<> Shop::_show_lobby_game_end() {
    co_await _s.presenter.show_lobby_game_end();
    _s.game.run().delete_saved_run();
    _s.presenter.fade_out_music();
    if (_s.scenes) _s.scenes->go_to_main_menu();
}

}  // namespace game
