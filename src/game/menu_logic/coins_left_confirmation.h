#pragma once
// The warning before a battle that unspent coins or free rerolls will be
// lost. It blocks the shop behind it from its opening until either exit.

#include "engine/core/signal.h"
#include "game/menu_logic/menu_context.h"

namespace game {

class GameManager;
class Settings;

class CoinsLeftConfirmation {
public:
    // Opens at once: reads the counters and relics, pushes the interaction blocker.
    CoinsLeftConfirmation(GameManager& game, Settings* settings);
    explicit CoinsLeftConfirmation(const MenuContext& context)
        : CoinsLeftConfirmation(context.game, context.settings) {}
    // An exit not taken yet releases the blocker.
    ~CoinsLeftConfirmation();
    CoinsLeftConfirmation(const CoinsLeftConfirmation&) = delete;
    CoinsLeftConfirmation& operator=(const CoinsLeftConfirmation&) = delete;

    bool show_coins_row() const { return _show_coins; }
    int coins() const { return _coins; }
    bool show_rerolls_row() const { return _show_rerolls; }
    int free_rerolls() const { return _rerolls; }
    // The "don't warn me again" box, full game only.
    bool show_dont_show_again() const { return _show_check_box; }
    bool is_open() const { return _open; }

    // Closes and announces back; the option stays as it was.
    void back();
    // Closes, announces start_battle, and turns the warning off when the box is ticked.
    void start_battle(bool dont_show_again);

    engine::Signal<> back_pressed;
    engine::Signal<> start_battle_pressed;

private:
    bool _close();

    GameManager& _game;
    Settings* _settings;
    bool _show_coins = false;
    bool _show_rerolls = false;
    bool _show_check_box = false;
    int _coins = 0;
    int _rerolls = 0;
    bool _open = true;
};

}  // namespace game
