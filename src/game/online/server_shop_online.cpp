#include "game/online/server_shop_online.h"

namespace game {

void ServerShopOnline::post_squad(const Squad& squad, int64_t result, int64_t opponent_id,
                                  const std::string& deck_category, Posted posted) {
    auto upload = [](OnlineManager& online, Squad copy, int64_t player, int battle_result, int64_t opponent,
                     std::string deck, Posted done) -> engine::Task<> {
        const int64_t id =
            co_await online.post_squad(std::move(copy), player, battle_result, opponent, std::move(deck));
        if (done) done(id);
    };
    const int64_t player = _player_id ? _player_id() : -1;
    // A copy of the heroes as they are now: the battle goes on with the shop's own.
    _tasks.start(upload(_online, squad.clone(), player, static_cast<int>(result), opponent_id, deck_category,
                        std::move(posted)));
}

}  // namespace game
