// Fights, attacks, damage and death: not built yet. Each handler logs once that its event went unhandled
// and changes nothing.

#include "game/resolver/event_resolver.h"

namespace game {

void EventResolver::_handle_check_characters_died(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_fight_row(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_fight(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_attack(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_emit_attacked(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_emit_after_attack(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_delayed_deal_damage(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_deal_damage(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_deal_damage_from_attack(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_deal_damage_from_fight(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_emit_damage_dealt(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_die(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_both_die(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_emit_died(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_remove_character_from_grid(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_emit_removed_from_grid(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_remove_character_from_grid_cleanup(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_emit_thorns_damage_dealt(const Event& event) { _log_unhandled(event); }

}  // namespace game
