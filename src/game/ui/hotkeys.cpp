/*
 * Looks keys up in one small table that pairs a key code with the base name of its picture; both
 * functions scan it from the start.
 */
#include "game/ui/hotkeys.h"

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/assert.h"
#include "engine/core/log.h"

namespace game {

namespace {

// Key codes are the characters they type; Tab's is its control character.
constexpr std::array<std::pair<int, std::string_view>, 12> GLYPHS{{
    {'e', "e"},
    {'q', "q"},
    {'r', "r"},
    {'t', "t"},
    {'w', "w"},
    {'\t', "tab"},
    {'1', "1"},
    {'2', "2"},
    {'3', "3"},
    {'4', "4"},
    {'5', "5"},
    {'z', "z"},
}};

}  // namespace

// Codes match exactly, so 'e' is found but 'E' and '6' are not.
bool Hotkeys::has_glyph(int key) {
    for (const auto& [code, name] : GLYPHS) {
        if (code == key) return true;
    }
    return false;
}

std::string Hotkeys::key_to_texture(int key) {
    for (const auto& [code, name] : GLYPHS) {
        // For 'e' this gives "sprites/icons/glyphs/keyboard/e.png".
        if (code == key) return std::string(GLYPH_FOLDER) + std::string(name) + ".png";
    }
    ENGINE_ASSERT(false, "Are you missing a key?");
    engine::log::error("ui", "No glyph for key {}: are you missing a key?", key);
    return {};
}

}  // namespace game
