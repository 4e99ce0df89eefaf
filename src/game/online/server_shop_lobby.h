#pragma once
// The shop's view of the online lobby, over the lobby client: the clock, the
// submission, the players, the life given back, and the lobby's news passed
// on. It holds the lobby weakly: once the lobby is gone it reports no round,
// lists nobody and submits nothing.

#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "game/online/lobby.h"
#include "game/shop/shop_lobby.h"

namespace game {

class ServerShopLobby : public ShopLobby {
public:
    explicit ServerShopLobby(Lobby& lobby);

    int64_t get_ms_until_end_of_round() const override;
    bool has_submitted_round() const override;
    bool gets_life_back() const override;
    void submit_round(const Squad& squad) override;
    std::vector<Member> lobby_players() const override;

private:
    engine::Handle<Lobby> _lobby;
    engine::ConnectionList _connections;
};

}  // namespace game
