#pragma once
// The shop's squad upload over the game server's client: the squad taken
// into battle is posted with the battle's result, and the server's answer
// (the new squad's id, or -1) is handed back once it is in.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/task_list.h"
#include "game/online/online_manager.h"
#include "game/shop/shop_online.h"

namespace game {

class ServerShopOnline : public ShopOnline {
public:
    // `player_id` gives the player's id on the server (-1 while unknown).
    ServerShopOnline(OnlineManager& online, std::function<int64_t()> player_id)
        : _online(online), _player_id(std::move(player_id)) {}

    bool is_connected() const override { return _online.is_connected_to_server(); }
    void post_squad(const Squad& squad, int64_t result, int64_t opponent_id, const std::string& deck_category,
                    Posted posted) override;

private:
    OnlineManager& _online;
    std::function<int64_t()> _player_id;
    // Uploads under way; they end with this object.
    engine::TaskList _tasks;
};

}  // namespace game
