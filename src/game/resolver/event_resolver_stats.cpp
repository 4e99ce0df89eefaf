// Stat, stack, charge and status events: not built yet. Each handler logs once that its event went unhandled
// and changes nothing.

#include "game/resolver/event_resolver.h"

namespace game {

void EventResolver::_handle_change_stats(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_change_stack(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_apply_poison(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_apply_poison_cloud(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_check_freeze(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_action_prevented(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_check_freeze_row(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_change_charges(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_emit_effect_triggered(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_buff_gained(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_debuff_gained(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_emit_character_frozen(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_armor_reduced(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_emit_health_gained(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_armor_gained(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_cleanse_gained(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_decrement_freeze_counters(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_ensure_correct_freeze_turns(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_cleanse_reduced(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_charges_reduced(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_attack_gained(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_thorns_reduced(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_thorns_gained(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_check_for_thorns(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_check_for_freezing(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_check_for_poisoning(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_check_for_burning(const Event& event) { _log_unhandled(event); }

}  // namespace game
