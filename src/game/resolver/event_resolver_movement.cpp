// Movement and summoning: not built yet. Each handler logs once that its event went unhandled
// and changes nothing.

#include "game/resolver/event_resolver.h"

namespace game {

void EventResolver::_handle_move_everybody_forward(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_move_everybody_forward_checking(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_move_everybody_forward_moving(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_check_empty_slot_ahead(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_emit_empty_slot_ahead(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_move_forward(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_move_one_back(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_try_summon(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_character_flung(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_summon(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_summoned(const Event& event) { _log_unhandled(event); }
void EventResolver::_handle_emit_summoned(const Event& event) { _log_unhandled(event); }

}  // namespace game
