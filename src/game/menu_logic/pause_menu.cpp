/*
 * Keeps the game paused while the menu is open and turns button presses into signals or scene
 * calls. The constructor pauses; _resume undoes that once, whether Resume or the destructor gets
 * there first. The legend and options flags are set by press and cleared only when the owner calls
 * legend_closed or options_closed, and until then the panel stays hidden.
 */
#include "game/menu_logic/pause_menu.h"

#include "game/menu_logic/menu_scenes.h"
#include "game/online/online_manager.h"
#include "game/run/game_manager.h"

namespace game {

PauseMenu::PauseMenu(const MenuContext& context) : _context(context) {
    if (_context.platform) {
        // Must be read before PAUSE is reported, or _resume would bring back PAUSE itself.
        _previous_activity = _context.platform->current_activity();
        _context.platform->change_activity(PlatformManager::Activity::PAUSE);
    }
    _context.set_paused(true);
}

PauseMenu::~PauseMenu() {
    _resume();
}

void PauseMenu::_resume() {
    // After Resume the destructor comes here again; a second pass must not unpause a game that
    // something else has paused since.
    if (!_open) return;
    _open = false;
    if (_context.platform && !_leaving) _context.platform->change_activity(_previous_activity);
    _context.set_paused(false);
}

bool PauseMenu::visible(Button button) const {
    if (button == Button::WISHLIST) return !_context.game.is_full_game();
    return true;
}

bool PauseMenu::enabled(Button button) const {
    // Leaving disables everything; one options screen at a time.
    if (_leaving || !_open) return false;
    return button != Button::OPTIONS || !_options_open;
}

void PauseMenu::press(Button button) {
    if (!enabled(button) || !visible(button)) return;
    switch (button) {
        case Button::RESUME:
            // Resumes before announcing, so listeners of closed find is_open() false and the game
            // running.
            _resume();
            closed.emit();
            return;
        case Button::OPTIONS:
            _options_open = true;
            options_requested.emit();
            return;
        case Button::LEGEND:
            _legend_open = true;
            legend_requested.emit();
            return;
        case Button::WISHLIST:
            if (_context.online) _context.online->wishlist("pause_menu");
            return;
        case Button::EXIT:
            // The run stays saved; the main menu offers to continue it.
            // The game resumes when the menu leaves with the old scene.
            _leaving = true;
            if (_context.music) _context.music->fade_out_music();
            if (_context.scenes) _context.scenes->go_to_main_menu();
            return;
    }
}

void PauseMenu::legend_closed() {
    _legend_open = false;
}

void PauseMenu::options_closed() {
    _options_open = false;
}

}  // namespace game
