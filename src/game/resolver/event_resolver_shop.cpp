// Shop-phase and economy events: not built yet. Each handler logs once that its event went unhandled
// and changes nothing.

#include "game/resolver/event_resolver.h"

namespace game {

void EventResolver::_handle_bought(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_emit_bought(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_sold(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_emit_sold(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_end_turn(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_emit_end_of_turn(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_start_turn(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_emit_start_of_turn(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_coin_gain(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_emit_coins_gained(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_shop_rolled(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_emit_shop_rolled(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_increase_experience(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_gain_slot(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_reroll_one(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_reroll_shop(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_relic_gain_coin(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_show_relic_tooltip(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_emit_level_up_to_all(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_emit_level_up(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_coins_spent(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_emit_coins_spent(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_relic_give_health(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_relic_give_reroll(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_gain_reroll(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_gain_income(const Event& event) { _log_unhandled(event); }

}  // namespace game
