/*
 * Hands the wishlist and quit requests to the online manager and the scenes, skipping either when
 * its pointer is null.
 */
#include "game/menu_logic/full_game_features.h"

#include "game/menu_logic/menu_scenes.h"
#include "game/online/online_manager.h"

namespace game {

void FullGameFeatures::wishlist() const {
    if (_context.online) _context.online->wishlist("full_game_features");
}

void FullGameFeatures::quit() const {
    if (_context.scenes) _context.scenes->quit_game();
}

}  // namespace game
