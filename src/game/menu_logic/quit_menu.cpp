/*
 * Turns presses in the quit confirmation into a signal, a scene call, a link or a wishlist
 * request. Once Quit is taken, _quitting is never cleared and later presses do nothing, so
 * quitting is requested once.
 */
#include "game/menu_logic/quit_menu.h"

#include "game/menu_logic/menu_scenes.h"
#include "game/menu_logic/social_buttons.h"
#include "game/online/online_manager.h"
#include "game/run/game_manager.h"

namespace game {

bool QuitMenu::community_is_chat_group() const {
    return SocialButtons::uses_chat_group(_context);
}

bool QuitMenu::visible(Button button) const {
    if (button == Button::WISHLIST) return !_context.game.is_full_game();
    return true;
}

void QuitMenu::press(Button button) {
    if (_quitting || !visible(button)) return;
    switch (button) {
        case Button::BACK: closed.emit(); return;
        case Button::QUIT:
            _quitting = true;
            if (_context.scenes) _context.scenes->quit_game();
            return;
        // Worked out at the press, so the link follows the locale active at that moment.
        case Button::COMMUNITY: _context.open_link(SocialButtons::community_link(_context)); return;
        case Button::WISHLIST:
            if (_context.online) _context.online->wishlist("quit_menu");
            return;
    }
}

}  // namespace game
