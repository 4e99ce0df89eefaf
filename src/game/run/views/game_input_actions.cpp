/*
 * Binds the cheat toggle to the backquote key and the state reset to F9.
 */
#include "game/run/views/game_input_actions.h"

#include <SDL.h>

namespace game {

void bind_game_actions(engine::InputMap& map) {
    map.bind(TOGGLE_CHEATS_ACTION, {engine::InputMap::Binding::Kind::KEY, SDLK_BACKQUOTE});
    map.bind(RESET_STATE_ACTION, {engine::InputMap::Binding::Kind::KEY, SDLK_F9});
}

}  // namespace game
