#pragma once
// The round's battles of a lobby game on the end screen: a row per pairing
// (left member, result, right member, the right one marked when it fought
// as a copy), loading until the lobby's game state first arrives.

#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "game/online/lobby.h"

namespace game {

class LobbyBattleResultsOverview {
public:
    struct Row {
        int64_t left_player_id = -1;
        int64_t right_player_id = -1;
        // From the left member's side: 1 left won, 0 draw, -1 right won.
        int battle_result = 0;
        bool right_is_copy = false;
    };
    // The trophies of one result: bright when that side won or drew.
    static bool left_trophy_bright(int battle_result) { return battle_result > -1; }
    static bool right_trophy_bright(int battle_result) { return battle_result < 1; }

    explicit LobbyBattleResultsOverview(Lobby* lobby) : _lobby(lobby) {}

    // Rebuilds the rows from the lobby's last battles; nothing once closing.
    void update();
    void close() { _closing = true; }
    bool is_loading() const { return _loading; }
    const std::vector<Row>& rows() const { return _rows; }
    Lobby* lobby() const { return _lobby.get(); }

private:
    engine::Handle<Lobby> _lobby;
    std::vector<Row> _rows;
    bool _loading = true;
    bool _closing = false;
};

}  // namespace game
