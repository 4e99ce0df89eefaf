#pragma once
// The shop's side of the game server's client: the round's opponent fetched
// by id or at random, and the squad taken into battle posted with the
// battle's result. Answers are handed back once they are in.

#include <charconv>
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
    void get_squad_by_id(int64_t id, bool ranked, Got got) override;
    void get_squad(const SquadQuery& query, Got got) override;
    // Owners from the desktop store, named by their store id, are handed to `preload`.
    void preload_squad_owner(const Squad& squad) override;
    void set_store_preload(std::function<void(uint64_t account)> preload) { _preload = std::move(preload); }
    void cancel_squad_requests() override { _fetches.cancel_all(); }
    // Asks for squads not yet answered.
    size_t pending_squad_requests() const { return _fetches.size(); }

private:
    OnlineManager& _online;
    std::function<int64_t()> _player_id;
    std::function<void(uint64_t)> _preload;
    // Uploads under way; they end with this object.
    engine::TaskList _tasks;
    // Squad asks, dropped with the shop that made them.
    engine::TaskList _fetches;
};

}  // namespace game
