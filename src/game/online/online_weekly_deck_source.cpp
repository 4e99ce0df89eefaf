#include "game/online/online_weekly_deck_source.h"

#include "engine/core/signal_awaiter.h"

namespace game {

engine::Task<nlohmann::json> OnlineWeeklyDeckSource::get_current_weekly_deck() {
    // As long as it takes: the wait ends with its owner (the deck service's task).
    if (!_online.is_ready) co_await _online.got_ready;
    while (!_online.is_connected_to_server()) co_await _online.status_updated;
    co_return co_await _online.get_current_weekly_deck();
}

}  // namespace game
