#pragma once
// The glyph pictures of the keyboard keys that the game's buttons use as
// shortcuts, shown in the corner of a button's tooltip.

#include <string>

namespace game {

class Hotkeys {
public:
    static constexpr const char* GLYPH_FOLDER = "sprites/icons/glyphs/keyboard/";

    // The glyph of a key (a keyboard key code, as the engine's shortcuts hold them) as an asset
    // path; empty for a key without one, which is a programming error.
    static std::string key_to_texture(int key);
    static bool has_glyph(int key);
};

}  // namespace game
