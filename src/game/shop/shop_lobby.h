#pragma once
// What the shop of an online lobby asks of the lobby: the round's clock, the
// submission of the squad, the players, the life given back, and the
// lobby's news. The online services implement it over their lobby client.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "game/battle/battle.h"
#include "game/data/squad.h"

namespace game {

class ShopLobby {
public:
    // One player of the lobby as the shop's player list shows it.
    struct Member {
        int64_t player_id = -1;
        std::string player_name;
        std::string external_provider;
        std::string external_id;
        int avatar_type = 0;
        int frame = 0;
        int banner_flair = 0;
        int lives = 0;
        bool is_connected_to_lobby = true;
    };

    virtual ~ShopLobby() = default;

    // Milliseconds to the end of the round, never below 0; -1 while no round runs.
    virtual int64_t get_ms_until_end_of_round() const = 0;
    virtual bool has_submitted_round() const = 0;
    // The lobby gives a life back in this round.
    virtual bool gets_life_back() const = 0;
    virtual void submit_round(const Squad& squad) = 0;
    virtual std::vector<Member> lobby_players() const = 0;

    // The round's clock ran out (once per round).
    engine::Signal<> round_timeout;
    // The player's own battle of the round.
    engine::Signal<const Battle::Data&> round_results_received;
    // Lives and last battles changed.
    engine::Signal<> game_state_updated;
    engine::Signal<> game_finished;
    // The connection closed; true when this player closed it.
    engine::Signal<bool> closed;
};

}  // namespace game
