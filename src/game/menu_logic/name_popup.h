#pragma once
// Asks a player who has no name for one. The name is the player's own text:
// it is kept and shown as it stands, never read as mark-up.

#include <string>

#include "engine/core/signal.h"

namespace game {

class Settings;

class NamePopup {
public:
    explicit NamePopup(Settings* settings) : _settings(settings) {}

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
    std::string _text;
    bool _open = true;
};

}  // namespace game
