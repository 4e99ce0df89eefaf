// Burn tiles and effect-driven events: not built yet. Each handler logs once that its event went unhandled
// and changes nothing.

#include "game/resolver/event_resolver.h"

namespace game {

void EventResolver::_handle_use_throwable_buffs(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_increase_buffs(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_copy_effect(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_steal_stacks(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_trigger_effect(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_trigger_stack(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_burn_tile(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_check_for_burn(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_increment_burn(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_emit_character_burned(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_burn_tile_and_trigger(const Event& event) { _log_unhandled(event); }

}  // namespace game
