/*
 * Shows a controller glyph only when the controller service asks for it. The sprite starts hidden,
 * registers a visibility callback on entering the tree and gives it up on leaving.
 */
#include "game/ui/views/gamepad_button_sprite.h"

#include <utility>

#include "game/run/gamepad_controls.h"

namespace game {

GamepadButtonSprite::GamepadButtonSprite(std::shared_ptr<const engine::Texture> glyph, GamepadControls* controls)
    : engine::TextureRect(std::move(glyph), "gamepad_button_sprite"), _controls(controls) {
    set_mouse_filter(MouseFilter::IGNORE);
    set_expand(true);
    set_visible(false);
}

GamepadButtonSprite::~GamepadButtonSprite() {
    _unregister();
}

std::string GamepadButtonSprite::glyph_path(const std::string& button) {
    return std::string(GLYPH_FOLDER) + button + ".png";
}

void GamepadButtonSprite::on_enter_tree() {
    engine::TextureRect::on_enter_tree();
    // An id of 0 means not registered, so entering again while registered adds no second callback.
    if (!_controls || _id != 0) return;
    _id = _controls->register_button_sprite([this](bool visible) { set_visible(visible); });
}

void GamepadButtonSprite::on_exit_tree() {
    _unregister();
    engine::TextureRect::on_exit_tree();
}

// The callback holds this sprite's pointer, so it must not outlive the sprite. Clearing the id
// lets the destructor call this again after on_exit_tree without effect.
void GamepadButtonSprite::_unregister() {
    if (_controls && _id != 0) _controls->unregister_button_sprite(_id);
    _id = 0;
}

}  // namespace game
