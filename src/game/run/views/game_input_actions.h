#pragma once
// The game's own input actions, bound beside the interface's (ui_accept, ...).

#include "engine/media/input_map.h"

namespace game {

// Shows or hides the shop's cheats in builds that have them: the key left of 1.
inline constexpr const char* TOGGLE_CHEATS_ACTION = "toggle_cheats";
// On the main menu of debug, development-server and kiosk builds: resets the tutorial (or the kiosk's state).
inline constexpr const char* RESET_STATE_ACTION = "reset_state";

void bind_game_actions(engine::InputMap& map);

}  // namespace game
