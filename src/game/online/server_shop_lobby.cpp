/*
 * Relays the lobby's signals to the shop and answers the shop's questions from the lobby's present
 * state. Nothing is cached: each method looks the lobby up through the handle again, because it
 * may have gone since the last call, and falls back to a neutral answer.
 */
#include "game/online/server_shop_lobby.h"

namespace game {

// The lambdas capture this, so the connections are kept in a member rather than left to the lobby
// alone.
ServerShopLobby::ServerShopLobby(Lobby& lobby) : _lobby(&lobby) {
    _connections += lobby.round_timeout.connect([this] { round_timeout.emit(); });
    _connections +=
        lobby.round_results_received.connect([this](const Battle::Data& data) { round_results_received.emit(data); });
    _connections += lobby.game_state_updated.connect([this] { game_state_updated.emit(); });
    _connections += lobby.game_finished.connect([this] { game_finished.emit(); });
    _connections += lobby.closed.connect([this](bool self_initiated) { closed.emit(self_initiated); });
}

int64_t ServerShopLobby::get_ms_until_end_of_round() const {
    const Lobby* lobby = _lobby.get();
    // -1 means there is no lobby to ask, as distinct from 0 ms left.
    return lobby ? lobby->get_ms_until_end_of_round() : -1;
}

bool ServerShopLobby::has_submitted_round() const {
    const Lobby* lobby = _lobby.get();
    return lobby && lobby->has_submitted_round;
}

bool ServerShopLobby::gets_life_back() const {
    const Lobby* lobby = _lobby.get();
    return lobby && lobby->gets_life_back();
}

void ServerShopLobby::submit_round(const Squad& squad) {
    // Without a lobby the squad is dropped and the caller gets no sign of it.
    if (Lobby* lobby = _lobby.get()) lobby->submit_round(squad);
}

std::vector<ShopLobby::Member> ServerShopLobby::lobby_players() const {
    std::vector<Member> members;
    const Lobby* lobby = _lobby.get();
    if (!lobby) return members;
    // Copies rather than references are returned, so the list stays valid after the lobby is gone.
    // The order is that of the lobby's own container.
    for (const auto& [id, player] : lobby->lobby_players) {
        Member m;
        m.player_id = player.player_id;
        m.player_name = player.player_name;
        m.external_provider = player.external_provider;
        m.external_id = player.external_id;
        m.avatar_type = player.avatar_type;
        m.frame = player.frame;
        m.banner_flair = player.banner_flair;
        m.lives = player.lives;
        m.is_connected_to_lobby = player.is_connected_to_lobby;
        members.push_back(std::move(m));
    }
    return members;
}

}  // namespace game
