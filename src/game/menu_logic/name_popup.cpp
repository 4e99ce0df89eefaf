/*
 * Accepts a name once, stores it in the settings and, where the profile has none, there too, then
 * tells its listeners.
 */
#include "game/menu_logic/name_popup.h"

#include "game/online/player_profile.h"
#include "game/run/settings.h"

namespace game {

bool NamePopup::okay_enabled() const {
    // Spaces and tabs alone count as no name, yet okay() stores the text untrimmed.
    return _text.find_first_not_of(" \t") != std::string::npos;
}

void NamePopup::okay() {
    if (!_open || !okay_enabled()) return;
    _open = false;
    if (_settings) {
        _settings->set_name_override(_text);
        _settings->save_to_file();
    }
    if (_profile && _profile->player_name().empty()) _profile->set_player_name(_text);
    player_name_set.emit(_text);
    closed.emit();
}

}  // namespace game
