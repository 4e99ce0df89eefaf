/*
 * Moves the profile's before-run markers up to the present values on construction, so
 * LevelUpUnlocks::check() has to run first.
 */
#include "game/menu_logic/level_up_menu.h"

#include <algorithm>

#include "game/online/player_profile.h"

namespace game {

LevelUpMenu::LevelUpMenu(PlayerProfile* profile, std::vector<LevelUnlockItem> unlock_items)
    : _items(std::move(unlock_items)) {
    if (profile == nullptr) return;
    profile->highest_elo_before_run = profile->highest_elo();
    profile->level_before_run = profile->level();
    profile->save_to_file();
}

float LevelUpMenu::scroll_height(float content_height) {
    return std::min(content_height, MAX_SCROLL_CONTAINER_HEIGHT);
}

void LevelUpMenu::okay() {
    if (!_open) return;
    // Cleared first, so a handler calling okay() again does not emit twice.
    _open = false;
    closed.emit();
}

}  // namespace game
