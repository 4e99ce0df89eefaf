#pragma once
// Asks a player who has no name for one. The name is the player's own text:
// it is kept and shown as it stands, never read as mark-up.

#include <string>

#include "engine/core/signal.h"
#include "game/menu_logic/menu_context.h"

namespace game {

class PlayerProfile;
class Settings;

class NamePopup {
public:
    // With the profile, a player whose profile has no name yet gets the name there too: without a
    // store account the game server knows the player by that name.
    explicit NamePopup(Settings* settings, PlayerProfile* profile = nullptr) : _settings(settings), _profile(profile) {}
    explicit NamePopup(const MenuContext& context) : NamePopup(context.settings, context.profile) {}

    // Every edit of the field.
    void set_text(std::string text) { _text = std::move(text); }
    const std::string& text() const { return _text; }
    // Okay works only with some text.
    bool okay_enabled() const;
    // Saves the name as the name override and closes; nothing with an empty text.
    void okay();
    bool is_open() const { return _open; }

    engine::Signal<const std::string&> player_name_set;
    engine::Signal<> closed;

private:
    Settings* _settings;
    PlayerProfile* _profile;
    std::string _text;
    bool _open = true;
};

}  // namespace game
