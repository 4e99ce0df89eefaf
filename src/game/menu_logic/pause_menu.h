#pragma once
// The pause menu over a running shop or battle. The game is paused from its
// opening until it leaves, by whatever way it leaves.

#include "engine/core/signal.h"
#include "game/menu_logic/menu_context.h"
#include "game/online/platform_manager.h"

namespace game {

class PauseMenu {
public:
    enum class Button { RESUME, OPTIONS, LEGEND, WISHLIST, EXIT };

    // Opens: remembers the platform activity, reports PAUSE, pauses the game.
    explicit PauseMenu(const MenuContext& context);
    // Leaving resumes the game (the remembered activity is reported again unless Exit was taken).
    ~PauseMenu();
    PauseMenu(const PauseMenu&) = delete;
    PauseMenu& operator=(const PauseMenu&) = delete;

    bool visible(Button button) const;
    bool enabled(Button button) const;
    // The pause panel hides while the legend or the options are open over it.
    bool panel_visible() const { return !_legend_open && !_options_open; }
    bool options_open() const { return _options_open; }
    bool is_open() const { return _open; }

    void press(Button button);
    // The legend opened by LEGEND has closed.
    void legend_closed();
    // The options opened by OPTIONS have closed.
    void options_closed();

    engine::Signal<> closed;
    engine::Signal<> legend_requested;
    engine::Signal<> options_requested;

private:
    void _resume();

    MenuContext _context;
    PlatformManager::Activity _previous_activity = PlatformManager::Activity::MAIN_MENU;
    bool _open = true;
    bool _legend_open = false;
    bool _options_open = false;
    bool _leaving = false;
};

}  // namespace game
