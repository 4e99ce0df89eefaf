#include "game/menu_logic/lobby_battle_results_overview.h"

namespace game {

void LobbyBattleResultsOverview::update() {
    const Lobby* lobby = _lobby.get();
    if (_closing || !lobby) return;
    _loading = false;
    _rows.clear();
    for (const auto& [left, right] : lobby->last_battle_results) {
        // A negative id is no player (a pairing the host could not fill).
        if (left < 0 || right < 0) continue;
        Row row;
        row.left_player_id = left;
        row.right_player_id = right;
        if (auto it = lobby->lobby_players.find(left); it != lobby->lobby_players.end()) {
            row.battle_result = it->second.last_battle.result;
            row.right_is_copy = it->second.last_battle.opponent_was_copy;
        }
        _rows.push_back(row);
    }
}

}  // namespace game
