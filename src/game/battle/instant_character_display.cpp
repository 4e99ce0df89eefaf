/*
 * Stands in for a battle figure by answering requests at once: damage and stat changes go straight
 * out as signals, and movement just overwrites the stored cell. Visibility is worked out on
 * reading from _shown and _dying, so the visible value inside a stored state has no effect.
 */
#include "game/battle/instant_character_display.h"

#include <utility>

namespace game {

void InstantCharacterDisplay::init_from_character(const Character& hero, bool displayed_left) {
    _data = hero.data;
    _left = displayed_left;
    _state.grid_pos = hero.get_grid_pos(Character::FORCE_BATTLE);
}

CharVisualState InstantCharacterDisplay::get_visual_state() const {
    CharVisualState out = _state;
    out.visible = _shown && !_dying;
    return out;
}

void InstantCharacterDisplay::set_visual_state(const CharVisualState& state) {
    const bool shown = _shown;
    _state = state;
    _shown = shown;
}

// _shown is left as it was; play_spawn or play_failed_spawn settles it afterwards.
void InstantCharacterDisplay::init_for_spawn(const Spawn& spawn) {
    _data = spawn.data;
    _left = spawn.is_left_side;
    _state.grid_pos = spawn.grid_pos;
    _dying = false;
}

engine::Task<> InstantCharacterDisplay::reset() {
    _dying = false;
    co_return;
}

void InstantCharacterDisplay::receive_damage_from(int amount, CharacterDisplay& source, int) {
    damage_received.emit(amount, &source);
}

void InstantCharacterDisplay::receive_damage_from_self(int amount, DamageType) {
    damage_received.emit(amount, this);
}

void InstantCharacterDisplay::remove_visuals(std::function<void()> done) {
    _shown = false;
    // The callback runs before this call returns, so the caller's continuation executes inside its
    // own request.
    if (done) done();
}

void InstantCharacterDisplay::_change_stats(int health, int attack, CharacterDisplay& source) {
    // A change of nothing is not announced, as a figure announces none.
    if (health != 0 || attack != 0) stats_changed.emit(health, attack, &source);
}

}  // namespace game
